#pragma once

#include <array>
#include <string>
#include <vector>

#include "formula/current_formula.h"
#include "platform/typed_number.h"

namespace tavex {

// The values of the formula editor's controls. Check boxes hold 0 (clear),
// 1 (ticked) or 2 (grey); `Combo1` is the rolling-average list's text
// (" 6 Weeks", empty with no selection).
struct FormulaEditorControls {
  std::array<std::string, 9> txtFla;  // value box i holds formula element i
  int DHL = 0;                        // "Discard High / Low"
  int SHA = 0;                        // "Separate Home / Away"
  int STD = 0;                        // "Season To Date"
  int ChkNoLine = 0;                  // "Don't use Line"
  int ChkPowerRating = 0;             // "Use Power Rating"
  int chkHome = 0, chkAway = 0, chkFav = 0, chkDog = 0, chkOver = 0, chkUnder = 0;
  std::string Combo1;
};

// The value boxes' captions, box i holding formula element i; messages name
// the boxes by them.
inline constexpr std::array<const char*, 9> kValueBoxNames = {
    "H.F.A.",    "Min. Diff.", "Max. Diff.", "Offense %", "Defense %",
    "Passing %", "Rushing %",  "Turnovers",  "Multiplier"};

// Value box `box` as ReadTypedNumber reads it, named by its caption: any
// number a Single holds; an empty box is none.
NumberBox EditorValueBox(int box);

// The nine value boxes as ReadTypedNumber reads them: a number each, kept as
// a Single, or the refusal of the first box that holds none (an empty box,
// "2.5" under a decimal comma, "abc"), naming it, with its index in `box`.
struct ValueBoxesRead {
  std::array<float, 9> weights{};
  std::string refusal;  // empty when every box was read
  int box = -1;
};
ValueBoxesRead ReadValueBoxes(const std::array<std::string, 9>& txtFla, char decimal_separator);

// Value box `box` alone, as ReadValueBoxes reads it: its refusal, empty when
// it holds a number.
std::string ValueBoxRefusal(int box, const std::string& text, char decimal_separator);

// The rolling-average list for a week box of `week_count` weeks: " 1 Weeks"
// up to (week_count - 1) " Weeks"; item k stands for k + 1 games.
std::vector<std::string> RollingAverageItems(int week_count);

// Copies the editor into the current formula, in this order: elements 0 to 8
// from the value boxes read as ReadValueBoxes reads them (a box it refuses
// leaves its element), 11, 10, 12, 17, 16, 18 to 23 from the check boxes,
// 9 from the rolling-average text (0 with "Season To Date"), and 13 = the
// main window's selected week position + 1.
void GetFormulaSettings(const FormulaEditorControls& editor, int week_position,
                        char decimal_separator, FormulaArray& FormulaParams);

// The formula the editor's Save writes, starting from the current formula:
// elements 0 to 8 the value boxes' `weights` (ReadValueBoxes), 9 the rolling
// average as GetFormulaSettings takes it, 12 "Season To Date", and the
// options from their boxes.
FormulaArray FormulaToSave(const FormulaEditorControls& editor, const std::array<float, 9>& weights,
                           const FormulaArray& FormulaParams);

// Shows a loaded formula in the editor's controls: the value boxes in the
// locale's form; each option box from its element rounded, when that is 0, 1
// or 2 (else the box keeps its value), ticking a box of a "Predict Only" pair
// clearing its partner; a positive rolling average selects its item among
// `rolling_items` and clears "Season To Date" (beyond the list nothing
// changes); otherwise "Season To Date" is ticked and the list cleared.
void LoadFormulaControls(const FormulaArray& formula, char decimal_separator,
                         const std::vector<std::string>& rolling_items,
                         FormulaEditorControls& editor);

// Leaving value box `box`: box 3 sets box 4 to 100 - box 3 and back, box 5
// and box 6 likewise (read as ReadValueBoxes reads them, written in the
// locale's form); a box it refuses, and every other box, changes nothing.
void LeaveValueBox(int box, char decimal_separator, FormulaEditorControls& editor);

// Puts the editor's weights into the current formula (after a test, and
// for GetFormulaSettings): elements 0 to 8 from the value boxes that
// ReadValueBoxes takes; a box it refuses leaves its element.
void ApplyEditorWeights(const std::array<std::string, 9>& txtFla, char decimal_separator,
                        FormulaArray& FormulaParams);

}  // namespace tavex
