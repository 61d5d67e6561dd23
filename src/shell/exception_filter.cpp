/*
 * Turns fatal signals into a run-time error line on standard error, starts a reporter program if
 * one was given, and ends the process with exit code 3. InstallExceptionFilter prepares what the
 * handler will need in globals: the reporter's arguments, a separate signal stack and the bounds
 * of the normal stack. It belongs on the main thread, because the bounds are measured from the
 * stack it is called on.
 */
#include "shell/exception_filter.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "shell/exception_names.h"

namespace tavex {

namespace {

// Installing and removing both walk this list; a signal added here also needs a case in
// ExceptionCodeOfSignal, which otherwise returns 0.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kMaxReporterArgs = 8;

// Everything the handler needs is prepared here, so it never allocates.
struct ReporterCommand {
  char storage[4096];
  // The two extra slots take the exception name and the closing null pointer that execv requires.
  char* argv[kMaxReporterArgs + 2];
  int argc = 0;
};
ReporterCommand g_reporter;
char g_name_argument[64];
void* g_alternate_stack = nullptr;
uintptr_t g_stack_low = 0;
uintptr_t g_stack_high = 0;

// A write may accept only part of the text, so the rest is retried; an error ends the output
// silently.
void WriteAll(const char* text, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

// The 64 KB margin also catches faults just below the stack's limit. It is added to the address
// because subtracting it from a low bound near 0 would wrap around.
bool IsStackFault(const siginfo_t* info) {
  const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  return g_stack_high != 0 && address + 65536 >= g_stack_low && address < g_stack_high;
}

void Handler(int signal, siginfo_t* info, void*) {
  const uint32_t code =
      ExceptionCodeOfSignal(signal, info->si_code, signal == SIGSEGV && IsStackFault(info));
  char name[64];
  const int length = ExceptionNameInto(code, name, sizeof name);
  const char prefix[] = "Run-time error '10000' (MyExceptionFilter): ";
  WriteAll(prefix, sizeof prefix - 1);
  WriteAll(name, length);
  WriteAll("\n", 1);

  if (g_reporter.argc > 0) {
    std::memcpy(g_name_argument, name, length + 1);
    g_reporter.argv[g_reporter.argc] = g_name_argument;
    g_reporter.argv[g_reporter.argc + 1] = nullptr;
    // The error line is already out, so a failed fork loses only the reporter. The child exits
    // with 127 if execv fails, and the parent does not wait for it. execv searches no PATH, so the
    // first argument must be a usable path.
    const pid_t child = ::fork();
    if (child == 0) {
      ::execv(g_reporter.argv[0], g_reporter.argv);
      ::_exit(127);
    }
  }
  ::_exit(3);
}

// The stack of the main thread, to tell a stack overflow from other faults.
void RememberStack() {
  // A local's address marks the current stack position. With an 8 MB limit the range runs from 8
  // MB below it to 64 KB above, which leaves room for the callers' frames.
  int here = 0;
  rlimit limit{};
  const auto top = reinterpret_cast<uintptr_t>(&here);
  size_t size = 8 << 20;
  if (::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    size = limit.rlim_cur;
  g_stack_high = top + 65536;
  g_stack_low = top > size ? top - size : 0;
}

}  // namespace

// Sub-codes without a case of their own fall back to a general code for their signal, such as the
// invalid operation for SIGFPE.
uint32_t ExceptionCodeOfSignal(int signal, int code, bool stack_overflow) {
  switch (signal) {
    case SIGSEGV:
      return stack_overflow ? kExceptionStackOverflow : kExceptionAccessViolation;
    case SIGBUS:
      return code == BUS_ADRALN ? kExceptionDataTypeMisalignment : kExceptionInPageError;
    case SIGILL:
      return code == ILL_PRVOPC ? kExceptionPrivilegedInstruction : kExceptionIllegalInstruction;
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV:
          return kExceptionIntegerDivideByZero;
        case FPE_INTOVF:
          return kExceptionIntegerOverflow;
        case FPE_FLTDIV:
          return kExceptionFloatDivideByZero;
        case FPE_FLTOVF:
          return kExceptionFloatOverflow;
        case FPE_FLTUND:
          return kExceptionFloatUnderflow;
        case FPE_FLTRES:
          return kExceptionFloatInexactResult;
        default:
          return kExceptionFloatInvalidOperation;
      }
    default:
      return 0;
  }
}

// Repeats the handler's prefix, so the two must be changed together.
std::string ExceptionReportText(uint32_t code) {
  return "Run-time error '10000' (MyExceptionFilter): " + ExceptionName(code);
}

void InstallExceptionFilter(const std::vector<std::string>& reporter) {
  // The reporter's command line, copied where the handler can reach it.
  g_reporter.argc = 0;
  size_t used = 0;
  for (const std::string& argument : reporter) {
    // Stops at the first argument that does not fit, counting its terminator, and keeps those
    // before it.
    if (g_reporter.argc == kMaxReporterArgs ||
        used + argument.size() + 1 > sizeof g_reporter.storage)
      break;
    char* slot = g_reporter.storage + used;
    std::memcpy(slot, argument.c_str(), argument.size() + 1);
    g_reporter.argv[g_reporter.argc++] = slot;
    used += argument.size() + 1;
  }

  // A stack overflow needs a stack of its own to run the handler on.
  if (!g_alternate_stack) {
    const size_t size = 64 * 1024;
    // Allocated once and kept for good, since the system goes on using it; a repeated installation
    // reuses it.
    g_alternate_stack = std::malloc(size);
    stack_t stack{};
    stack.ss_sp = g_alternate_stack;
    stack.ss_size = size;
    ::sigaltstack(&stack, nullptr);
  }
  RememberStack();

  struct sigaction action {};
  action.sa_sigaction = Handler;
  // SA_ONSTACK moves the handler to the alternate stack; SA_RESETHAND restores the default action
  // on entry, so a signal's handler runs once.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals)
    ::sigaction(signal, &action, nullptr);
}

// Restores the default actions, not handlers that were set before installation.
void RemoveExceptionFilter() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals)
    ::sigaction(signal, &action, nullptr);
}

}  // namespace tavex
