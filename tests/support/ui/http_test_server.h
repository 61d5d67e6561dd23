#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <stdexcept>

#include "support/ui/wait_for.h"

namespace tavex::testing {

// A real HTTP server on 127.0.0.1 for the length of a test, serving the files
// of a folder (see http_test_server.py for its other addresses and its
// `options`: "--user", "--password", "--log"). Its process ends when the object
// is destroyed.
class HttpTestServer {
 public:
  explicit HttpTestServer(const std::filesystem::path& folder, const QStringList& options = {}) {
    const std::filesystem::path script =
        std::filesystem::path(TAVEX_TEST_DATA).parent_path() / "support" / "http_test_server.py";
    process_.start("/usr/bin/python3", QStringList{QString::fromStdString(script.string()),
                                                   QString::fromStdString(folder.string())} +
                                           options);
    // Python starts and names its port in a fraction of a second on a quiet machine.
    if (!process_.waitForStarted(kWaitMs) || !process_.waitForReadyRead(kWaitMs))
      throw std::runtime_error("the test HTTP server did not start");
    port_ = process_.readLine().trimmed().toInt();
    if (port_ <= 0) throw std::runtime_error("the test HTTP server gave no port");
  }
  ~HttpTestServer() {
    process_.closeWriteChannel();  // the server stops when its input closes
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  QString Url(const QString& path) const {
    return QString("http://127.0.0.1:%1/%2").arg(port_).arg(path);
  }

 private:
  QProcess process_;
  int port_ = 0;
};

}  // namespace tavex::testing
