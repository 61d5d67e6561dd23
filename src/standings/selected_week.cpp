#include "standings/selected_week.h"

#include <cmath>

#include "platform/numbers.h"
#include "season/season_arrays.h"

namespace tavex {

int SelectedWeekIndex(const Session& session) {
  const double selected = session.Formula.FormulaParams[fpCurrentWeek] - 1.0;
  if (!std::isfinite(selected) || session.Arrays.YearFirstWeek.empty()) return -1;
  const double w = rt::RoundHalfEven(selected);
  // A season week held in the spare week after the loaded weeks is a loaded week.
  if (w < 0 || w > session.Arrays.WeeksLoaded) return -1;
  return IsLoadedWeek(session.Arrays, static_cast<int>(w)) ? static_cast<int>(w) : -1;
}

bool ArraysHoldLoadedWeeks(const SeasonArrays& arrays) {
  const size_t weeks = static_cast<size_t>(arrays.WeeksLoaded) + 1;
  return arrays.WeeksLoaded >= 0 && arrays.GameData.size() >= weeks * kWeekSize &&
         arrays.GameLines.size() >= weeks * kLinesPerWeek;
}

}  // namespace tavex
