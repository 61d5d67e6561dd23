#include "platform/typed_number.h"

#include <cfloat>
#include <cmath>
#include <exception>

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/typed_text.h"

namespace tavex {

namespace {

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The whole text as a number by the user's separator; none for any other text
// and for a number that is not finite.
std::optional<double> NumberOf(std::string_view text, char decimal_separator) {
  const std::string period = rt::ToPeriodText(text, decimal_separator);
  if (!rt::IsNumeric(period)) return std::nullopt;
  try {
    const double value = rt::Val(period);
    if (std::isfinite(value)) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Whether a number fits a Single as the run time stores it.
bool FitsSingle(double value) {
  try {
    rt::CSng(value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// " from -100 to 100", " of at least 0", " of at most 99", or nothing.
// A Single's limits show as a Single's text.
std::string LimitsText(std::optional<double> low, std::optional<double> high, bool single,
                       char separator) {
  auto text = [=](double v) {
    return single ? rt::LocaleTextSingle(static_cast<float>(v), separator)
                  : rt::LocaleText(v, separator);
  };
  if (low && high) return " from " + text(*low) + " to " + text(*high);
  if (low) return " of at least " + text(*low);
  if (high) return " of at most " + text(*high);
  return "";
}

}  // namespace

TypedNumber ReadTypedNumber(std::string_view text, const NumberBox& box, char decimal_separator) {
  // 1. An empty box: what it stands for, if anything.
  if (Blank(text) && box.empty) return {*box.empty, ""};
  // 2. One number, typed with the user's separator, within the box's limits.
  const std::optional<double> value =
      Blank(text) ? std::nullopt : NumberOf(text, decimal_separator);
  if (value && (!box.whole || *value == std::floor(*value)) && (!box.low || *value >= *box.low) &&
      (!box.high || *value <= *box.high) && (!box.single || FitsSingle(*value)))
    return {*value, ""};
  // 3. The refusal, naming the box, what it takes and, where the other
  //    separator was typed into a box of fractions, the one it takes.
  std::optional<double> low = box.low, high = box.high;
  if (box.single && value && !FitsSingle(*value) && !low && !high) {
    low = -static_cast<double>(FLT_MAX);
    high = static_cast<double>(FLT_MAX);
  }
  const char other = decimal_separator == ',' ? '.' : ',';
  std::string refusal = box.name + (box.whole ? " must be a whole number" : " must be a number") +
                        LimitsText(low, high, box.single, decimal_separator);
  if (!box.whole && text.find(other) != std::string_view::npos)
    refusal += std::string(" typed with the decimal separator \"") + decimal_separator + "\"";
  return {0, refusal + ", not " + QuoteTyped(text) + "."};
}

bool NumberKeyPasses(char key, bool sign) {
  const auto code = static_cast<unsigned char>(key);
  return code < 32 || (key >= '0' && key <= '9') || key == '.' || key == ',' ||
         (sign && key == '-');
}

}  // namespace tavex
