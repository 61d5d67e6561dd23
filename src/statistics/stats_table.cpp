#include "statistics/stats_table.h"

#include <cmath>

#include "platform/numbers.h"

namespace tavex {

std::string AxisWeekLabel(const SeasonArrays& arrays, int w) {
  if (w < 0) return "";
  if (w < static_cast<int>(arrays.WeekLabels.size())) return arrays.WeekLabels[w];
  return WeekLabel(w - SeasonFirstWeek(arrays, w) + 1, SeasonYearOfWeek(arrays, w));
}

std::string DecimalText(double value) {
  return std::isfinite(value) ? rt::Format(value, "0.0") : "";
}

std::string NumberText(float value) {
  return std::isfinite(value) ? rt::CStrSingle(value) : "";
}

bool WeekInArrays(const SeasonArrays& arrays, int w) {
  return w >= 0 &&
         static_cast<int64_t>(w + 1) * kWeekSize <= static_cast<int64_t>(arrays.GameData.size());
}

}  // namespace tavex
