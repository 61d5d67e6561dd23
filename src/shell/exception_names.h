#pragma once

#include <cstdint>
#include <string>

namespace tavex {

// Processor-exception codes of the exceptions the handler reports.
inline constexpr uint32_t kExceptionAccessViolation = 0xC0000005;
inline constexpr uint32_t kExceptionInPageError = 0xC0000006;
inline constexpr uint32_t kExceptionDataTypeMisalignment = 0x80000002;
inline constexpr uint32_t kExceptionIllegalInstruction = 0xC000001D;
inline constexpr uint32_t kExceptionFloatDivideByZero = 0xC000008E;
inline constexpr uint32_t kExceptionFloatInexactResult = 0xC000008F;
inline constexpr uint32_t kExceptionFloatInvalidOperation = 0xC0000090;
inline constexpr uint32_t kExceptionFloatOverflow = 0xC0000091;
inline constexpr uint32_t kExceptionFloatUnderflow = 0xC0000093;
inline constexpr uint32_t kExceptionIntegerDivideByZero = 0xC0000094;
inline constexpr uint32_t kExceptionIntegerOverflow = 0xC0000095;
inline constexpr uint32_t kExceptionPrivilegedInstruction = 0xC0000096;
inline constexpr uint32_t kExceptionStackOverflow = 0xC00000FD;

// The source of the run-time error kErrProcessorException that a processor
// exception becomes.
inline constexpr const char* kExceptionErrorSource = "MyExceptionFilter";

// The name of an exception code ("Access Violation"); an unknown code gives
// "Unknown (&H" and the code as eight upper-case hexadecimal digits and ")".
std::string ExceptionName(uint32_t code);

// Writes ExceptionName(code) into `out` (size at least 32) without allocating,
// for use inside a signal handler; returns the length written.
int ExceptionNameInto(uint32_t code, char* out, int size);

}  // namespace tavex
