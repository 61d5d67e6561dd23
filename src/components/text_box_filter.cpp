/*
 * Stateless text rules for a numeric entry field: filtering works byte by byte, while the limit
 * check and the display text both go through ReadTypedNumber.
 */
#include "components/text_box_filter.h"

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/typed_number.h"

namespace tavex {

std::string FilterString(std::string_view text, std::string_view valid_chars) {
  std::string out;
  for (char c : text)
    if (valid_chars.find(c) != std::string_view::npos) out += c;
  return out;
}

std::string FilterNumber(std::string_view text, bool trim_decimal, char decimal_separator) {
  std::string number = FilterString(text, std::string("-0123456789") + decimal_separator);
  if (trim_decimal && number.find(decimal_separator) != std::string::npos) {
    // The separator found above stops this loop at the latest, so zeros before it stay: "100.00"
    // becomes "100." and then "100", while ".00" ends up empty.
    while (!number.empty() && number.back() == '0')
      number.pop_back();
    if (!number.empty() && number.back() == decimal_separator) number.pop_back();
  }
  return number;
}

bool TextKeyPasses(char key, bool allow_decimal, char decimal_separator) {
  // A plain char may be signed; unconverted, a byte from 128 up could be negative and pass as a
  // control character.
  const auto code = static_cast<unsigned char>(key);
  if (code < 32 || (key >= '0' && key <= '9')) return true;
  return allow_decimal && key == decimal_separator;
}

bool BreaksLimits(std::string_view text, std::optional<double> min_value,
                  std::optional<double> max_value, char decimal_separator) {
  if (text.empty() || (!min_value && !max_value)) return false;
  return !ReadTypedNumber(text, {"", false, min_value, max_value}, decimal_separator).taken();
}

std::string DisplayText(std::string_view text, std::string_view display_format,
                        char decimal_separator) {
  const TypedNumber number = ReadTypedNumber(text, {}, decimal_separator);
  if (display_format.empty() || text.empty() || !number.taken()) return std::string(text);
  // The separator is exchanged after formatting, so the pattern keeps its point, as in "0.00",
  // whatever the user's separator.
  return rt::WithSeparator(rt::Format(number.value, display_format), decimal_separator);
}

}  // namespace tavex
