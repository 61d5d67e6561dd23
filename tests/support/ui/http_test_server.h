#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "support/ui/python_test_server.h"

namespace tavex::testing {

// A real HTTP server on 127.0.0.1 for the length of a test, serving the files
// of a folder (see http_test_server.py for its other addresses and its
// `options`: "--user", "--password", "--log"). Its process ends when the object
// is destroyed.
class HttpTestServer : public PythonTestServer {
 public:
  explicit HttpTestServer(const std::filesystem::path& folder, const QStringList& options = {})
      : PythonTestServer("http_test_server.py",
                         QStringList{QString::fromStdString(folder.string())} + options,
                         "the test HTTP server") {}

  QString Url(const QString& path) const {
    return QString("http://127.0.0.1:%1/%2").arg(port()).arg(path);
  }
};

}  // namespace tavex::testing
