/*
 * Maps week indices to seasons and labels, and stores games in the flat arrays that hold the
 * loaded seasons. ResetSeasonArrays has to size the arrays before FillGameSlot can store anything,
 * because a slot outside them is silently skipped. The lookups rely on YearFirstWeek running from
 * the newest season to the oldest, while the week axis runs the other way.
 */
#include "season/season_arrays.h"

namespace tavex {

int SeasonIndexOfWeek(const SeasonArrays& arrays, int w) {
  const auto& first = arrays.YearFirstWeek;
  if (first.empty()) return 0;
  if (first[0] <= w) return 0;
  // The first match wins because start weeks fall as i grows. With starts 21 and 0, week index 30
  // gives season 0 and week index 5 gives season 1.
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

bool IsLoadedWeek(const SeasonArrays& arrays, int w) {
  // The start of week w + 1 is the end of week w, so <= accepts a week that exactly fills the
  // arrays.
  return w >= 0 && static_cast<size_t>(w) < arrays.WeekLabels.size() &&
         !arrays.YearFirstWeek.empty() &&
         static_cast<size_t>(SeasonArrays::SlotIndex(w + 1, 0)) <= arrays.GameData.size() &&
         static_cast<size_t>(SeasonArrays::LineIndex(w + 1, 0)) <= arrays.GameLines.size();
}

std::string WeekLabel(int week, int year) {
  return "Wk " + std::to_string(week) + " of " + std::to_string(year);
}

int WeekIndexOf(const SeasonArrays& arrays, int year, int week) {
  // The label text is the lookup key, so changing the format in WeekLabel changes what is found
  // here.
  const std::string label = WeekLabel(week, year);
  for (size_t w = 0; w < arrays.WeekLabels.size(); ++w)
    if (arrays.WeekLabels[w] == label) return static_cast<int>(w);
  return -1;
}

// The caller must supply room for kSlotSize values; all of them are overwritten, so nothing of an
// earlier game remains.
void WriteSlotValues(int16_t* slot, const GameRecord& r) {
  slot[SlotWeek] = r.Week;
  slot[SlotAwayTeam] = r.AwayTeam;
  slot[SlotHomeTeam] = r.HomeTeam;
  // -1 keeps an unplayed game apart from a team held to zero: 17 to 0 is stored as 17 and 0.
  slot[SlotAwayScore] = IsPlayed(r) ? r.AwayScore : int16_t{-1};
  slot[SlotHomeScore] = IsPlayed(r) ? r.HomeScore : int16_t{-1};
  // 31 minutes 25 seconds becomes 1885. Even two byte fields of 255 give 15555, which fits 16
  // bits.
  slot[SlotHomeTop] = static_cast<int16_t>(r.HomeTopMin * 60 + r.HomeTopSec);
  slot[SlotAwayTop] = static_cast<int16_t>(r.AwayTopMin * 60 + r.AwayTopSec);
  slot[SlotHomeRushYards] = r.HomeRushYards;
  slot[SlotHomePassYards] = r.HomePassYards;
  slot[SlotHomeRushAtt] = r.HomeRushAtt;
  slot[SlotHomePassAtt] = r.HomePassAtt;
  slot[SlotHomePassComp] = r.HomePassComp;
  slot[SlotHomeInt] = r.HomeInt;
  slot[SlotHomeFumbles] = r.HomeFumblesLost;
  slot[SlotHomeSacks] = r.HomeSacks;
  slot[SlotAwayRushYards] = r.AwayRushYards;
  slot[SlotAwayPassYards] = r.AwayPassYards;
  slot[SlotAwayRushAtt] = r.AwayRushAtt;
  slot[SlotAwayPassAtt] = r.AwayPassAtt;
  slot[SlotAwayPassComp] = r.AwayPassComp;
  slot[SlotAwayInt] = r.AwayInt;
  slot[SlotAwayFumbles] = r.AwayFumblesLost;
  slot[SlotAwaySacks] = r.AwaySacks;
  slot[SlotInjuries] = r.Injuries;
  slot[SlotWeather] = r.Weather;
  slot[SlotPsychological] = r.Psychological;
  slot[SlotSituation] = r.Situation;
  slot[SlotSurface] = r.Surface;
}

void FillGameSlot(SeasonArrays& arrays, int w, int g, const GameRecord& r) {
  // The test on g matters on its own: slot 15 of one week has the same index as slot 0 of the
  // next.
  if (w < 0 || g < 0 || g >= kSlotsPerWeek ||
      SeasonArrays::SlotIndex(w, g) + kSlotSize > static_cast<int64_t>(arrays.GameData.size()) ||
      SeasonArrays::LineIndex(w, g) + 2 > static_cast<int64_t>(arrays.GameLines.size()))
    return;
  WriteSlotValues(arrays.GameData.data() + SeasonArrays::SlotIndex(w, g), r);
  arrays.GameLines[SeasonArrays::LineIndex(w, g)] = CurrencyToSingle(r.Spread);
  arrays.GameLines[SeasonArrays::LineIndex(w, g) + 1] = CurrencyToSingle(r.Total);
}

void ResetSeasonArrays(SeasonArrays& arrays, int seasons) {
  arrays.WeeksLoaded = static_cast<int16_t>(seasons * kWeeksPerSeason);
  // Two seasons give 42 weeks and 43 * 420 = 18060 values. assign also discards the old contents.
  // CurrentYear and YearFirstWeek are left for the caller to set.
  arrays.GameData.assign(static_cast<size_t>(arrays.WeeksLoaded) * kWeekSize + kWeekSize, 0);
  arrays.GameLines.assign(static_cast<size_t>(arrays.WeeksLoaded) * kLinesPerWeek + 394, 0.0f);
  arrays.WeekLabels.clear();
}

}  // namespace tavex
