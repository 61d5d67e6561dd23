/*
 * Writes one text report over a list of formula files, in which each file's block of values is
 * followed by the breakdown the engine produces for it. Run drives the loop: it reads a file,
 * writes its block, then starts the engine, whose progress event leads back to OnProgress, and
 * that appends the breakdown to the same stream. The block therefore has to be written before the
 * engine starts. For the length of the loop Run replaces the engine's Progress and Done handlers,
 * and it overwrites the shared current formula and upper range, so the steps after the loop matter
 * as much as the loop itself.
 */
#include "formulas/all_formula_report.h"

#include <algorithm>
#include <array>

#include "formula/formula_file.h"
#include "platform/file_io.h"
#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/text_encoding.h"
#include "platform/typed_text.h"

namespace tavex {

namespace {

// The values line's columns: element and width; the rolling average ends it.
struct Column {
  int element;
  size_t width;
};
// The order must follow the heading text in AllFormulaBlock, because nothing else ties a value to
// its caption.
constexpr std::array<Column, 9> kColumns = {{{fpHomeFieldAdv, 5},
                                             {fpMinPointDiff, 6},
                                             {fpMaxPointDiff, 6},
                                             {fpOffensePct, 6},
                                             {fpDefensePct, 6},
                                             {fpRushingPct, 7},
                                             {fpPassingPct, 6},
                                             {fpTurnoverValue, 6},
                                             {fpMultiplier, 7}}};

struct Flag {
  int element;
  const char* text;
};
constexpr std::array<Flag, 5> kOptions = {{{fpSeparateHomeAway, "Separate Home/Away  "},
                                           {fpDiscardHighLow, "Discard High/Low  "},
                                           {fpOtherFactors, "Include Other Factors  "},
                                           {fpPowerRatings, "Power Ratings  "},
                                           {fpNoLine, "No Line  "}}};
constexpr std::array<Flag, 6> kOptimized = {{{fpHomeOnly, "Home Games  "},
                                             {fpAwayOnly, "Away Games  "},
                                             {fpFavoritesOnly, "Favorites  "},
                                             {fpUnderdogsOnly, "Underdogs  "},
                                             {fpOversOnly, "Overs  "},
                                             {fpUndersOnly, "Unders  "}}};

// The line of a group of flags, or nothing when none of them rounds to a
// whole number other than 0; a flag's text shows when it equals 1.
template <size_t N>
std::string FlagLine(const FormulaArray& f, const char* start, const std::array<Flag, N>& flags) {
  bool any = false;
  // The test for the line is wider than the test for a text: an element of 51 rounds to a non-zero
  // number and opens the line, yet adds no text because it is not 1. A value of 0.5 rounds to 0
  // and opens nothing.
  for (const Flag& flag : flags)
    any = any || rt::RoundHalfEven(f[flag.element]) != 0;
  if (!any) return "";
  std::string line = start;
  for (const Flag& flag : flags)
    if (f[flag.element] == 1) line += flag.text;
  return line + "\r\n";
}

}  // namespace

std::string AllFormulaHeading(bool totals, const std::string& week_text,
                              const rt::CivilDate& today) {
  return std::string("Tavex 2001 All Formula Report (") + (totals ? "Totals" : "Sides") + ") for " +
         week_text + " - Printed:" +
         rt::FormatDate(rt::DateSerial(today.year, today.month, today.day), "mm-dd-yyyy") +
         "\r\n\r\n";
}

std::string AllFormulaBlock(const std::string& file_name, const FormulaArray& f,
                            char decimal_separator) {
  // Without a period in the name, find gives npos and substr keeps the whole name.
  std::string text =
      rt::Utf8ToCp1252(VisibleText(file_name.substr(0, file_name.find('.')))) + "\r\n";
  text += "HFA Min. Max. Off. Def. Rush. Pass. T/O Mult. Roll.\r\n";
  for (const Column& column : kColumns) {
    const std::string value = rt::LocaleTextSingle(f[column.element], decimal_separator);
    text += value;
    // A value of 3 characters in a column of 6 gets 3 blanks; one of 6 or more gets a single
    // blank, so neighbouring values never run together.
    text += std::string(value.size() < column.width ? column.width - value.size() : 1, ' ');
  }
  text += f[fpRollingAverage] == 0 ? std::string("STD")
                                   : rt::LocaleTextSingle(f[fpRollingAverage], decimal_separator);
  text += "\r\n";
  text += FlagLine(f, "Options: ", kOptions);
  text += FlagLine(f, "Optimized for: ", kOptimized);
  return text;
}

// The names are fixed, so a new report replaces the last one of its kind, while sides and totals
// keep separate files.
std::string AllFormulaReportName(bool totals) {
  return totals ? "AllOUConsensus.txt" : "AllConsensus.txt";
}

void AllFormulaReport::OnProgress(const std::string& PercentDone, const std::string& sBreakDown,
                                  char decimal_separator) {
  // 1. Only the last event of a formula with a breakdown writes.
  if (rt::Val(PercentDone) < 100 || sBreakDown.empty()) return;
  // 2. The breakdown is the block's body; its only periods are those of its
  //    percentages.
  ++AllReportCount;
  file_ << rt::WithSeparator(sBreakDown, decimal_separator) << "\r\n";
  file_.flush();
  // 3. The bar counts the files done.
  if (AllReportLast == 0) return;
  // AllReportLast is one less than the number of files. With 5 files it is 4: the first breakdown
  // shows 25%, the fourth 100%, and the fifth is held at 4 so that the share stays at 100. A
  // single file gives 0, which the return above keeps out of the division.
  AllReportCount = std::min(AllReportCount, AllReportLast);
  const double share = static_cast<double>(AllReportCount) / AllReportLast * 100;
  // The caption keeps one decimal while the bar takes a whole number: 5 of 8 shows 62.5 and sets
  // the bar to 62.
  const int value = static_cast<int>(rt::RoundHalfEven(share));
  if (Bar)
    Bar("Progress " + rt::WithSeparator(rt::Format(share, "0.0"), decimal_separator) +
            "% Completed",
        value, true);
  // A stop that arrives here only sets flags; Run looks at them before it starts the next file.
  if (PumpEvents) PumpEvents();
  if (value >= 100 && Bar) Bar("Progress", 0, false);
}

AllFormulaReport::Outcome AllFormulaReport::Run(const std::filesystem::path& folder,
                                                const std::vector<std::string>& files,
                                                const AllFormulaSettings& settings, Host& host) {
  // 1. A fresh report: no stop pending, the count from 0.
  Outcome outcome;
  formula_.StopRequested = 0;
  stop_ = false;
  AllReportCount = 0;
  AllReportLast = static_cast<int>(files.size()) - 1;

  // 2. Open the report and write its heading.
  outcome.path = folder / AllFormulaReportName(settings.totals);
  file_.clear();
  // Binary mode keeps the CR LF pairs as written; text mode on Windows would turn each into CR CR
  // LF.
  file_.open(outcome.path, std::ios::binary | std::ios::trunc);
  // The engine's handlers have not been replaced yet, so this return has nothing to put back.
  if (!file_) {
    outcome.error = "The report " + outcome.path.string() + " could not be written.";
    return outcome;
  }
  NoteFileWritten();
  file_ << AllFormulaHeading(settings.totals, settings.week_text, settings.today);
  file_.flush();
  if (Bar) Bar("Progress", 0, true);

  // 3. The engine's events come here while the report runs.
  auto saved_progress = std::move(engine_.Progress);
  auto saved_done = std::move(engine_.Done);
  engine_.Progress = [this, separator = settings.decimal_separator](FormulaRecord&, FormulaRecord&,
                                                                    const std::string& percent,
                                                                    const std::string& breakdown) {
    OnProgress(percent, breakdown, separator);
  };
  // A moved-from std::function has an unspecified state, so Done is emptied explicitly for the
  // length of the report.
  engine_.Done = nullptr;

  // 4. One run per file.
  for (const std::string& name : files) {
    if (stop_ || formula_.StopRequested != 0) {
      if (Bar) Bar("Stopped", 0, false);
      outcome.stopped = true;
      break;
    }
    // A new zeroed array for each file keeps the values of one formula from leaking into the next.
    FormulaArray f{};
    f[fpTotalsMode] = settings.totals ? 1.0f : 0.0f;
    f[fpSeasonToDate] = static_cast<float>(settings.season_to_date);
    f[fpOtherFactors] = settings.other_factors ? 1.0f : 0.0f;
    const std::string trouble =
        " There was an error using the formula " + VisibleText(name) +
        " you should load and re-save this formula to make sure it is correct.";
    // A file left out here gets no block and does not move the bar, since the count rises only in
    // OnProgress.
    const auto read = ReadFormulaFields(folder / name, f);
    if (!read) {
      host.ShowMessage("53 - File not found\r\n" + trouble, "", MsgIcon::None);
      continue;
    }
    if (read->bad_field) host.ShowMessage("13 - Type mismatch\r\n" + trouble, "", MsgIcon::None);
    // Left at -1, this element would make FlagLine open an options line without naming an option
    // for it. It is changed before both the block and the engine use the array.
    if (f[fpSeparateHomeAway] == -1) f[fpSeparateHomeAway] = 0;
    file_ << AllFormulaBlock(name, f, settings.decimal_separator);
    file_.flush();

    // The formula alone, over the window's weeks.
    std::copy(f.begin(), f.begin() + 22, upper_.begin());
    // The copy above makes the low and high ends equal, so each copied element has one value to
    // test. It also covers the week element, so the upper week must be set after it. List
    // positions count from 0: positions 0 and 16 give weeks 1 and 17.
    f[fpCurrentWeek] = static_cast<float>(settings.start_week + 1);
    upper_[fpCurrentWeek] = static_cast<float>(settings.end_week + 1);
    // This overwrites the current formula the rest of the program shares, which is why
    // RestoreFormula is called after the loop, stopped or not.
    formula_.FormulaParams = f;
    engine_.TestFormulas(false, 0, 0, formula_.FormulaParams, upper_, false,
                         formula_.FormulaCriteria, true, false);
  }

  // 5. Give the events back and close the report.
  engine_.Progress = std::move(saved_progress);
  engine_.Done = std::move(saved_done);
  if (RestoreFormula) RestoreFormula();
  file_.close();
  // Stream errors persist once set, so this one check after close also catches a failed write from
  // any earlier block or breakdown.
  if (!file_ && outcome.error.empty())
    outcome.error = "The report " + outcome.path.string() + " could not be written whole.";
  return outcome;
}

}  // namespace tavex
