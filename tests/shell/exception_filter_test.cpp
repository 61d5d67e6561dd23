/*
 * Follows a crash from signal to exception code, from code to name, and from there to the report
 * printed as the program ends. The mapping and naming are called directly. The filter itself is
 * tested in death tests, whose child process installs it, faults on purpose and is judged by its
 * exit status and error output.
 */
#include "shell/exception_filter.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>

#include "shell/exception_names.h"

namespace tavex {
namespace {

// A code without a name is shown as eight upper-case hex digits, padded with zeros, so 0xABCD
// reads &H0000ABCD. 0xC0000007 lies between named codes and still counts as unknown.
TEST(ExceptionName, NamesEveryCodeOfTheTable) {
  const struct {
    uint32_t code;
    const char* name;
  } cases[] = {
      {0x80000001, "Guard Page Violation"},
      {0x80000002, "Data Type Misalignment"},
      {0x80000003, "Breakpoint"},
      {0x80000004, "Single Step"},
      {0xC0000005, "Access Violation"},
      {0xC0000006, "In Page Error"},
      {0xC0000008, "Invalid Handle"},
      {0xC000001D, "Illegal Instruction"},
      {0xC0000025, "Non Continuable Exception"},
      {0xC0000026, "Invalid Disposition"},
      {0xC000008C, "Array Bounds Exceeded"},
      {0xC000008D, "Float Denormal Operand"},
      {0xC000008E, "Divide By Zero"},
      {0xC000008F, "Floating Point Inexact Result"},
      {0xC0000090, "Invalid Operation"},
      {0xC0000091, "Float Overflow"},
      {0xC0000092, "Float Stack Check"},
      {0xC0000093, "Float Underflow"},
      {0xC0000094, "Integer Divide By Zero"},
      {0xC0000095, "Integer Overflow"},
      {0xC0000096, "Privileged Instruction"},
      {0xC00000FD, "Stack Overflow"},
      {0xC000013A, "Control-C Exit"},
      {0xABCD, "Unknown (&H0000ABCD)"},
      {0xC0000007, "Unknown (&HC0000007)"},
      {0, "Unknown (&H00000000)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExceptionName(c.code), c.name) << std::hex << c.code;
}

// The signal alone is not enough. SIGFPE is split by its detail code, and the last argument turns
// the same SIGSEGV from an access violation into a stack overflow.
TEST(ExceptionFilter, SignalsMapToExceptionCodes) {
  EXPECT_EQ(ExceptionCodeOfSignal(SIGSEGV, SEGV_MAPERR, false), kExceptionAccessViolation);
  EXPECT_EQ(ExceptionCodeOfSignal(SIGSEGV, SEGV_MAPERR, true), kExceptionStackOverflow);
  EXPECT_EQ(ExceptionCodeOfSignal(SIGFPE, FPE_INTDIV, false), kExceptionIntegerDivideByZero);
  EXPECT_EQ(ExceptionCodeOfSignal(SIGFPE, FPE_FLTDIV, false), kExceptionFloatDivideByZero);
  EXPECT_EQ(ExceptionCodeOfSignal(SIGFPE, FPE_INTOVF, false), kExceptionIntegerOverflow);
  EXPECT_EQ(ExceptionCodeOfSignal(SIGILL, ILL_ILLOPC, false), kExceptionIllegalInstruction);
  EXPECT_EQ(ExceptionCodeOfSignal(SIGBUS, BUS_ADRALN, false), kExceptionDataTypeMisalignment);
  EXPECT_EQ(ExceptionReportText(kExceptionAccessViolation),
            "Run-time error '10000' (MyExceptionFilter): Access Violation");
}

void ForceAccessViolation() {
  InstallExceptionFilter({});
  // Volatile hides the constant address from the compiler, so the store to it is really made.
  volatile uintptr_t address = 16;
  *reinterpret_cast<volatile int*>(address) = 1;
}

// The division by zero is the point: a sanitized build must let the processor trap it.
__attribute__((no_sanitize("integer-divide-by-zero"))) void ForceIntegerDivision() {
  InstallExceptionFilter({});
  // A plain zero could be folded at compile time; volatile forces the division to happen at run
  // time.
  volatile int zero = 0;
  volatile int result = 10 / zero;
  (void)result;
}

// Being volatile, the limit can't be assumed by the compiler. At 4096 bytes or more a call, 1 <<
// 30 calls would need over 4 TiB, so the stack runs out first.
volatile int g_depth_limit = 1 << 30;

// Each call holds a block of 4096 bytes and writes to it, so an 8 MiB stack lasts fewer than 2048
// calls. Adding block[0] after the inner call keeps the frame in use and prevents a tail call from
// turning the recursion into a loop.
int Recurse(int depth) {
  volatile char block[4096];
  block[0] = static_cast<char>(depth);
  if (depth > g_depth_limit) return 0;
  return Recurse(depth + 1) + block[0];
}

void ForceStackOverflow() {
  InstallExceptionFilter({});
  Recurse(0);
}

TEST(ExceptionFilterDeathTest, ReportsErrorTenThousandAndEndsTheProgram) {
  // This style runs the test program afresh for the child, rather than going on from a fork of the
  // current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ForceAccessViolation(), ::testing::ExitedWithCode(3),
              "Run-time error '10000' \\(MyExceptionFilter\\): Access Violation");
  EXPECT_EXIT(ForceIntegerDivision(), ::testing::ExitedWithCode(3),
              "MyExceptionFilter\\): Integer Divide By Zero");
  EXPECT_EXIT(ForceStackOverflow(), ::testing::ExitedWithCode(3),
              "MyExceptionFilter\\): Stack Overflow");
}

// Expects death by the signal itself, not exit code 3, which shows that removal gives SIGSEGV back
// its default action.
TEST(ExceptionFilterDeathTest, RemovedFilterLeavesTheDefaultCrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallExceptionFilter({});
        RemoveExceptionFilter();
        volatile uintptr_t address = 16;
        *reinterpret_cast<volatile int*>(address) = 1;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace
}  // namespace tavex
