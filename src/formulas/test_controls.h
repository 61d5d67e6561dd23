#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/engine_types.h"
#include "formula/current_formula.h"
#include "season/season_arrays.h"

namespace tavex {

// The values of the Test Formula window's controls that shape a test, with
// the window's state after its load as defaults. Check boxes hold 0 or 1;
// lists hold their selected position (-1: none); the limit lists hold the
// items "1" to "21"; the team boxes hold their text ("None" for no team).
struct TestControls {
  std::array<std::string, 2> txtrola{"2", "10"};  // rolling average, low and high
  std::array<std::string, 10> Text1{};            // range rows 1 to 9, low ends
  std::array<std::string, 10> Text2{};            // range rows 1 to 9, high ends
  int chkUsePowerRatings = 0;
  int chkDonTUseLine = 0;
  int chkSeparateHomeAway = 0;
  int chkDiscardHighLow = 0;
  int chkHome = 0, chkAway = 0;
  int chkFav = 0, chkDog = 0;  // favourites / underdogs, overs / unders for totals
  int chkFast = 0;             // "Show Weekly Breakdown"
  int chkLinear = 0;           // "Quick Mode"
  int chkLimitWeek = 0;
  int cboLimitStart = 0, cboLimitEnd = 20;
  int chkSingle = 0;
  std::string Combo1 = "None", Combo2 = "None";  // home and away team
  int ChkSaveFormulas = 0;
  std::string txtUnitLower = "0", txtUnitUpper = "100";
  std::string txtPercentLower = "0", txtPercentUpper = "100";
  bool SortByW = false;  // rank on "Win %"; false ranks on "Unit Win"
  int CboStartWeek = -1, CboEndWeek = -1;
  std::string txtMin = "0";
  int cmdOU = 0;        // 1 tests totals
  int cmdOtherFac = 0;  // 1 adds the other factors
  friend bool operator==(const TestControls&, const TestControls&) = default;
};

// The range rows: row i holds formula element kRangeRowElement[i] (row 0 unused).
inline constexpr std::array<int, 10> kRangeRowElement = {
    -1,           fpMinPointDiff, fpMaxPointDiff, fpHomeFieldAdv,  fpOffensePct,
    fpDefensePct, fpRushingPct,   fpPassingPct,   fpTurnoverValue, fpMultiplier};

// The run arguments of TestFormulas besides the arrays.
struct TestRunFlags {
  bool SortByWin = false;
  uint8_t HomeTeam = 0;
  uint8_t AwayTeam = 0;
  bool LogtoDisk = false;
  bool WeeklyDisplay = false;
  bool QuickMode = false;
};

// Collects the controls into a test run: FormulaParams gets the low ends
// (0-9), the week range start (13), the options (10, 11, 14-23, with 18 and
// 19 carrying 10 x the lower and upper limit week when weeks are limited);
// m_UpperRange the high ends (0-9) and the last week (13); FormulaCriteria 0-3
// only when formulas are saved, 4 always. Boxes are read by ReadTypedNumber
// as Singles (an empty box is 0, the rolling averages whole numbers); a team
// box that names no team of the start week's season is no filter. Other
// elements keep their values. Returns the refusal of the first box that
// holds no such number ("Turnover Value (to) must be a number typed with the
// decimal separator \",\", not \"1.2\"."): then nothing is written, so that
// no test runs on a number other than a box shows.
std::string MapTestControls(const TestControls& controls, char decimal_separator,
                            const SeasonArrays& arrays, CurrentFormula& formula,
                            FormulaArray& m_UpperRange, TestRunFlags& flags);

// The range boxes of a formula (the window's load and refresh): both
// rolling-average boxes element 9; both ends of each row its element, with
// defence 100 - offence and passing 100 - rushing; in the locale's form.
void SetRangeBoxes(const FormulaArray& formula, char decimal_separator, TestControls& controls);

// The "Home", "Away", favourite and underdog boxes of a formula: elements 18
// to 21 for sides (a flag carrying a limit week gives its flag: 51 gives 1),
// 0, 0, 22, 23 for totals. A value that is no 0 or 1 gives 0.
std::array<int, 4> SituationBoxes(const FormulaArray& formula, bool totals);

// The default week range of the window: from the first week of the season of
// the selected week to the selected week (`week` = formula element 13).
std::pair<int, int> DefaultWeekRange(const SeasonArrays& arrays, float week);

// Leaving a range box of row 4 or 6 (`low`: the low end): a low end above 100
// or below 0 becomes "50"; then the partner row (5 or 7) of the same end gets
// 100 minus the box's number (an empty box is 0). A box ReadTypedNumber
// refuses, and every other row, changes nothing.
void LeaveRangeRow(int row, bool low, char decimal_separator, TestControls& controls);

// The low ends of the nine ranges into FormulaParams 0-8 (after a printed
// result), each text read by ReadTypedNumber. Returns "Type mismatch", with
// nothing written, when it refuses a text (an empty one too).
std::string ApplyLowRanges(const TestControls& controls, char decimal_separator,
                           FormulaArray& FormulaParams);

}  // namespace tavex
