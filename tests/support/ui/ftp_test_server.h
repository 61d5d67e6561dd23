#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <stdexcept>

#include "support/ui/wait_for.h"

namespace tavex::testing {

// A real FTP server on 127.0.0.1 for the length of a test (see
// ftp_test_server.py): its root is the given empty folder, which it fills with
// pub/stats/ and ftp/pub/stats/. Its process ends when the object is destroyed.
class FtpTestServer {
 public:
  static constexpr const char* kUser = "stats";
  static constexpr const char* kPassword = "p@ss:w0rd#Tv";

  // `options`: "--lying", "--empty", "--slow", "<bytes a second>".
  explicit FtpTestServer(const std::filesystem::path& root, const QStringList& options = {})
      : root_(root) {
    const std::filesystem::path script =
        std::filesystem::path(TAVEX_TEST_DATA).parent_path() / "support" / "ftp_test_server.py";
    process_.start("/usr/bin/python3", QStringList{QString::fromStdString(script.string()),
                                                   QString::fromStdString(root.string()), "--user",
                                                   kUser, "--password", kPassword} +
                                           options);
    // Python starts and names its port in a fraction of a second on a quiet machine.
    if (!process_.waitForStarted(kWaitMs) || !process_.waitForReadyRead(kWaitMs))
      throw std::runtime_error("the test FTP server did not start: " +
                               process_.readAllStandardError().toStdString());
    port_ = process_.readLine().trimmed().toInt();
    if (port_ <= 0) throw std::runtime_error("the test FTP server gave no port");
  }
  ~FtpTestServer() {
    process_.closeWriteChannel();  // the server stops when its input closes
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  int port() const { return port_; }
  // The host text of the server: "127.0.0.1:<port>".
  QString Host() const { return QString("127.0.0.1:%1").arg(port_); }
  // The server's stats folder on disk.
  std::filesystem::path Stats() const { return root_ / "pub" / "stats"; }

 private:
  std::filesystem::path root_;
  QProcess process_;
  int port_ = 0;
};

}  // namespace tavex::testing
