// formulas/: editing and testing formulas: the editor and Test Formula
// windows, ranges and templates, test results, the all-formula report and the
// breakdown. May include platform/, formula/, season/, components/, engine/,
// shell/ and entry/.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/engine_types.h"
#include "formula/current_formula.h"
#include "formulas/test_controls.h"

namespace tavex {

// The 13 result boxes of a best or worst formula, by box: 0 min. point diff.,
// 1 max. point diff., 2 H.F.A., 3 % offense, 4 % defense, 5 % rushing,
// 6 % passing, 7 turnovers, 8 score multiplier, 9 "W-L-T", 10 win % ("70.7%"),
// 11 unit win ("35.3"), 12 rolling average.
using ResultBoxes = std::array<std::string, 13>;

// The result boxes' captions, by box.
inline constexpr std::array<const char*, 13> kResultBoxTags = {"Min. Point Diff.",
                                                               "Max. Point Diff.",
                                                               "H.F.A.",
                                                               "% Offense",
                                                               "% Defense",
                                                               "% Rushing",
                                                               "% Passing",
                                                               "Turnovers",
                                                               "Score Multiplier",
                                                               "W-L-T",
                                                               "Win %",
                                                               "Unit Win",
                                                               "Rolling Ave."};

// The boxes of an engine record, numbers in the locale's form.
ResultBoxes ResultBoxTexts(const FormulaRecord& record, char decimal_separator);

// The three "Current Best:" boxes: the best formula's record, win % and
// units (" units" added), or the worst formula's while the best reads "0-0-0".
std::array<std::string, 3> CurrentBestTexts(const ResultBoxes& best, const ResultBoxes& worst);

// What a run that ranked no formula shows in place of its best formula: the
// summary's reason and the printed page's line, by whether it graded any
// formula (none: stopped before the first) or none had the decided games to
// be ranked.
struct NoResult {
  std::string reason;  // "none graded", "too few games"
  std::string line;
};
NoResult NoResultOf(int64_t formulas_graded);

// The result boxes of such a run: the record box reads "None", every other
// box is empty (no figure, and no worst formula).
ResultBoxes NoResultBoxes();

// Its "Current Best:" boxes: "None", nothing, the reason.
std::array<std::string, 3> NoResultSummary(const NoResult& why);

// The progress bar during an ordinary test.
struct TestProgressBar {
  std::string caption;
  int value = 0;
  bool value_changed = false;  // false keeps the bar's value
};

// The bar for a progress event: "Please wait while I stop the test" while a
// stop is pending; otherwise the share done (above 100 read as 100) and
// "% Complete", with "Please be patient with power ratings on" when the
// formula uses them. The share shows `decimal_separator` ("45,0% Complete").
TestProgressBar TestProgressOf(const std::string& PercentDone, bool stop_requested,
                               bool power_ratings, char decimal_separator = '.');

// The formula "Save Best" or "Save Worst" writes into `FormulaParams`, from
// the shown boxes and the window's formula options: the weights and the
// rolling average (a whole number) read from the boxes by ReadTypedNumber
// (an empty box is 0), 12 from the editor's "Season To Date", 10, 11, 16, 17
// from the window's option boxes; every other element keeps its value.
// Returns the refusal of the first box that holds no such number, naming it
// by `which` ("Best", "Worst") and its caption; then nothing is written.
std::string FormulaFromResultBoxes(const ResultBoxes& boxes, const std::string& which,
                                   int editor_season_to_date, const TestControls& controls,
                                   char decimal_separator, FormulaArray& FormulaParams);

}  // namespace tavex
