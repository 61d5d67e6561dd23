#include "season/season_arrays.h"

namespace tavex {

int SeasonIndexOfWeek(const SeasonArrays& arrays, int w) {
  const auto& first = arrays.YearFirstWeek;
  if (first.empty()) return 0;
  if (first[0] <= w) return 0;
  for (size_t i = 1; i < first.size(); ++i)
    if (first[i] <= w) return static_cast<int>(i);
  return static_cast<int>(first.size()) - 1;
}

int16_t SeasonFirstWeek(const SeasonArrays& arrays, int w) {
  if (arrays.YearFirstWeek.empty()) return 0;
  return arrays.YearFirstWeek[SeasonIndexOfWeek(arrays, w)];
}

int SeasonYearOfWeek(const SeasonArrays& arrays, int w) {
  return arrays.CurrentYear - SeasonIndexOfWeek(arrays, w);
}

std::string WeekLabel(int week, int year) {
  return "Wk " + std::to_string(week) + " of " + std::to_string(year);
}

void ResetSeasonArrays(SeasonArrays& arrays, int seasons) {
  arrays.WeeksLoaded = static_cast<int16_t>(seasons * kWeeksPerSeason);
  arrays.GameData.assign(static_cast<size_t>(arrays.WeeksLoaded) * kWeekSize + kWeekSize, 0);
  arrays.GameLines.assign(static_cast<size_t>(arrays.WeeksLoaded) * kLinesPerWeek + 394, 0.0f);
  arrays.WeekLabels.clear();
}

}  // namespace tavex
