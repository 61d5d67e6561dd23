#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_types.h"
#include "formula/current_formula.h"

// The texts a formula test writes: the test log "FormulaList.txt", the choice
// and numbering of the saved "Good<n>.fla" / "Bad<n>.fla" files, and the
// week-by-week breakdown of a formula. Every line ends with CR LF.
namespace tavex {

inline constexpr const char* kFormulaLogName = "FormulaList.txt";

// What the log header shows of a run.
struct LogHeaderInputs {
  FormulaArray From{};           // ordered low ends (and the options)
  FormulaArray To{};             // ordered high ends
  FormulaArray FormulaParams{};  // the shared formula: the pick filters 18-23
  SaveCriteria Criteria{};
  std::optional<std::string> FirstWeek;  // week box labels of from(13) and to(13);
  std::optional<std::string> LastWeek;   // no value when outside the week box
  std::tm Now{};
};

// The header block of the log (without the empty line that follows each block).
std::string LogHeader(const LogHeaderInputs& in);

// One log line: the file name, the record W-L-T, the win percentage and the units.
std::string LogLine(const std::string& file_name, int wins, int losses, int ties, float win_pct);

// The footer block of the log.
std::string LogFooter(const std::tm& now);

// Which file a graded formula is saved as.
enum class SavedFormula { None, Good, Bad };

// Bad when betting against the formula meets the criteria, otherwise Good when
// the formula itself does, otherwise none. Ranges are low-exclusive and
// high-inclusive, compared as Singles.
SavedFormula ChooseSavedFormula(const SaveCriteria& c, int wins, int losses);

// The number of the next Good / Bad file in a folder: one more than the
// highest "Good<n>.fla" or "Bad<n>.fla" there, 0 when there is none.
int NextFormulaFileNumber(const std::filesystem::path& folder);

// "Good3.fla" / "Bad0.fla".
std::string SavedFormulaName(SavedFormula kind, int number);

// The three heading lines of a weekly breakdown.
std::string BreakdownHeading();

// One breakdown row: the week label from its fourth character on, the week's
// record and win percentage, the season-to-date record and win percentage.
std::string BreakdownRow(const std::string& week_label, int week_wins, int week_losses,
                         int week_ties, int season_wins, int season_losses, int season_ties);

// The parts of a breakdown row, as BreakdownRow writes them: the week label
// from its fourth character on ("3 of 2001"), a record "2-1-0", and a win
// percentage "66.67" ("0.00" without a win; no "%").
std::string BreakdownLabel(const std::string& week_label);
std::string BreakdownRecord(int wins, int losses, int ties);
std::string BreakdownPercent(int wins, int losses);

// One week of a breakdown: the week box label and the two records.
struct BreakdownEntry {
  std::string WeekLabel;  // "Wk 3 of 2001"
  int WeekWins = 0, WeekLosses = 0, WeekTies = 0;
  int SeasonWins = 0, SeasonLosses = 0, SeasonTies = 0;
  friend bool operator==(const BreakdownEntry&, const BreakdownEntry&) = default;
};

// A formula's weekly breakdown as rows. `Started` is set with the first week
// that passed the week limits (the heading is then written even when that
// week has no label to show).
struct Breakdown {
  bool Started = false;
  std::vector<BreakdownEntry> Rows;

  bool Empty() const { return !Started; }
  // The text: the heading and one BreakdownRow line per row; empty when not started.
  std::string Text() const;
};

// Date "mm-dd-yyyy" and time "hh:mm:ss" of a local time.
std::string LogDate(const std::tm& now);
std::string LogTime(const std::tm& now);

}  // namespace tavex
