/*
 * Carries a formula between its element array and the values of the editor's controls. Typed
 * weights go through ReadTypedNumber with one shared box description, so reading, refusing and
 * updating a partner box agree on what a number is. Copying into the current formula skips refused
 * boxes one by one, while a save takes weights that ReadValueBoxes has already accepted as a
 * whole. Loading runs the other way and leaves a control alone when its element does not fit it.
 */
#include "formula/formula_settings.h"

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace tavex {

namespace {

// The rolling average of the editor: the number that starts the list's text
// (" 6 Weeks" gives 6), 0 with "Season To Date" or an empty text.
float RollingAverageOf(const FormulaEditorControls& editor) {
  // Any non-zero state, grey included, counts as season to date and overrides the list's text.
  if (editor.STD != 0) return 0;
  return rt::LocaleValSingle(editor.Combo1, '.').value_or(0.0f);
}

// The option boxes and the elements they hold.
struct OptionBox {
  int FormulaEditorControls::*box;
  int element;
};
// One table serves both GetFormulaSettings and FormulaToSave, so an option added here reaches the
// two alike; LoadFormulaControls has its own list.
constexpr OptionBox kOptionBoxes[] = {
    {&FormulaEditorControls::DHL, fpDiscardHighLow},
    {&FormulaEditorControls::SHA, fpSeparateHomeAway},
    {&FormulaEditorControls::STD, fpSeasonToDate},
    {&FormulaEditorControls::ChkNoLine, fpNoLine},
    {&FormulaEditorControls::ChkPowerRating, fpPowerRatings},
    {&FormulaEditorControls::chkHome, fpHomeOnly},
    {&FormulaEditorControls::chkAway, fpAwayOnly},
    {&FormulaEditorControls::chkFav, fpFavoritesOnly},
    {&FormulaEditorControls::chkDog, fpUnderdogsOnly},
    {&FormulaEditorControls::chkOver, fpOversOnly},
    {&FormulaEditorControls::chkUnder, fpUndersOnly},
};

}  // namespace

// The index is not checked here, so callers must keep `box` within 0 to 8.
NumberBox EditorValueBox(int box) {
  return {kValueBoxNames[static_cast<size_t>(box)], false, {}, {}, {}, true};
}

ValueBoxesRead ReadValueBoxes(const std::array<std::string, 9>& txtFla, char decimal_separator) {
  ValueBoxesRead read;
  for (int i = 0; i < 9; ++i) {
    const TypedNumber typed = ReadTypedNumber(txtFla[i], EditorValueBox(i), decimal_separator);
    // The weights read so far are dropped and come back as zeros, so a caller must look at
    // `refusal` before using them.
    if (!typed.taken()) return {{}, typed.refusal, i};
    read.weights[i] = static_cast<float>(typed.value);
  }
  return read;
}

std::string ValueBoxRefusal(int box, const std::string& text, char decimal_separator) {
  // An index outside the nine boxes gives the same empty text as an accepted number.
  if (box < 0 || box >= 9) return "";
  return ReadTypedNumber(text, EditorValueBox(box), decimal_separator).refusal;
}

std::vector<std::string> RollingAverageItems(int week_count) {
  std::vector<std::string> items;
  // Three weeks give " 1 Weeks" and " 2 Weeks"; one week or none gives an empty list.
  for (int n = 1; n <= week_count - 1; ++n)
    items.push_back(rt::Str(n) + " Weeks");
  return items;
}

void GetFormulaSettings(const FormulaEditorControls& editor, int week_position,
                        char decimal_separator, FormulaArray& FormulaParams) {
  // 1. The nine weights; a box that is not a number keeps its element.
  ApplyEditorWeights(editor.txtFla, decimal_separator, FormulaParams);
  // 2-7. The option boxes.
  for (const OptionBox& option : kOptionBoxes)
    FormulaParams[option.element] = static_cast<float>(editor.*option.box);
  // 8. The rolling average, 0 for the season to date.
  FormulaParams[fpRollingAverage] = RollingAverageOf(editor);
  // 9. The selected week.
  FormulaParams[fpCurrentWeek] = static_cast<float>(week_position + 1);
}

FormulaArray FormulaToSave(const FormulaEditorControls& editor, const std::array<float, 9>& weights,
                           const FormulaArray& FormulaParams) {
  // Starting from a copy leaves the current formula untouched and carries over elements 13 to 15,
  // which are not set below.
  FormulaArray formula = FormulaParams;
  for (int i = 0; i < 9; ++i)
    formula[i] = weights[i];
  for (const OptionBox& option : kOptionBoxes)
    formula[option.element] = static_cast<float>(editor.*option.box);
  formula[fpRollingAverage] = RollingAverageOf(editor);
  return formula;
}

void LoadFormulaControls(const FormulaArray& formula, char decimal_separator,
                         const std::vector<std::string>& rolling_items,
                         FormulaEditorControls& editor) {
  // 1. The value boxes.
  for (int i = 0; i < 9; ++i)
    editor.txtFla[i] = rt::LocaleTextSingle(formula[i], decimal_separator);

  // 2. The option boxes, in the order the editor sets them; ticking one box
  //    of a pair clears the other.
  struct Box {
    int FormulaEditorControls::*box;
    int element;
    int FormulaEditorControls::*partner;
  };
  // "Season To Date" is absent because a formula file does not store element 12; step 3 derives it
  // from the rolling average. The order matters within a pair: if both elements are 1, the later
  // box clears the earlier, so home and away both set end as away only.
  const Box boxes[] = {
      {&FormulaEditorControls::ChkNoLine, fpNoLine, nullptr},
      {&FormulaEditorControls::DHL, fpDiscardHighLow, nullptr},
      {&FormulaEditorControls::SHA, fpSeparateHomeAway, nullptr},
      {&FormulaEditorControls::ChkPowerRating, fpPowerRatings, nullptr},
      {&FormulaEditorControls::chkHome, fpHomeOnly, &FormulaEditorControls::chkAway},
      {&FormulaEditorControls::chkAway, fpAwayOnly, &FormulaEditorControls::chkHome},
      {&FormulaEditorControls::chkFav, fpFavoritesOnly, &FormulaEditorControls::chkDog},
      {&FormulaEditorControls::chkDog, fpUnderdogsOnly, &FormulaEditorControls::chkFav},
      {&FormulaEditorControls::chkOver, fpOversOnly, &FormulaEditorControls::chkUnder},
      {&FormulaEditorControls::chkUnder, fpUndersOnly, &FormulaEditorControls::chkOver},
  };
  for (const Box& b : boxes) {
    int value = 0;
    try {
      value = rt::CInt(formula[b.element]);
    } catch (const RunTimeError&) {
      // A value too large to convert leaves its box as it was, and the remaining boxes are still
      // loaded.
      continue;
    }
    if (value < 0 || value > 2) continue;
    editor.*b.box = value;
    // Only a tick clears the partner; 0 and grey leave it alone.
    if (value == 1 && b.partner) editor.*b.partner = 0;
  }

  // 3. The rolling average or the season to date.
  if (formula[fpRollingAverage] > 0) {
    // Item k stands for k + 1 games, so 6 selects item 5, " 6 Weeks". A value such as 0.4 rounds
    // to item -1 and changes nothing. The range is tested on the double, before the cast to an
    // index that could not hold a negative or huge value.
    const double item = rt::RoundHalfEven(formula[fpRollingAverage] - 1.0);
    if (item >= 0 && item < static_cast<double>(rolling_items.size())) {
      editor.Combo1 = rolling_items[static_cast<size_t>(item)];
      editor.STD = 0;
    }
  } else {
    editor.STD = 1;
    editor.Combo1.clear();
  }
}

void LeaveValueBox(int box, char decimal_separator, FormulaEditorControls& editor) {
  // Box numbers equal element numbers for the nine weights, so the element names serve as box
  // indexes here.
  int partner = -1;
  if (box == fpOffensePct) partner = fpDefensePct;
  if (box == fpDefensePct) partner = fpOffensePct;
  if (box == fpPassingPct) partner = fpRushingPct;
  if (box == fpRushingPct) partner = fpPassingPct;
  if (partner < 0) return;
  const TypedNumber typed =
      ReadTypedNumber(editor.txtFla[box], EditorValueBox(box), decimal_separator);
  if (!typed.taken()) return;
  // With "55" in the offense box the defense box becomes "45". No range is applied, so "120" gives
  // "-20".
  editor.txtFla[partner] = rt::LocaleText(100.0 - typed.value, decimal_separator);
}

void ApplyEditorWeights(const std::array<std::string, 9>& txtFla, char decimal_separator,
                        FormulaArray& FormulaParams) {
  // Each box stands alone: a refusal in box 3 still lets boxes 4 to 8 through, unlike
  // ReadValueBoxes, which stops at the first.
  for (int i = 0; i < 9; ++i)
    if (const TypedNumber typed = ReadTypedNumber(txtFla[i], EditorValueBox(i), decimal_separator);
        typed.taken())
      FormulaParams[i] = static_cast<float>(typed.value);
}

}  // namespace tavex
