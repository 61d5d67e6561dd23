/*
 * Converts numbers between types and to and from text, throwing OverflowError where a result does
 * not fit. The integer conversions share one path that rounds first and checks the range
 * afterwards. Plain texts come from GeneralText, with 15 significant digits for a double and 7 for
 * a float, and StrFrom adds the sign column. Format does its own decimal rounding on a string of
 * digits, while Val reads the longest leading number and IsNumeric judges a whole text without
 * converting it.
 */
#include "platform/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/run_time_error.h"

namespace tavex::rt {

double RoundHalfEven(double value) {
  // Follows the floating-point rounding mode in force; under the default one ties go to the even
  // neighbour, so 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(value);
}

namespace {

double RoundedInRange(double value, double low, double high) {
  // NaN compares false with both limits and would slip through the range check below into an
  // integer cast.
  if (std::isnan(value)) throw OverflowError();
  const double rounded = RoundHalfEven(value);
  // The limits apply to the rounded value: for CInt 32767.4 passes as 32767, while 32767.5 rounds
  // to 32768 and throws.
  if (rounded < low || rounded > high) throw OverflowError();
  return rounded;
}

// The general form of a number with up to `digits` significant digits, no
// trailing zeros, "E" exponents with a sign and two digits at least. Written
// with to_chars, so the process's locale never changes the decimal point.
std::string GeneralText(double value, int digits) {
  // Negative zero equals 0 too, so it is caught here and loses its sign.
  if (value == 0) return "0";
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  std::string text(buffer, result.ptr);
  const size_t e = text.find('e');
  if (e != std::string::npos) text[e] = 'E';
  return text;
}

std::string StrFrom(std::string text) {
  bool negative = !text.empty() && text[0] == '-';
  std::string body = negative ? text.substr(1) : text;
  // The zero before the point is dropped, so 0.5 gives " .5" and -0.5 gives "-.5"; a lone "0" has
  // no point and stays.
  if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
  return (negative ? "-" : " ") + body;
}

}  // namespace

int16_t CInt(double value) {
  return static_cast<int16_t>(RoundedInRange(value, -32768.0, 32767.0));
}

int32_t CLng(double value) {
  return static_cast<int32_t>(RoundedInRange(value, -2147483648.0, 2147483647.0));
}

uint8_t CByte(double value) {
  return static_cast<uint8_t>(RoundedInRange(value, 0.0, 255.0));
}

float CSng(double value) {
  const float stored = static_cast<float>(value);
  // Only a finite value that turns infinite overflows; an infinity or NaN given as input passes
  // through.
  if (std::isinf(stored) && std::isfinite(value)) throw OverflowError();
  return stored;
}

double Int(double value) {
  // Rounds towards minus infinity, so -2.5 gives -3, where Fix cuts towards zero and gives -2.
  return std::floor(value);
}
double Fix(double value) {
  return std::trunc(value);
}

std::string CStr(double value) {
  return GeneralText(value, 15);
}
std::string CStrSingle(float value) {
  return GeneralText(value, 7);
}
std::string Str(double value) {
  return StrFrom(CStr(value));
}
std::string StrSingle(float value) {
  return StrFrom(CStrSingle(value));
}

std::string Format(double value, std::string_view pattern) {
  // Split the pattern into its integer and decimal digit placeholders.
  const size_t point = pattern.find('.');
  const std::string_view integer_part = pattern.substr(0, point);
  const std::string_view decimal_part =
      point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  // Only "0" forces an integer digit; "#" before the point adds nothing, so 0.5 under "#.0" gives
  // ".5".
  int min_integer_digits = 0;
  for (char c : integer_part)
    min_integer_digits += c == '0';
  int fixed_decimals = 0;
  int optional_decimals = 0;
  // The places are counted, not their order: "0.#0" acts like "0.0#".
  for (char c : decimal_part) {
    fixed_decimals += c == '0';
    optional_decimals += c == '#';
  }
  const int decimals = fixed_decimals + optional_decimals;

  // 1. Fifteen significant digits of the value: digits d1..d15 and the power of ten
  //    of d1.
  const bool negative = std::signbit(value) && value != 0;
  // Rounding works on these decimal digits, not on the binary value: 2.675 is stored slightly
  // below that, but its fifteen digits read 2.67500000000000, so "0.00" gives 2.68.
  std::string digits;
  int exponent = 0;
  if (value != 0 && std::isfinite(value)) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
      if (text[i] != '.') digits += text[i];
    exponent = std::stoi(text.substr(e + 1));
  }

  // 2. Round half away from zero to the wanted decimals: keep the digits whose
  //    place is at least 10^-decimals.
  std::string kept;  // digits of the rounded value times 10^decimals
  if (!digits.empty()) {
    // The number of leading digits that survive: 2.675 has exponent 0, so two decimals keep 3.
    // With 0.05 and one decimal it is 0, and the first digit alone decides whether a 1 appears.
    // Below 0 the value is under a tenth of the last place and rounds to zero.
    const int keep = exponent + 1 + decimals;
    if (keep >= 0) {
      std::string head = digits.substr(0, std::min<size_t>(keep, digits.size()));
      // Large values have more places than the fifteen digits: 1E+20 without decimals keeps 21,
      // the last six filled with zeros.
      while (static_cast<int>(head.size()) < keep)
        head += '0';
      const bool round_up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
      if (round_up) {
        int i = static_cast<int>(head.size()) - 1;
        // The carry runs left through nines: 9.96 to one decimal keeps "99", which becomes "00"
        // and then "100", laid out as 10.0.
        while (i >= 0 && head[i] == '9')
          head[i--] = '0';
        if (i >= 0)
          ++head[i];
        else
          head.insert(head.begin(), '1');
      }
      kept = head;
    }
  }
  const size_t first_nonzero = kept.find_first_not_of('0');
  kept = first_nonzero == std::string::npos ? std::string() : kept.substr(first_nonzero);
  // Taken before the padding below, so that a negative value that rounds to nothing shows no
  // minus: -0.04 under "0.0" gives "0.0".
  const bool is_zero = kept.empty();

