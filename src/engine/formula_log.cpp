/*
 * Builds the texts of a formula test and chooses the name a formula is saved under. The functions
 * return strings and write no file; only NextFormulaFileNumber looks at the disk.
 * ChooseSavedFormula picks the kind, NextFormulaFileNumber the number, SavedFormulaName joins
 * them, and LogLine can take the resulting name. The log and the breakdown are fixed-width
 * columns, so each heading and its row function must keep the same widths.
 */
#include "engine/formula_log.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "platform/numbers.h"

namespace tavex {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kWebAddress = "https://tavex.example";

// Fills up with blanks but never cuts, so a longer text pushes the following columns to the right.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string Record(int wins, int losses, int ties) {
  return std::to_string(wins) + "-" + std::to_string(losses) + "-" + std::to_string(ties);
}

std::string Number(float value) {
  return rt::CStrSingle(value);
}

// Rounds to Single, so that values on a range limit compare at the same precision as the stored
// criteria.
float Single(double value) {
  return static_cast<float>(value);
}

}  // namespace

std::string LogDate(const std::tm& now) {
  char text[48];
  // tm counts months from 0 and years from 1900: month 8 of year 101 is written as 09 and 2001.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.tm_mon + 1, now.tm_mday,
                now.tm_year + 1900);
  return text;
}

std::string LogTime(const std::tm& now) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
  return text;
}

std::string LogHeader(const LogHeaderInputs& in) {
  const FormulaArray& fp = in.FormulaParams;
  std::string h;
  auto line = [&](const std::string& text) { h += text + kCrLf; };
  // 1.-4. Title.
  line(std::string(55, '='));
  line(std::string(kWebAddress) + " - The following formula list was ");
  line(std::string(19, ' ') + "started on " + LogDate(in.Now) + " at " + LogTime(in.Now));
  line(std::string(55, '='));
  // 5. Bet type and pick filters.
  if (in.From[fpTotalsMode] == 1) {
    line("These Formulas were generated for Over/Unders");
    if (fp[fpOversOnly] == 1) line("with the Overs Only checkbox selected.");
    if (fp[fpUndersOnly] == 1) line("with the Unders Only checkbox selected.");
  } else {
    line("These Formulas were generated for Sides");
    if (fp[fpHomeOnly] == 1) line("with the 'Home only' checkbox selected");
    if (fp[fpAwayOnly] == 1) line("with the 'Away only' checkbox selected");
    // Written without a line end, so the next filter continues it as "and with the 'Favorite only'
    // ...".
    if ((fp[fpHomeOnly] != 0 || fp[fpAwayOnly] != 0) &&
        (fp[fpFavoritesOnly] != 0 || fp[fpUnderdogsOnly] != 0))
      h += "and ";
    if (fp[fpFavoritesOnly] == 1) line("with the 'Favorite only' checkbox selected");
    if (fp[fpUnderdogsOnly] == 1) line("with the 'Underdog only' checkbox selected");
  }
  // 6.-9. The ranges.
  line(std::string(52, '='));
  line("Formula Ranges used were as follows:");
  // Both labels are needed; if either week lies outside the week box, the line is left out.
  if (in.FirstWeek && in.LastWeek) line("Run from " + *in.FirstWeek + " to " + *in.LastWeek);
  struct Range {
    const char* label;
    int index;
  };
  static constexpr Range kRanges[] = {
      {"Rolling Average:", fpRollingAverage}, {"Min. Point Diff.:", fpMinPointDiff},
      {"Max. Point Diff.:", fpMaxPointDiff},  {"Home Field Adv.:", fpHomeFieldAdv},
      {"% Offense:", fpOffensePct},           {"% Defense:", fpDefensePct},
      {"% Rushing:", fpRushingPct},           {"% Passing:", fpPassingPct},
      {"Turnovers:", fpTurnoverValue},        {"Multiplier:", fpMultiplier}};
  for (const Range& r : kRanges)
    line(r.label + Number(in.From[r.index]) + " - " + Number(in.To[r.index]));
  // 10.-15. Options, criteria and the column heading.
  if (in.From[fpPowerRatings] == 1) line("Power Ratings were ON");
  if (in.From[fpSeparateHomeAway] == 1) line("Separate Home/Away was ON");
  if (in.From[fpNoLine] == 1) line("No Line option was ON");
  line("");
  line("Unit win rate between " + Number(in.Criteria[0]) + " - " + Number(in.Criteria[1]));
  line("Win percentage between " + Number(in.Criteria[2]) + " - " + Number(in.Criteria[3]));
  line("");
  // The columns are 15, 10 and 10 wide, the widths LogLine pads to.
  line("Formula" + std::string(8, ' ') + "W-L-T" + std::string(5, ' ') + "Winning%" +
       std::string(2, ' ') + "Unit Win");
  return h;
}

