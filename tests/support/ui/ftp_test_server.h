#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "support/ui/python_test_server.h"

namespace tavex::testing {

// A real FTP server on 127.0.0.1 for the length of a test (see
// ftp_test_server.py): its root is the given empty folder, which it fills with
// pub/stats/ and ftp/pub/stats/. Its process ends when the object is destroyed.
class FtpTestServer : public PythonTestServer {
 public:
  static constexpr const char* kUser = "stats";
  static constexpr const char* kPassword = "p@ss:w0rd#Tv";

  // `options`: "--lying", "--empty", "--slow", "<bytes a second>".
  explicit FtpTestServer(const std::filesystem::path& root, const QStringList& options = {})
      : PythonTestServer("ftp_test_server.py",
                         QStringList{QString::fromStdString(root.string()), "--user", kUser,
                                     "--password", kPassword} +
                             options,
                         "the test FTP server"),
        root_(root) {}

  // The host text of the server: "127.0.0.1:<port>".
  QString Host() const { return QString("127.0.0.1:%1").arg(port()); }
  // The server's stats folder on disk.
  std::filesystem::path Stats() const { return root_ / "pub" / "stats"; }

 private:
  std::filesystem::path root_;
};

}  // namespace tavex::testing
