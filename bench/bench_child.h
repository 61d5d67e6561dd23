#pragma once

// Runs a piece of a benchmark in a child process of its own, so that its
// peak memory is its own and nothing it leaves behind weighs on the next.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>

namespace tavex::bench {

// Runs `work` in a child process and returns what it returned, with
// `peak_mb` set to the child's peak memory; a default Measure when the
// child failed. Measure is copied as bytes through a pipe. The child's
// temporary files go to a folder of its own (TMPDIR), removed once the child
// has ended, however it ended (a child ended by its time limit removes
// nothing itself). With `stop`, a stop signal that sets it while the child
// runs ends the child at once (a default Measure).
template <typename Measure, typename Work>
Measure RunInChild(Work work, const volatile std::sig_atomic_t* stop = nullptr) {
  static_assert(std::is_trivially_copyable_v<Measure>);
  std::string temporary = (std::filesystem::temp_directory_path() / "tavex-bench-XXXXXX").string();
  if (!mkdtemp(temporary.data())) return {};
  struct Removed {
    const std::string& folder;
    ~Removed() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  } removed{temporary};
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    setenv("TMPDIR", temporary.c_str(), 1);
    close(pipe_ends[0]);
    const Measure m = work();
    const ssize_t sent = write(pipe_ends[1], &m, sizeof m);
    _exit(sent == sizeof m ? 0 : 1);
  }
  close(pipe_ends[1]);
  Measure m;
  ssize_t got = -1;
  while ((got = read(pipe_ends[0], &m, sizeof m)) < 0 && errno == EINTR && !(stop && *stop)) {
  }
  close(pipe_ends[0]);
  if (stop && *stop) kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (got != sizeof m || (stop && *stop)) return {};
  m.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return m;
}

}  // namespace tavex::bench
