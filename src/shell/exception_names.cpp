/*
 * Turns a processor-exception code into readable text by searching a fixed table, with a
 * hexadecimal form for codes the table lacks. The text is built in a buffer the caller supplies,
 * without allocating; the string version calls that same routine on a local buffer, so both give
 * the same wording.
 */
#include "shell/exception_names.h"

#include <cstring>

namespace tavex {

namespace {

struct NamedCode {
  uint32_t code;
  const char* name;
};

constexpr NamedCode kNames[] = {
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
};

}  // namespace

int ExceptionNameInto(uint32_t code, char* out, int size) {
  for (const NamedCode& n : kNames) {
    if (n.code == code) {
      const int length = static_cast<int>(std::strlen(n.name));
      // The terminator needs a byte too, so a name exactly `size` long is refused: the result is 0
      // and `out` is left untouched, without a terminator.
      if (length >= size) return 0;
      std::memcpy(out, n.name, length + 1);
      return length;
    }
  }
  static const char kHex[] = "0123456789ABCDEF";
  const char prefix[] = "Unknown (&H";
  const int prefix_length = sizeof prefix - 1;
  // 11 prefix characters, 8 digits, ")" and the terminator: 21 bytes, of which 20 are counted in
  // the result.
  if (prefix_length + 8 + 2 > size) return 0;
  std::memcpy(out, prefix, prefix_length);
  // Highest digit first: the shift runs from 28 down to 0, so leading zeros are kept.
  for (int i = 0; i < 8; ++i)
    out[prefix_length + i] = kHex[(code >> (28 - 4 * i)) & 0xF];
  out[prefix_length + 8] = ')';
  out[prefix_length + 9] = '\0';
  return prefix_length + 9;
}

std::string ExceptionName(uint32_t code) {
  // Longer than any table name and the 21-byte unknown form, so the call never returns 0 for lack
  // of room.
  char buffer[64];
  const int length = ExceptionNameInto(code, buffer, sizeof buffer);
  return std::string(buffer, length);
}

}  // namespace tavex
