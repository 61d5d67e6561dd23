#include "formulas/test_controls.h"

#include <optional>

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/typed_number.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

// The captions of the range rows, for messages.
constexpr std::array<const char*, 10> kRowCaption = {
    "",          "Min. Point Diff.", "Max. Point Diff.", "Home Field Adv.", "% Offense",
    "% Defense", "% Rushing",        "% Passing",        "Turnover Value",  "Pred. Score Mult."};

// Reads boxes into Singles by ReadTypedNumber, remembering the refusal of
// the first box it refuses (its element is then left as it was). An empty
// box is 0; the rolling average is a whole number of games.
class BoxReader {
 public:
  explicit BoxReader(char decimal_separator) : separator_(decimal_separator) {}

  float Read(const std::string& text, const std::string& box, float previous, bool whole = false) {
    const TypedNumber typed = ReadTypedNumber(text, {box, whole, {}, {}, 0.0, true}, separator_);
    if (typed.taken()) return static_cast<float>(typed.value);
    if (refusal_.empty()) refusal_ = typed.refusal;
    return previous;
  }
  const std::string& refusal() const { return refusal_; }

 private:
  char separator_;
  std::string refusal_;
};

// The team filter of a team box: the team's index, 0 for "None" or a name
// that is no team of the season.
uint8_t TeamFilter(const std::string& name, int year) {
  const int team = TeamIndexFromNameOf(name, year);
  return team >= 1 && team <= 31 ? static_cast<uint8_t>(team) : 0;
}

// A limit list's week: its item's number ("1" to "21"), 0 with no selection.
int LimitWeek(int position) {
  return position >= 0 ? position + 1 : 0;
}

}  // namespace

std::string MapTestControls(const TestControls& c, char decimal_separator,
                            const SeasonArrays& arrays, CurrentFormula& formula,
                            FormulaArray& m_UpperRange, TestRunFlags& flags) {
  FormulaArray from = formula.FormulaParams;
  FormulaArray to = m_UpperRange;
  SaveCriteria criteria = formula.FormulaCriteria;
  BoxReader box(decimal_separator);

  // 1. The week range on the week axis.
  from[fpCurrentWeek] = static_cast<float>(c.CboStartWeek + 1);
  to[fpCurrentWeek] = static_cast<float>(c.CboEndWeek + 1);
  // 2. Other factors and sides or totals.
  from[fpOtherFactors] = static_cast<float>(c.cmdOtherFac);
  from[fpTotalsMode] = static_cast<float>(c.cmdOU);
  // 3. Low and high ends of the nine ranges and of the rolling average.
  for (int row = 1; row <= 9; ++row) {
    const std::string caption = kRowCaption[row];
    const int element = kRangeRowElement[row];
    from[element] = box.Read(c.Text1[row], caption, from[element]);
    to[element] = box.Read(c.Text2[row], caption + " (to)", to[element]);
  }
  from[fpRollingAverage] = box.Read(c.txtrola[0], "Rolling Average", from[fpRollingAverage], true);
  to[fpRollingAverage] = box.Read(c.txtrola[1], "Rolling Average (to)", to[fpRollingAverage], true);
  // 4. The team filter of a single game; in the season of the first week.
  TestRunFlags run;
  if (c.chkSingle == 1) {
    const int year = SeasonYearOfWeek(arrays, c.CboStartWeek);
    run.HomeTeam = TeamFilter(c.Combo1, year);
    run.AwayTeam = TeamFilter(c.Combo2, year);
  }
  // 5. Speed options, ranking and the save criteria.
  run.QuickMode = c.chkLinear == 1;
  run.WeeklyDisplay = c.chkFast == 1;
  run.SortByWin = c.SortByW;
  run.LogtoDisk = c.ChkSaveFormulas == 1;
  if (run.LogtoDisk) {
    criteria[0] = box.Read(c.txtUnitLower, "A Unit Win Between", criteria[0]);
    criteria[1] = box.Read(c.txtUnitUpper, "A Unit Win Between (and)", criteria[1]);
    criteria[2] = box.Read(c.txtPercentLower, "A Winning % between", criteria[2]);
    criteria[3] = box.Read(c.txtPercentUpper, "A Winning % between (and)", criteria[3]);
  }
  criteria[4] = box.Read(c.txtMin, "Minimum number of games played", criteria[4]);
  if (!box.refusal().empty()) return box.refusal();
  // 6. The formula options and the situation flags.
  from[fpDiscardHighLow] = static_cast<float>(c.chkDiscardHighLow);
  from[fpSeparateHomeAway] = static_cast<float>(c.chkSeparateHomeAway);
  from[fpPowerRatings] = static_cast<float>(c.chkUsePowerRatings);
  from[fpNoLine] = static_cast<float>(c.chkDonTUseLine);
  from[fpHomeOnly] = static_cast<float>(c.chkHome);
  from[fpAwayOnly] = static_cast<float>(c.chkAway);
  // 7. Limited weeks: 18 carries 10 x the lower week, 19 10 x the upper one.
  if (c.chkLimitWeek == 1) {
    const int s = LimitWeek(c.cboLimitStart);
    const int e = LimitWeek(c.cboLimitEnd);
    from[fpHomeOnly] += static_cast<float>(10 * std::min(s, e));
    from[fpAwayOnly] += static_cast<float>(10 * std::max(s, e));
  }
  // 8. Favourites and underdogs feed the overs and unders too.
  from[fpFavoritesOnly] = static_cast<float>(c.chkFav);
  from[fpUnderdogsOnly] = static_cast<float>(c.chkDog);
  from[fpOversOnly] = static_cast<float>(c.chkFav);
  from[fpUndersOnly] = static_cast<float>(c.chkDog);

  formula.FormulaParams = from;
  formula.FormulaCriteria = criteria;
  m_UpperRange = to;
  flags = run;
  return "";
}

