#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "season/game_record.h"

namespace tavex {

// Layout of the season arrays: 15 game slots of 28 values a week in GameData,
// 2 line values a slot in GameLines.
inline constexpr int kSlotsPerWeek = 15;
inline constexpr int kSlotSize = 28;
inline constexpr int kWeekSize = kSlotsPerWeek * kSlotSize;  // 420
inline constexpr int kLinesPerWeek = 30;
inline constexpr int kWeeksPerSeason = 21;
static_assert(kWeekSize == 420);

// Offsets of the values within a game slot of GameData.
enum SlotValue : int {
  SlotWeek = 0,
  SlotAwayTeam = 1,
  SlotHomeTeam = 2,
  SlotAwayScore = 3,
  SlotHomeScore = 4,
  SlotHomeTop = 5,
  SlotAwayTop = 6,
  SlotHomeRushYards = 7,
  SlotHomePassYards = 8,
  SlotHomeRushAtt = 9,
  SlotHomePassAtt = 10,
  SlotHomePassComp = 11,
  SlotHomeInt = 12,
  SlotHomeFumbles = 13,
  SlotHomeSacks = 14,
  SlotAwayRushYards = 15,
  SlotAwayPassYards = 16,
  SlotAwayRushAtt = 17,
  SlotAwayPassAtt = 18,
  SlotAwayPassComp = 19,
  SlotAwayInt = 20,
  SlotAwayFumbles = 21,
  SlotAwaySacks = 22,
  SlotInjuries = 23,
  SlotWeather = 24,
  SlotPsychological = 25,
  SlotSituation = 26,
  SlotSurface = 27,
};

// Every loaded game in memory. GameData holds 28 16-bit values per game slot,
// 420 per week of the week axis plus one spare week; GameLines the spread and
// total of each slot as Singles. The week axis is WeekLabels ("Wk 1 of 2001"),
// oldest season first: the lines of the main window's week box.
struct SeasonArrays {
  int16_t CurrentYear = 0;              // the season selected in the year box
  int16_t WeeksLoaded = 0;              // loaded seasons x 21
  std::vector<int16_t> GameData;        // 0 .. WeeksLoaded x 420 + 419
  std::vector<float> GameLines;         // 0 .. WeeksLoaded x 30 + 393
  std::vector<int16_t> YearFirstWeek;   // week index of season CurrentYear - i; newest first
  std::vector<std::string> WeekLabels;  // the week axis

  // Start of game slot g of week w in GameData, and of its line in GameLines.
  static constexpr int SlotIndex(int w, int g) { return w * kWeekSize + g * kSlotSize; }
  static constexpr int LineIndex(int w, int g) { return w * kLinesPerWeek + g * 2; }
};

// The season index i (0 = the selected year) of week index w: 0 when
// YearFirstWeek(0) <= w, else the smallest i >= 1 with YearFirstWeek(i) <= w
// (the last element when none is).
int SeasonIndexOfWeek(const SeasonArrays& arrays, int w);

// YearFirstWeek of the season of week index w.
int16_t SeasonFirstWeek(const SeasonArrays& arrays, int w);

// The year of the season of week index w.
int SeasonYearOfWeek(const SeasonArrays& arrays, int w);

// Whether week index w is a loaded week: a line of the week box whose slots
// and lines are in the arrays. The spare week after the last 21 counts when a
// season holds a week there.
bool IsLoadedWeek(const SeasonArrays& arrays, int w);

// The week box label of a week: "Wk 3 of 2001".
std::string WeekLabel(int week, int year);

// The week index of week `week` of season `year` on the week axis (the line
// "Wk <week> of <year>" of the week box); -1 when that week is not loaded.
int WeekIndexOf(const SeasonArrays& arrays, int year, int week);

// Writes a game into the 28 values of a game slot as a load fills them:
// scores -1 and -1 for an unplayed game, times of possession in seconds,
// fumbles lost as the fumbles.
void WriteSlotValues(int16_t* slot, const GameRecord& record);

// Fills game slot g of week w (GameData and GameLines) as a load does;
// nothing when the slot is not in the arrays.
void FillGameSlot(SeasonArrays& arrays, int w, int g, const GameRecord& record);

// Sizes the arrays for `seasons` loaded seasons, all zero, and clears the week axis.
void ResetSeasonArrays(SeasonArrays& arrays, int seasons);

}  // namespace tavex
