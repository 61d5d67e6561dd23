#pragma once

// Runs a piece of a benchmark in a child process of its own, so that its
// peak memory is its own and nothing it leaves behind weighs on the next;
// and a whole benchmark so that nothing of it is left when it is stopped.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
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

namespace stop_detail {

inline volatile std::sig_atomic_t stop_signal = 0;

inline void OnStopSignal(int signal) {
  stop_signal = signal;
}

}  // namespace stop_detail

// Runs a whole benchmark, `work` (which returns the program's exit code), in
// a child process and returns its exit code (128 + the signal's number when a
// signal ended it). The child prints each line as it is written, also into a
// file or a pipe; its temporary files go to a folder of its own (TMPDIR).
// Stopped by Ctrl+C, TERM or HUP, this process ends the child and every
// process the child started in its process group, removes the folder and
// ends as the signal would have; when the child ends by itself, whatever it
// left running in its group is ended and the folder removed as well. The
// child ends with this process, however this one ends.
template <typename Work>
int RunStoppable(Work work) {
  std::string temporary = (std::filesystem::temp_directory_path() / "tavex-bench-XXXXXX").string();
  if (!mkdtemp(temporary.data())) {
    std::perror("tavex-bench: temporary folder");
    return 1;
  }
  struct sigaction stop {};
  stop.sa_handler = stop_detail::OnStopSignal;
  sigemptyset(&stop.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaction(signal, &stop, nullptr);
  // Whatever the child starts and leaves behind becomes this process's to reap.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    // A process group of its own, so that the whole of it can be ended at once.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
      std::signal(signal, SIG_DFL);
    setenv("TMPDIR", temporary.c_str(), 1);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int code = work();
    std::fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  if (child > 0) {
    setpgid(child, child);
    for (;;) {
      if (stop_detail::stop_signal) kill(-child, SIGKILL);
      const pid_t ended = waitpid(child, &status, WNOHANG);
      if (ended == child || (ended < 0 && errno != EINTR)) break;
      usleep(20000);  // a stop cuts it short
    }
    kill(-child, SIGKILL);
    // The processes that were the child's, ended with it (by its group, or
    // following it), reaped as they end: ten seconds at most.
    for (int waited = 0; waited < 500;) {
      const pid_t ended = waitpid(-1, nullptr, WNOHANG);
      if (ended < 0 && errno == ECHILD) break;
      if (ended <= 0) {
        usleep(20000);
        ++waited;
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(temporary, ec);
  if (ec) std::fprintf(stderr, "%s was not removed: %s\n", temporary.c_str(), ec.message().c_str());
  if (const int signal = stop_detail::stop_signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  if (child < 0) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether the arguments hold `flag` ("--full").
inline bool HasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == flag) return true;
  return false;
}

}  // namespace tavex::bench
