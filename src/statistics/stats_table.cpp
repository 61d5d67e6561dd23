/*
 * Turns week indices and figures into the text of the statistics tables and checks that a week
 * lies inside the season arrays. Cell figures keep a period until ShownCellText puts in the wanted
 * separator.
 */
#include "statistics/stats_table.h"

#include <cctype>
#include <cmath>

#include "platform/locale_numbers.h"
#include "platform/numbers.h"

namespace tavex {

std::string AxisWeekLabel(const SeasonArrays& arrays, int w) {
  if (w < 0) return "";
  if (w < static_cast<int>(arrays.WeekLabels.size())) return arrays.WeekLabels[w];
  // With a season starting at index 20, w = 22 is week 3.
  return WeekLabel(w - SeasonFirstWeek(arrays, w) + 1, SeasonYearOfWeek(arrays, w));
}

std::string DecimalText(double value) {
  return std::isfinite(value) ? rt::Format(value, "0.0") : "";
}

std::string NumberText(float value) {
  return std::isfinite(value) ? rt::CStrSingle(value) : "";
}

std::string ShownCellText(const std::string& text, char decimal_separator) {
  // A number: an optional minus, digits, one period and digits.
  const size_t point = text.find('.');
  if (point == std::string::npos || text.find('.', point + 1) != std::string::npos) return text;
  const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  for (size_t i = first; i < text.size(); ++i)
    if (i != point && !std::isdigit(static_cast<unsigned char>(text[i]))) return text;
  if (point + 1 == text.size() || text.size() == first + 1) return text;
  return rt::WithSeparator(text, decimal_separator);
}

bool WeekInArrays(const SeasonArrays& arrays, int w) {
  // The end of the week must fit, not just its start, and the product is taken in 64 bits so that
  // it does not overflow.
  return w >= 0 &&
         static_cast<int64_t>(w + 1) * kWeekSize <= static_cast<int64_t>(arrays.GameData.size());
}

}  // namespace tavex
