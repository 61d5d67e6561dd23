#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavex {

// The processor-exception handler. A processor exception (an access
// violation, a division by zero, a stack overflow ...) means the program's
// state can no longer be trusted, so the handler writes nothing to any file:
// it reports run-time error 10000 from "MyExceptionFilter" with the
// exception's name on standard error, starts `reporter` (when given) with
// the arguments plus the name so that a message box can show it, and ends
// the process with exit code 3.
//
// Installs the handler; `reporter` is the program to run and its first
// arguments (empty: no message box). Safe to call again.
void InstallExceptionFilter(const std::vector<std::string>& reporter);

// Restores the default handling.
void RemoveExceptionFilter();

// The exception code of a signal as the handler maps it (SIGSEGV is an access
// violation, or a stack overflow when `stack_overflow` is set; SIGFPE by its
// cause; SIGILL; SIGBUS).
uint32_t ExceptionCodeOfSignal(int signal, int code, bool stack_overflow);

// The text the handler writes: "Run-time error '10000' (MyExceptionFilter): " and the name.
std::string ExceptionReportText(uint32_t code);

}  // namespace tavex
