#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine_types.h"
#include "formulas/current_formula.h"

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

// Date "mm-dd-yyyy" and time "hh:mm:ss" of a local time.
std::string LogDate(const std::tm& now);
std::string LogTime(const std::tm& now);

}  // namespace tavex
