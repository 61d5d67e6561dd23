#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rules of a numeric entry field: which characters it keeps, which keys
// it takes and whether its value lies within its limits.
namespace tavex {

// The decimal separator of the program's number rules; an entry field takes
// the user's (platform/ui/decimal_separator.h).
inline constexpr char kDecimalSeparator = '.';

// The characters of `text` that occur in `valid_chars` (exact case), in order.
std::string FilterString(std::string_view text, std::string_view valid_chars);

// `text` reduced to "-", the digits and the decimal separator. With
// `trim_decimal`, when the result holds the separator, trailing zeros are
// removed, and the separator too when only zeros followed it: "12.500" gives
// "12.5", "12.000" gives "12", "1200" keeps its zeros.
std::string FilterNumber(std::string_view text, bool trim_decimal,
                         char decimal_separator = kDecimalSeparator);

// Whether a typed character reaches the field: control characters (codes 0
// to 31) and digits always, the decimal separator when decimals are allowed,
// nothing else (not the minus sign either).
bool TextKeyPasses(char key, bool allow_decimal, char decimal_separator = kDecimalSeparator);

// Whether the field's text, a number with `decimal_separator` as
// ReadTypedNumber reads it, breaks a limit (an empty limit is none). An empty
// text breaks nothing; a text that is not a number breaks any limit set.
bool BreaksLimits(std::string_view text, std::optional<double> min_value,
                  std::optional<double> max_value, char decimal_separator = kDecimalSeparator);

// The field's text when it loses the focus: formatted with the number pattern
// `display_format` ("0.00") and shown with `decimal_separator` ("3,14");
// unchanged when the pattern or the text is empty or the text is not a
// number.
std::string DisplayText(std::string_view text, std::string_view display_format,
                        char decimal_separator = kDecimalSeparator);

}  // namespace tavex
