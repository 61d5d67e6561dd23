/*
 * Reads and writes numbers under a given decimal separator by translating texts to and from the
 * period form that the number routines use. Readers go through ToPeriodText, writers through
 * WithSeparator, and a RunTimeError from a conversion becomes 0 or no value here instead of
 * reaching the caller.
 */
#include "platform/locale_numbers.h"

#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace tavex::rt {

std::string ToPeriodText(std::string_view text, char decimal_separator) {
  std::string period(text);
  if (decimal_separator == '.') return period;
  // Under a comma "1.234,5" turns into "1", the stop character and "234.5": Val reads 1, IsNumeric
  // refuses it.
  for (char& c : period) {
    if (c == '.')
      c = '\x01';  // a period is no decimal point here: it ends the number
    else if (c == decimal_separator)
      c = '.';
  }
  return period;
}

std::optional<float> LocaleSingle(std::string_view text, char decimal_separator) {
  const std::string period = ToPeriodText(text, decimal_separator);
  // Val alone would accept a leading number, so the whole text is checked first: "2,5x" ends here,
  // "1e99" only at CSng.
  if (!IsNumeric(period)) return std::nullopt;
  try {
    return CSng(Val(period));
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

double LocaleVal(std::string_view text, char decimal_separator) {
  try {
    return Val(ToPeriodText(text, decimal_separator));
  } catch (const RunTimeError&) {
    return 0;
  }
}

std::optional<float> LocaleValSingle(std::string_view text, char decimal_separator) {
  try {
    return CSng(Val(ToPeriodText(text, decimal_separator)));
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

std::string WithSeparator(std::string text, char decimal_separator) {
  if (decimal_separator != '.')
    for (char& c : text)
      if (c == '.') c = decimal_separator;
  return text;
}

std::string LocaleTextSingle(float value, char decimal_separator) {
  return WithSeparator(CStrSingle(value), decimal_separator);
}

std::string LocaleText(double value, char decimal_separator) {
  return WithSeparator(CStr(value), decimal_separator);
}

}  // namespace tavex::rt
