// formula/: the formula itself: its 24 values, its file format (*.fla) and
// the mapping between it and the formula editor's values. May include
// platform/ only: the session, the engine and every window read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavex {

// Index names of the 24 elements of a formula.
enum FormulaIndex : int {
  fpHomeFieldAdv = 0,
  fpMinPointDiff = 1,
  fpMaxPointDiff = 2,
  fpOffensePct = 3,
  fpDefensePct = 4,
  fpPassingPct = 5,
  fpRushingPct = 6,
  fpTurnoverValue = 7,
  fpMultiplier = 8,
  fpRollingAverage = 9,
  fpSeparateHomeAway = 10,
  fpDiscardHighLow = 11,
  fpSeasonToDate = 12,
  fpCurrentWeek = 13,
  fpTotalsMode = 14,
  fpOtherFactors = 15,
  fpPowerRatings = 16,
  fpNoLine = 17,
  fpHomeOnly = 18,
  fpAwayOnly = 19,
  fpFavoritesOnly = 20,
  fpUnderdogsOnly = 21,
  fpOversOnly = 22,
  fpUndersOnly = 23,
};

inline constexpr int kFormulaSize = 24;
using FormulaArray = std::array<float, kFormulaSize>;

// The current formula and its companions, shared by every window.
struct CurrentFormula {
  FormulaArray FormulaParams{};            // the current formula; [13] is the selected week
  std::array<float, 5> FormulaCriteria{};  // save criteria of a formula test
  FormulaArray FormulaParamsBackup{};      // weights and week kept by a prediction run
  int16_t StopRequested = 0;               // -1 asks a running test to stop
  std::string FormulaFile;                 // name of the current formula file
};

}  // namespace tavex