  // 3. Lay the digits into the pattern.
  while (static_cast<int>(kept.size()) < decimals)
    kept.insert(kept.begin(), '0');
  // `kept` now has at least `decimals` characters, so the subtraction cannot wrap; the last
  // `decimals` of them follow the point.
  std::string integer_digits = kept.substr(0, kept.size() - decimals);
  std::string decimal_digits = kept.substr(kept.size() - decimals);
  while (static_cast<int>(integer_digits.size()) < min_integer_digits)
    integer_digits.insert(integer_digits.begin(), '0');
  // Only the places that "#" added may lose their zeros: 2.5 under "0.0#" gives "2.5", and 2 gives
  // "2.0".
  while (static_cast<int>(decimal_digits.size()) > fixed_decimals && decimal_digits.back() == '0')
    decimal_digits.pop_back();

  std::string result = (negative && !is_zero) ? "-" : "";
  result += integer_digits;
  // The point stays even when each "#" place was dropped: 3 under "0.##" gives "3.".
  if (point != std::string_view::npos &&
      (!decimal_digits.empty() || fixed_decimals > 0 || optional_decimals > 0))
    result += "." + decimal_digits;
  return result;
}

double Val(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  // Blanks go from inside the text as well, so "1 2" reads as 12, though IsNumeric refuses it.
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') clean += c;

  // Hexadecimal and octal integers.
  if (clean.size() >= 2 && clean[0] == '&' &&
      (clean[1] == 'H' || clean[1] == 'h' || clean[1] == 'O' || clean[1] == 'o')) {
    const int base = (clean[1] == 'H' || clean[1] == 'h') ? 16 : 8;
    uint64_t number = 0;
    size_t i = 2;
    for (; i < clean.size(); ++i) {
      const char c = clean[i];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (digit < 0 || digit >= base) break;
      number = number * base + digit;
      // Checked at each digit, so a long text throws before the 64-bit total could wrap.
      if (number > 0xFFFFFFFFull) throw OverflowError();
    }
    // Up to four hexadecimal digits' worth is read as a signed 16-bit number and larger ones as
    // 32-bit: &HFFFF gives -1, &H10000 gives 65536.
    if (number <= 0xFFFF) return static_cast<int16_t>(number);
    return static_cast<int32_t>(static_cast<uint32_t>(number));
  }

  std::string number;
  size_t i = 0;
  if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) number += clean[i++];
  bool any_digit = false;
  bool seen_point = false;
  for (; i < clean.size(); ++i) {
    const char c = clean[i];
    if (c >= '0' && c <= '9') {
      number += c;
      any_digit = true;
    } else if (c == '.' && !seen_point) {
      number += c;
      seen_point = true;
    } else {
      break;
    }
  }
  // A sign or point alone is no number; past this line from_chars has at least one digit to read.
  if (!any_digit) return 0;
  if (i < clean.size() &&
      (clean[i] == 'E' || clean[i] == 'e' || clean[i] == 'D' || clean[i] == 'd')) {
    // "D" exponents are rewritten with "e", the letter from_chars knows. An exponent without
    // digits is left out, so "5E+" reads as 5.
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < clean.size() && (clean[j] == '-' || clean[j] == '+')) exponent += clean[j++];
    bool exponent_digit = false;
    for (; j < clean.size() && clean[j] >= '0' && clean[j] <= '9'; ++j) {
      exponent += clean[j];
      exponent_digit = true;
    }
    if (exponent_digit) number += exponent;
  }
  // from_chars takes a leading minus but no leading plus.
  if (number[0] == '+') number.erase(0, 1);
  double result = 0;
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), result);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too large overflows; too small is 0.
    const size_t e = number.find('e');
    // from_chars reports both ends of the range with the same code, so the exponent's sign tells
    // them apart: "1e-400" gives 0, "1e400" throws. A digit or sign always follows the "e", which
    // keeps the index within the text.
    const bool tiny = e != std::string::npos && number[e + 1] == '-';
    if (!tiny) throw OverflowError();
    result = 0;
  }
  return result;
}

bool IsNumeric(std::string_view text) {
  // Walks one position through blanks, sign, digits, point and exponent. Size is not judged:
  // "1e999" passes here and overflows in Val. The "&H" and "&O" forms that Val reads are refused.
  size_t i = 0;
  const size_t n = text.size();
  auto skip_blanks = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
      ++i;
  };
  skip_blanks();
  if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  while (i < n && text[i] >= '0' && text[i] <= '9')
    ++i, digits = true;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9')
      ++i, digits = true;
  }
  if (!digits) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    bool exponent_digits = false;
    while (i < n && text[i] >= '0' && text[i] <= '9')
      ++i, exponent_digits = true;
    // Stricter than Val, which ignores an unfinished exponent: "5E" is not numeric.
    if (!exponent_digits) return false;
  }
  skip_blanks();
  // Anything left after the trailing blanks, such as a second point or a letter, makes the text no
  // number.
  return i == n;
}

}  // namespace tavex::rt
