// platform/: small layers over the system: the run time's number, text and
// date rules, files and the profile file, the host interface for messages and
// questions, FTP; in ui/, the Qt message boxes, settings store and document
// opener. Includes nothing of src/ but platform/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The run time's number rules: whole-number conversions, single-precision
// storage, the text of a number, Format patterns and Val.
namespace tavex::rt {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Whole-number conversions (halves to even). Throw RunTimeError 6 "Overflow"
// when the rounded value does not fit, and for NaN.
int16_t CInt(double value);
int32_t CLng(double value);
uint8_t CByte(double value);

// Stores a value as a Single: rounds to float. Throws Overflow when a finite
// value is too large for a float.
float CSng(double value);

// Integer part toward minus infinity (Int) and toward zero (Fix).
double Int(double value);
double Fix(double value);

// The plain text of a Double (up to 15 significant digits) or a Single (up to 7):
// no leading blank, no trailing zeros, "0.5" with its leading zero, exponent form
// "1.5E+16" for very large or small values.
std::string CStr(double value);
std::string CStrSingle(float value);

// The text of Str: like CStr but with a leading blank for a non-negative number
// and no zero before the decimal point (" .5", "-.5", " 12").
std::string Str(double value);
std::string StrSingle(float value);

// Formats a number with a digit pattern made of "0" (a digit always shown),
// "#" (a digit shown only when significant) and one optional ".": "0.0",
// "0.00", "#.0", "#.00", "00", "0", "#". The value is first taken to 15
// significant digits, then rounded half away from zero to the pattern's
// decimals. A value that rounds to zero shows no minus sign.
std::string Format(double value, std::string_view pattern);

// Val: the longest leading number of a text. Blanks, tabs and line feeds are
// skipped anywhere; "." is the decimal point; "E" or "D" starts an exponent;
// "&H" and "&O" start hexadecimal and octal integers. Returns 0 when no number
// starts the text.
double Val(std::string_view text);

// Whether a text is a number as the run time's IsNumeric sees it: optional
// blanks, a sign, digits with at most one ".", an optional exponent.
bool IsNumeric(std::string_view text);

}  // namespace tavex::rt
