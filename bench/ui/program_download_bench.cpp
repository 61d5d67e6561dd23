// Program download benchmark: a program of 300 MiB (or the MiB given) from a
// server on 127.0.0.1, fetched by the download control as the document
// viewer fetches a program a link leads to (type 3, the viewer's limits),
// and the same bytes fetched by a plain loop that reads the socket into a
// file and flushes it. Each runs in a process of its own and prints, as it
// is measured, its seconds and peak memory; the control also the longest
// wait of its event loop (what a window would answer within) and the most
// bytes it held. Both print the file's size and checksum as the result
// signature. The last line gives both times and peak memories.
//
// The server (tests/support/http_test_server.py) stops when the benchmark
// ends, however it ends; the files go to folders removed with each child,
// and Ctrl+C, TERM or HUP end the benchmark after removing them.
//
// Usage: program_download_bench [MiB]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "../bench_child.h"
#include "../stop_signals.h"
#include "components/ui/kv_get.h"
#include "shell/viewer_document.h"

extern char** environ;

namespace {

using namespace tavex;
namespace fs = std::filesystem;

using bench::stop_signal;

// The test HTTP server, which stops when its input closes: with this
// object, or with the benchmark's end whatever ends it.
class Server {
 public:
  Server() {
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    for (int fd : {input[0], input[1], output[0], output[1]})
      posix_spawn_file_actions_addclose(&actions, fd);
    const std::string script = std::string(TAVEX_TEST_SUPPORT) + "/http_test_server.py";
    const std::string folder = fs::temp_directory_path().string();  // nothing is read from it
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                    const_cast<char*>(folder.c_str()), nullptr};
    const bool spawned =
        posix_spawn(&pid_, "/usr/bin/python3", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    input_ = input[1];
    fcntl(input_, F_SETFD, FD_CLOEXEC);
    if (spawned) {
      char line[32] = {};
      ssize_t got = 0;
      while ((got = read(output[0], line, sizeof line - 1)) < 0 && errno == EINTR && !stop_signal) {
      }
      if (got > 0) port_ = std::atoi(line);
    }
    output_ = output[0];  // open while the server runs, which may write more
    fcntl(output_, F_SETFD, FD_CLOEXEC);
  }
  ~Server() {
    close(input_);
    close(output_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  int port() const { return port_; }
  // In a child process: its copies of the pipes, so that only the benchmark
  // keeps the server going.
  void LeaveToParent() const {
    close(input_);
    close(output_);
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int port_ = 0;
};

struct Measure {
  double seconds = -1;
  double peak_mb = 0;
  double longest_wait_ms = 0;
  long long largest_held = 0;
  long long largest_waiting = 0;
  long long bytes = 0;
  unsigned long long checksum = 0;
};

// FNV-1a of a file's bytes; 0 when it cannot be read.
unsigned long long Checksum(const fs::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  unsigned long long hash = 14695981039346656037ull;
  static char buffer[1 << 20];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    for (ssize_t i = 0; i < n; ++i)
      hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
  close(fd);
  return hash;
}

Measure Finished(Measure m, const fs::path& file) {
  std::error_code ec;
  m.bytes = static_cast<long long>(fs::file_size(file, ec));
  m.checksum = Checksum(file);
  return m;
}

// The download control, as the viewer uses it, in a program folder of its
// own, with a timer that measures the longest wait of the event loop.
Measure Control(const std::string& url) {
  int argc = 1;
  char name[] = "program_download_bench";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const fs::path folder = fs::temp_directory_path();
  KvGet get(folder);
  get.SetDownloadLimits(kProgramDownloadLimits);
  bool ended = false;
  std::string error;
  QObject::connect(&get, &KvGet::DocReceived, [&] { ended = true; });
  QObject::connect(&get, &KvGet::Error, [&](const QString& why) {
    error = why.toStdString();
    ended = true;
  });
  QElapsedTimer clock, tick;
  double longest = 0;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longest = std::max(longest, tick.nsecsElapsed() / 1e6);
    tick.restart();
  });
  clock.start();
  tick.start();
  ticks.start(5);
  get.GetURL(QString::fromStdString(url), kProgramDownloadHandle, 3, "setup.exe");
  while (!ended && !stop_signal)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  Measure m;
  m.seconds = clock.nsecsElapsed() / 1e9;
  m.longest_wait_ms = longest;
  m.largest_held = get.LargestHeld();
  m.largest_waiting = get.LargestWaiting();
  if (!error.empty()) std::fprintf(stderr, "download control: %s\n", error.c_str());
  return error.empty() && !stop_signal ? Finished(m, folder / "setup.exe") : Measure{};
}

// A plain loop: an HTTP request on a socket, the reply's body written to a
// file as it comes, then flushed.
Measure PlainLoop(int port, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  const fs::path file = fs::temp_directory_path() / "setup.exe";
  const int socket_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return {};
  const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
  if (write(socket_fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
    return {};
  const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  static char buffer[64 * 1024];
  std::string head;
  bool body = false;
  for (ssize_t n; !stop_signal && (n = read(socket_fd, buffer, sizeof buffer)) > 0;) {
    const char* data = buffer;
    size_t size = static_cast<size_t>(n);
    if (!body) {
      head.append(buffer, size);
      const size_t end = head.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      body = true;
      data = head.data() + end + 4;
      size = head.size() - end - 4;
    }
    if (size > 0 && write(out, data, size) != static_cast<ssize_t>(size)) return {};
  }
  fsync(out);
  close(out);
  close(socket_fd);
  Measure m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return stop_signal ? Measure{} : Finished(m, file);
}

int Run(long long mib) {
  const Server server;
  if (server.port() <= 0) {
    std::fprintf(stderr, "the test server did not start\n");
    return 1;
  }
  const std::string path = "/bytes/" + std::to_string(mib << 20) + "/setup.exe";
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + path;
  std::printf("program of %lld MiB from %s\n", mib, url.c_str());
  std::fflush(stdout);

  const Measure control = bench::RunInChild<Measure>(
      [&] {
        server.LeaveToParent();
        return Control(url);
      },
      &stop_signal);
  if (stop_signal) return 1;
  std::printf("download control: %.2f s\n", control.seconds);
  std::printf("download control: %.1f MB peak memory\n", control.peak_mb);
  std::printf("download control: longest wait of the event loop %.1f ms\n",
              control.longest_wait_ms);
  std::printf("download control: most bytes held %lld\n", control.largest_held);
  std::printf("download control: most bytes waiting in the network layer %lld\n",
              control.largest_waiting);
  std::printf("download control: %lld bytes, checksum %016llx\n", control.bytes, control.checksum);
  std::fflush(stdout);

  const Measure loop = bench::RunInChild<Measure>(
      [&] {
        server.LeaveToParent();
        return PlainLoop(server.port(), path);
      },
      &stop_signal);
  if (stop_signal) return 1;
  std::printf("plain loop: %.2f s\n", loop.seconds);
  std::printf("plain loop: %.1f MB peak memory\n", loop.peak_mb);
  std::printf("plain loop: %lld bytes, checksum %016llx\n", loop.bytes, loop.checksum);

  const bool same = control.bytes == (mib << 20) && control.bytes == loop.bytes &&
                    control.checksum == loop.checksum;
  std::printf("%lld MiB: download control %.2f s, %.0f MB; plain loop %.2f s, %.0f MB%s\n", mib,
              control.seconds, control.peak_mb, loop.seconds, loop.peak_mb,
              same ? "" : " (the files differ)");
  return same ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bench::CatchStopSignals();
  const long long mib = argc > 1 ? std::atoll(argv[1]) : 300;
  if (mib <= 0) {
    std::fprintf(stderr, "usage: %s [MiB]\n", argv[0]);
    return 2;
  }
  const int result = Run(mib);
  // Stopped by a signal: everything is removed; end as the signal would have.
  bench::EndIfStopped();
  return result;
}
