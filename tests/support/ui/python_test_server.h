#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/ui/wait_for.h"

namespace tavex::testing {

// A server of tests/support written in Python, on 127.0.0.1 for the length
// of a test: started with its arguments, it names the port it listens on as
// its first line, and it stops when its input closes, as the object goes.
class PythonTestServer {
 public:
  // `script`: its file name in tests/support; `what`: how a failure names it.
  PythonTestServer(const char* script, const QStringList& arguments, const std::string& what) {
    const std::filesystem::path path =
        std::filesystem::path(TAVEX_TEST_DATA).parent_path() / "support" / script;
    process_.start("/usr/bin/python3",
                   QStringList{QString::fromStdString(path.string())} + arguments);
    // Python starts and names its port in a fraction of a second on a quiet machine.
    if (!process_.waitForStarted(kWaitMs) || !process_.waitForReadyRead(kWaitMs))
      throw std::runtime_error(what +
                               " did not start: " + process_.readAllStandardError().toStdString());
    port_ = process_.readLine().trimmed().toInt();
    if (port_ <= 0) throw std::runtime_error(what + " gave no port");
  }
  ~PythonTestServer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }
  PythonTestServer(const PythonTestServer&) = delete;
  PythonTestServer& operator=(const PythonTestServer&) = delete;

  int port() const { return port_; }

 private:
  QProcess process_;
  int port_ = 0;
};

}  // namespace tavex::testing
