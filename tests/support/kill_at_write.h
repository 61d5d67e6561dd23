#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/file_io.h"

namespace tavex::testing {

// How a child process of RunKilledAtWrite ended.
enum class ChildEnd { Killed, Finished, Failed };

// Runs `work` in a child process that is killed (SIGKILL, as a crash or a
// power cut ends a program: nothing of its own runs after it) just before its
// `n`-th change of the disk through WriteFileAtomically (creating, writing,
// flushing, closing or renaming a temporary file, flushing a folder; counted
// from 1). Returns Killed when the child got that far, Finished when `work`
// ended first, Failed when the child could not run or ended otherwise.
inline ChildEnd RunKilledAtWrite(int n, const std::function<void()>& work) {
  static int kill_at = 0;
  static int changes = 0;
  const pid_t child = ::fork();
  if (child < 0) return ChildEnd::Failed;
  if (child == 0) {
    kill_at = n;
    changes = 0;
    DiskSync().before_change = [] {
      if (++changes == kill_at) ::raise(SIGKILL);
    };
    work();
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return ChildEnd::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ChildEnd::Killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ChildEnd::Finished;
  return ChildEnd::Failed;
}

}  // namespace tavex::testing
