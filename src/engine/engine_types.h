#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/numbers.h"
#include "season/season_arrays.h"

namespace tavex {

// WorkTable, the averages cache: 16 Singles per game slot (column 0 unused),
// 240 per week, indexed week x 240 + slot x 16 + column (week 0-based).
inline constexpr int kWorkColumns = 16;
inline constexpr int kWorkWeek = kSlotsPerWeek * kWorkColumns;
static_assert(kWorkWeek == 240);

// A whole number of a value, halves to even, as a 16-bit value; 0 for a value
// that is no number or does not fit, as the engine raises no errors.
inline int16_t ToInt16(double value) {
  const double rounded = rt::RoundHalfEven(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return 0;
  return static_cast<int16_t>(rounded);
}

// A formula's record in ArrBest / ArrWorst: 0-8 the weights in FormulaParams
// positions (3-6 whole numbers, 8 rounded to one decimal), 9 wins, 10 losses,
// 11 ties, 12 win percentage x 100, 13 units, 14 rolling average, 15 unused.
using FormulaRecord = std::array<float, 16>;

// Save criteria (FormulaCriteria layout): 0-1 unit range, 2-3 win-percentage
// range in percent, 4 minimum decided games.
using SaveCriteria = std::array<float, 5>;

// A team's 21 totals and 34 averages over its recent games (rolling averages).
using StatTotals = std::array<float, 21>;
using StatAverages = std::array<float, 34>;

// Power ratings by team number 1-31 and column 1-6 (OPR, DPR, TPR, OSS, DSS,
// TSS); index 0 of both is unused.
using PowerRatingTable = std::array<std::array<float, 7>, 32>;
// Weekly offensive or defensive performance by week of season 0-22 and team 0-32.
using WeeklyPowerTable = std::array<std::array<float, 33>, 23>;
// Opponent's team number by week of season 0-44 and team 0-32.
using OpponentTable = std::array<std::array<int16_t, 33>, 45>;

// One game slot's results row of the Weekly event. A value never written is
// empty (the row stays Empty).
struct WeeklyRow {
  std::optional<int16_t> Pick;        // sides: team picked, -1 none; totals: 101 over, 100 under, 0
  std::optional<std::string> Result;  // "Win", "Loss", "Tie" or "" (not graded)
  std::optional<float> HomeScore;     // predicted home score
  std::optional<float> AwayScore;     // predicted away score
};
// Rows by game slot 0-15 (slot 15 is never written).
using WeeklyTable = std::array<WeeklyRow, 16>;

// The weights of the formula under test (the driver's working values).
struct FormulaValues {
  float HomeFieldAdv = 0;
  float MinPointDiff = 0;
  float MaxPointDiff = 0;
  int16_t OffensePct = 0;
  int16_t DefensePct = 0;
  int16_t PassingPct = 0;
  int16_t RushingPct = 0;
  float TurnoverValue = 0;
  float Multiplier = 0;
};

}  // namespace tavex
