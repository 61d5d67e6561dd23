#include "standings/selected_week.h"

#include <cmath>

#include "platform/numbers.h"

namespace tavex {

int SelectedWeekIndex(const Session& session) {
  const double selected = session.Formula.FormulaParams[fpCurrentWeek] - 1.0;
  if (!std::isfinite(selected) || session.Arrays.YearFirstWeek.empty()) return -1;
  const double w = rt::RoundHalfEven(selected);
  if (w < 0 || w >= session.Arrays.WeeksLoaded) return -1;
  return static_cast<int>(w);
}

bool ArraysHoldLoadedWeeks(const SeasonArrays& arrays) {
  const size_t weeks = static_cast<size_t>(arrays.WeeksLoaded) + 1;
  return arrays.WeeksLoaded >= 0 && arrays.GameData.size() >= weeks * kWeekSize &&
         arrays.GameLines.size() >= weeks * kLinesPerWeek;
}

}  // namespace tavex