// `win_pct` is a fraction, not a percentage. A win earns 1 unit, a loss costs 1.1 and a tie
// nothing: 30-20-1 with 0.6 gives "60.0 %" and 30 - 22 = "8.00".
std::string LogLine(const std::string& file_name, int wins, int losses, int ties, float win_pct) {
  return Padded(file_name, 15) + Padded(Record(wins, losses, ties), 10) +
         Padded(rt::Format(static_cast<double>(win_pct) * 100, "#.0") + " %", 10) +
         rt::Format(wins - 1.1 * losses, "#.00") + kCrLf;
}

std::string LogFooter(const std::tm& now) {
  return std::string(52, '=') + kCrLf + "Formula list was completed on " + LogDate(now) + " at " +
         LogTime(now) + kCrLf + std::string(52, '=') + kCrLf;
}

// Ties play no part. For 20-30 with limits of 55-100 percent and 5-100 units, betting against wins
// 60 percent and 30 - 22 = 8 units, so the result is Bad. Without a decided game the percentage is
// not a number, each comparison fails and the result is None.
SavedFormula ChooseSavedFormula(const SaveCriteria& c, int wins, int losses) {
  const float win_pct = Single(static_cast<double>(wins) / (wins + losses));
  const float low_pct = Single(c[2] / 100.0), high_pct = Single(c[3] / 100.0);
  const float against_pct = Single(1 - static_cast<double>(win_pct));
  const float against_units = Single(losses - 1.1 * wins);
  // Tested first, so Bad wins when wide limits let both sides qualify.
  if (low_pct < against_pct && against_pct <= high_pct && c[0] < against_units &&
      against_units <= c[1])
    return SavedFormula::Bad;
  const float units = Single(wins - 1.1 * losses);
  if (low_pct < win_pct && win_pct <= high_pct && c[0] < units && units <= c[1])
    return SavedFormula::Good;
  return SavedFormula::None;
}

// Good and Bad files share one numbering: Good3 and Bad7 give 8. The name must match entirely and
// in exact case. A folder that cannot be opened gives 0, as errors go to `ec` instead of being
// thrown.
int NextFormulaFileNumber(const std::filesystem::path& folder) {
  // At most nine digits, so that stoi and the added 1 stay within an int.
  static const std::regex kName("(Good|Bad)([0-9]{1,9})\\.fla");
  int next = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::smatch match;
    const std::string name = it->path().filename().string();
    if (std::regex_match(name, match, kName)) next = std::max(next, std::stoi(match[2]) + 1);
  }
  return next;
}

std::string SavedFormulaName(SavedFormula kind, int number) {
  return (kind == SavedFormula::Bad ? "Bad" : "Good") + std::to_string(number) + ".fla";
}

// Column starts match BreakdownRow: the label takes 12, the week's record 7 and its percentage 11,
// which puts "Season" at 30, above the season record.
std::string BreakdownHeading() {
  return std::string(12, ' ') + "Weekly" + std::string(12, ' ') + "Season" + kCrLf + "Week" +
         std::string(8, ' ') + "W-L-T" + std::string(2, ' ') + "Win%" + std::string(7, ' ') +
         "W-L-T" + std::string(6, ' ') + "Win%" + kCrLf + kCrLf;
}

std::string BreakdownLabel(const std::string& week_label) {
  return week_label.size() > 3 ? week_label.substr(3) : std::string();
}

std::string BreakdownRecord(int wins, int losses, int ties) {
  return Record(wins, losses, ties);
}

std::string BreakdownPercent(int wins, int losses) {
  // This also keeps 0-0 from dividing by zero; from one win on, the divisor is positive.
  if (wins < 1) return "0.00";
  return rt::Format(static_cast<double>(wins) / (wins + losses) * 100, "0.00");
}

// The percentage is padded by hand because "%" follows it directly: "66.67" is 5 long, so 5 blanks
// come after the sign. The size test keeps the unsigned subtraction from wrapping round.
std::string BreakdownRow(const std::string& week_label, int week_wins, int week_losses,
                         int week_ties, int season_wins, int season_losses, int season_ties) {
  const std::string week_pct = BreakdownPercent(week_wins, week_losses);
  return Padded(BreakdownLabel(week_label), 12) +
         Padded(BreakdownRecord(week_wins, week_losses, week_ties), 7) + week_pct + "%" +
         std::string(week_pct.size() < 10 ? 10 - week_pct.size() : 0, ' ') +
         Padded(BreakdownRecord(season_wins, season_losses, season_ties), 11) +
         BreakdownPercent(season_wins, season_losses) + "%" + kCrLf;
}

std::string Breakdown::Text() const {
  if (!Started) return "";
  std::string text = BreakdownHeading();
  for (const BreakdownEntry& e : Rows)
    text += BreakdownRow(e.WeekLabel, e.WeekWins, e.WeekLosses, e.WeekTies, e.SeasonWins,
                         e.SeasonLosses, e.SeasonTies);
  return text;
}

}  // namespace tavex
