/*
 * Converts engine records into the texts of the result boxes, and those texts back into a formula
 * that can be saved. Both directions use kBoxElement, because boxes and record elements are
 * ordered differently: box 2 shows element 0, and boxes 5 and 6 show elements 6 and 5. The
 * remaining functions choose what the summary and progress displays say, and nothing here keeps
 * state between calls.
 */
#include "formulas/test_results.h"

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/typed_number.h"

namespace tavex {

namespace {

// The record element each box shows (boxes 9 to 11 are composed).
constexpr std::array<int, 13> kBoxElement = {1, 2, 0, 3, 4, 6, 5, 7, 8, -1, -1, -1, 14};

}  // namespace

ResultBoxes ResultBoxTexts(const FormulaRecord& r, char decimal_separator) {
  ResultBoxes boxes;
  for (int box = 0; box < 13; ++box)
    if (kBoxElement[box] >= 0)
      boxes[box] = rt::LocaleTextSingle(r[kBoxElement[box]], decimal_separator);
  // The loop skipped boxes 9 to 11, marked -1, since they are composed here: counts of 70, 29 and
  // 1 give "70-29-1".
  boxes[9] = rt::CStrSingle(r[9]) + "-" + rt::CStrSingle(r[10]) + "-" + rt::CStrSingle(r[11]);
  boxes[10] = rt::WithSeparator(rt::Format(r[12], "0.0"), decimal_separator) + "%";
  boxes[11] = rt::WithSeparator(rt::Format(r[13], "0.0"), decimal_separator);
  return boxes;
}

std::array<std::string, 3> CurrentBestTexts(const ResultBoxes& best, const ResultBoxes& worst) {
  // This compares texts, so the "None" of NoResultBoxes does not switch to the worst formula; such
  // a run takes its summary from NoResultSummary.
  const ResultBoxes& shown = best[9] == "0-0-0" ? worst : best;
  return {shown[9], shown[10], shown[11] + " units"};
}

NoResult NoResultOf(int64_t formulas_graded) {
  if (formulas_graded == 0) return {"none graded", "No formula was graded."};
  return {"too few games", "No formula had the decided games to be ranked."};
}

ResultBoxes NoResultBoxes() {
  ResultBoxes boxes{};
  boxes[9] = "None";
  return boxes;
}

std::array<std::string, 3> NoResultSummary(const NoResult& why) {
  return {"None", "", why.reason};
}

TestProgressBar TestProgressOf(const std::string& PercentDone, bool stop_requested,
                               bool power_ratings, char decimal_separator) {
  TestProgressBar bar;
  if (stop_requested) {
    bar.caption = "Please wait while I stop the test";
    return bar;
  }
  std::string percent = PercentDone;
  // The share arrives with a period whatever the locale. The caption keeps its decimals while the
  // bar rounds half to even: 44.5 shows "44.5%" and sets 44.
  double value = rt::LocaleVal(percent, '.');
  if (value > 100) {
    percent = "100";
    value = 100;
  }
  bar.value = static_cast<int>(rt::RoundHalfEven(value));
  bar.value_changed = true;
  bar.caption =
      rt::WithSeparator(percent, decimal_separator) +
      (power_ratings ? "% Complete. Please be patient with power ratings on" : "% Complete");
  return bar;
}

std::string FormulaFromResultBoxes(const ResultBoxes& boxes, const std::string& which,
                                   int editor_season_to_date, const TestControls& controls,
                                   char decimal_separator, FormulaArray& FormulaParams) {
  // Work happens on a copy, so a refusal halfway leaves FormulaParams untouched.
  FormulaArray f = FormulaParams;
  // The rolling average comes first, so its refusal is reported before that of a weight. Its
  // target is fpRollingAverage, not the record's element 14, hence the special case below.
  for (int box : {12, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
    const NumberBox number{
        which + " " + kResultBoxTags[static_cast<size_t>(box)], box == 12, {}, {}, 0.0, true};
    const TypedNumber typed =
        ReadTypedNumber(boxes[static_cast<size_t>(box)], number, decimal_separator);
    if (!typed.taken()) return typed.refusal;
    f[box == 12 ? fpRollingAverage : kBoxElement[static_cast<size_t>(box)]] =
        static_cast<float>(typed.value);
  }
  f[fpSeasonToDate] = static_cast<float>(editor_season_to_date);
  f[fpDiscardHighLow] = static_cast<float>(controls.chkDiscardHighLow);
  f[fpPowerRatings] = static_cast<float>(controls.chkUsePowerRatings);
  f[fpSeparateHomeAway] = static_cast<float>(controls.chkSeparateHomeAway);
  f[fpNoLine] = static_cast<float>(controls.chkDonTUseLine);
  FormulaParams = f;
  return "";
}

}  // namespace tavex