void SetRangeBoxes(const FormulaArray& f, char decimal_separator, TestControls& c) {
  auto text = [&](double value) {
    return rt::LocaleTextSingle(static_cast<float>(value), decimal_separator);
  };
  c.txtrola[0] = c.txtrola[1] = text(f[fpRollingAverage]);
  for (int row = 1; row <= 9; ++row) {
    const int element = kRangeRowElement[row];
    double value = f[element];
    if (element == fpDefensePct) value = 100.0 - f[fpOffensePct];
    if (element == fpPassingPct) value = 100.0 - f[fpRushingPct];
    c.Text1[row] = c.Text2[row] = text(value);
  }
}

std::array<int, 4> SituationBoxes(const FormulaArray& f, bool totals) {
  // The flag of an element that may carry 10 x a limit week.
  auto flag = [](float value) {
    const double whole = rt::RoundHalfEven(value);
    if (!(whole >= 0 && whole < 1e9)) return 0;
    const int bit = static_cast<int>(whole) % 10;
    return bit == 1 ? 1 : 0;
  };
  if (totals) return {0, 0, flag(f[fpOversOnly]), flag(f[fpUndersOnly])};
  return {flag(f[fpHomeOnly]), flag(f[fpAwayOnly]), flag(f[fpFavoritesOnly]),
          flag(f[fpUnderdogsOnly])};
}

std::pair<int, int> DefaultWeekRange(const SeasonArrays& arrays, float week) {
  const int end = static_cast<int>(rt::RoundHalfEven(week)) - 1;
  return {SeasonFirstWeek(arrays, end), end};
}

void LeaveRangeRow(int row, bool low, char decimal_separator, TestControls& c) {
  if (row != 4 && row != 6) return;
  auto& boxes = low ? c.Text1 : c.Text2;
  // A box that holds no number (refused when the test starts) leaves its partner.
  const TypedNumber typed =
      ReadTypedNumber(boxes[row], {kRowCaption[row], false, {}, {}, 0.0}, decimal_separator);
  if (!typed.taken()) return;
  double value = typed.value;
  if (low && (value > 100 || value < 0)) {
    boxes[row] = "50";
    value = 50;
  }
  boxes[row + 1] = rt::LocaleText(100.0 - value, decimal_separator);
}

std::string ApplyLowRanges(const TestControls& c, char decimal_separator,
                           FormulaArray& FormulaParams) {
  FormulaArray f = FormulaParams;
  for (int row = 1; row <= 9; ++row) {
    const TypedNumber typed = ReadTypedNumber(
        c.Text1[row], {kRowCaption[row], false, {}, {}, {}, true}, decimal_separator);
    if (!typed.taken()) return "Type mismatch";
    f[kRangeRowElement[row]] = static_cast<float>(typed.value);
  }
  FormulaParams = f;
  return "";
}

}  // namespace tavex
