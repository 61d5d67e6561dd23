#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers shown in boxes and reports under the user's decimal separator
// ("." or ","), and read back from texts the program made (a list's item,
// a shown figure). Files always use a period. What a user typed is read by
// ReadTypedNumber (platform/typed_number.h) alone: LocaleVal would read
// "2.5" under a decimal comma as 2.
namespace tavex::rt {

// The text with the locale's decimal separator turned into a period and, under
// a comma, every period turned into a character that ends a number, so that
// the period rules of Val and IsNumeric read it as the locale would.
std::string ToPeriodText(std::string_view text, char decimal_separator);

// The whole text as a number by the locale's rules (blanks around it, a sign,
// digits with at most one separator, an exponent); no value when it is not a
// number ("", ",", "abc", "2,5x") or does not fit a Single.
std::optional<float> LocaleSingle(std::string_view text, char decimal_separator);

// The leading number of a text by the locale's rules, as Val reads it with a
// period; 0 when the text does not start with a number or the number does not
// fit a Double.
double LocaleVal(std::string_view text, char decimal_separator);

// LocaleVal stored as a Single; no value when it does not fit one.
std::optional<float> LocaleValSingle(std::string_view text, char decimal_separator);

// The ordinary text of a Single or a Double with the locale's separator:
// "2.5" or "2,5".
std::string LocaleTextSingle(float value, char decimal_separator);
std::string LocaleText(double value, char decimal_separator);

// A period text ("35.3") with the locale's separator in place of the period.
std::string WithSeparator(std::string text, char decimal_separator);

}  // namespace tavex::rt
