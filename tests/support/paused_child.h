#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/file_io.h"

namespace tavex::testing {

// Runs `work` in a child process that is held up just before its `n`-th
// change of the disk through WriteFileAtomically (counted as RunKilledAtWrite
// counts them, from 1) until Resume(): a second writer caught in the middle
// of its write, for as long as the test likes.
class PausedChild {
 public:
  PausedChild(int n, const std::function<void()>& work) {
    int ready[2], go[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(go) != 0) {
      ::close(ready[0]), ::close(ready[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]), ::close(go[1]);
      pause_at_ = n;
      child_ready_ = ready[1];
      child_go_ = go[0];
      DiskSync().before_change = [] {
        if (++changes_ != pause_at_) return;
        char byte = 'p';
        if (::write(child_ready_, &byte, 1) != 1 || ::read(child_go_, &byte, 1) != 1) ::_exit(3);
      };
      work();
      ::_exit(0);
    }
    ::close(ready[1]), ::close(go[0]);
    go_ = go[1];
    if (pid_ < 0) {
      ::close(ready[0]), ::close(go_);
      return;
    }
    // Either the child stops at that change, or it ends before it (the pipe closes).
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    started_ = ::poll(&wait, 1, 60000) == 1;
    paused_ = started_ && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~PausedChild() { Resume(); }
  PausedChild(const PausedChild&) = delete;
  PausedChild& operator=(const PausedChild&) = delete;

  bool started() const { return started_; }
  // Whether the child is held up at its change; false when it ended first.
  bool paused() const { return paused_; }

  // Lets the child go on and waits for its end: true when it ended with 0.
  bool Resume() {
    if (pid_ <= 0) return false;
    char byte = 'g';
    if (paused_) {
      [[maybe_unused]] const ssize_t sent = ::write(go_, &byte, 1);
    }
    ::close(go_);
    int status = 0;
    const bool waited = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = 0;
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  // The child's own.
  static inline int pause_at_ = 0, changes_ = 0, child_ready_ = -1, child_go_ = -1;
  pid_t pid_ = -1;
  int go_ = -1;
  bool started_ = false, paused_ = false;
};

}  // namespace tavex::testing
