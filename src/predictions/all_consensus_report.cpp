/*
 * Builds the all-consensus report in two forms: an HTML page written through the window's report
 * writer while the formulas run, and a text gathered in memory and written at the end. Both take
 * the heading first, then hand WalkFormulas a callback that it calls for one formula at a time.
 * The callback takes the parameters from its argument and the week rows from LastBreakdownRows,
 * which the walk empties before the next formula. The shared helpers turn both into strings, so
 * the two forms show the same values and option words.
 */
#include "predictions/all_consensus_report.h"

#include <exception>

#include "engine/formula_log.h"
#include "platform/locale_numbers.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

constexpr const char* kCrLf = "\r\n";

struct OptionWord {
  int element;
  const char* word;
};
constexpr OptionWord kOptions[] = {{fpSeparateHomeAway, "Separate Home/Away  "},
                                   {fpDiscardHighLow, "Discard High/Low  "},
                                   {fpOtherFactors, "Include Other Factors  "},
                                   {fpPowerRatings, "Power Ratings  "},
                                   {fpNoLine, "No Line  "}};
constexpr OptionWord kOptimizedFor[] = {
    {fpHomeOnly, "Home Games  "},     {fpAwayOnly, "Away Games  "},
    {fpFavoritesOnly, "Favorites  "}, {fpUnderdogsOnly, "Underdogs  "},
    {fpOversOnly, "Overs  "},         {fpUndersOnly, "Unders  "}};

// Two tests decide the result: a value that rounds to other than 0 keeps the text, but only a
// value of exactly 1 adds its word. An element of 2 with the rest 0 thus gives the lead alone,
// while 0.4 counts as not set. The words are joined without a separator, so each table entry has
// to bring its own trailing blanks.
template <size_t N>
std::string Words(const FormulaArray& f, const OptionWord (&words)[N], const char* lead) {
  bool any = false;
  std::string text = lead;
  for (const OptionWord& w : words) {
    if (rt::RoundHalfEven(f[w.element]) != 0) any = true;
    if (f[w.element] == 1) text += w.word;
  }
  return any ? text : "";
}

// These line up one to one with the ten strings of ParameterValues. The text form spells the same
// labels out in its own heading line, so a change here has to be made there too.
constexpr const char* kLabels[] = {"HFA",   "Min.",  "Max.", "Off.",  "Def.",
                                   "Rush.", "Pass.", "T/O",  "Mult.", "Roll."};
// Rushing stands before passing to match the labels, not the order of the elements. The rolling
// average is missing because ParameterValues formats it differently and appends it last.
constexpr int kValueOrder[] = {fpHomeFieldAdv, fpMinPointDiff,  fpMaxPointDiff,
                               fpOffensePct,   fpDefensePct,    fpRushingPct,
                               fpPassingPct,   fpTurnoverValue, fpMultiplier};
// One width for each element of kValueOrder, used in full for a negative value and less one
// otherwise. The rolling average needs none, as it ends its line.
constexpr size_t kTextWidths[] = {5, 6, 6, 6, 6, 7, 6, 6, 7};

struct Heading {
  bool sides = true;
  std::string title;
};

// Has to run before the walk, which overwrites FormulaParams, the selected week included, while it
// runs the formulas. The folder of the list, not the window's own mode, decides between sides and
// totals, and the callers choose the file name by the same flag.
Heading HeadingOf(Predictions& p, const FormulaList& list) {
  Heading h;
  h.sides = IsSidesFolder(list.Folder, p.session().ProgramFolder);
  h.title = std::string("Tavex All Consensus Report (") + (h.sides ? "Sides" : "Totals") +
            ") for " +
            p.WeekLabelOf(static_cast<int>(p.session().Formula.FormulaParams[fpCurrentWeek]));
  return h;
}

}  // namespace

std::string OptionsText(const FormulaArray& formula) {
  return Words(formula, kOptions, "Options: ");
}

std::string OptimizedForText(const FormulaArray& formula) {
  return Words(formula, kOptimizedFor, "Optimized for: ");
}

// The result has ten strings, nine from kValueOrder and the rolling average; both report forms
// index it up to 9 without checking its size.
std::vector<std::string> ParameterValues(const FormulaArray& formula, char decimal_separator) {
  std::vector<std::string> values;
  for (int element : kValueOrder)
    values.push_back(rt::LocaleTextSingle(formula[element], decimal_separator));
  const float rolling = formula[fpRollingAverage];
  // StrSingle puts a blank before a number that is not negative, so under a decimal comma 2.5
  // becomes " 2,5".
  values.push_back(rolling != 0 ? rt::WithSeparator(rt::StrSingle(rolling), decimal_separator)
                                : "STD");
  return values;
}

std::vector<std::string> WeekRowCells(const BreakdownEntry& r, char decimal_separator) {
  // The separator is put in before the "%" is added, and only in the percentages; the label and
  // the records are passed on as they come.
  auto percent = [decimal_separator](int wins, int losses) {
    return rt::WithSeparator(BreakdownPercent(wins, losses), decimal_separator) + "%";
  };
  return {BreakdownLabel(r.WeekLabel), BreakdownRecord(r.WeekWins, r.WeekLosses, r.WeekTies),
          percent(r.WeekWins, r.WeekLosses),
          BreakdownRecord(r.SeasonWins, r.SeasonLosses, r.SeasonTies),
          percent(r.SeasonWins, r.SeasonLosses)};
}

ReportResult AllConsensusHTML(Predictions& p, const FormulaList& list) {
  const Heading h = HeadingOf(p, list);
  ReportResult result;
  result.File = p.session().ProgramFolder / (h.sides ? "AllConsensus.htm" : "AllOUConsensus.htm");
  clsHTML& html = p.ReportWriter;
  // An exception from the writer or the walk ends up in result.Error instead of reaching the
  // caller. The walk's guard puts the editor's formula back while the exception passes through it.
  try {
    // 1.-3. The page and its heading.
    html.BPic(p.ThemePictureFile);
    html.OpenFile(result.File.string());
    int16_t width = 400;
    html.OpenGrid(true, width);
    html.BColor("#99FFFF");
    html.CellString(1, 1, 1, 1, 400, h.title + " - " + p.ReportDate());
    html.CloseGrid();
    html.AddBreak();
    // 4. Per formula.
    const char separator = p.DecimalSeparator;
    const bool whole =
        p.WalkFormulas(list.Folder, list.Entries, Predictions::Collect::AllConsensus,
                       [&](const Predictions::WalkedFormula& f) {
                         // This copy was taken after the file was read and before the run, so it
                         // shows the file's parameters and not the season's first week that the
                         // walk then sets for the engine. A home/away option of -1 has already
                         // become 0 in it.
                         const FormulaArray& fp = f.Formula;
                         // 2. The name.
                         html.OpenGrid(true, width);
                         html.BColor("#DDDDDD");
                         html.CellString(1, 1, 1, 1, 0, ReportNameHtml(f.Name));
                         html.CloseGrid();
                         // The walk also calls back for a file it could not read, without running
                         // it. The return leaves only this callback, so the next formula still
                         // follows.
                         if (!f.Read) {
                           html.OpenGrid(true, width);
                           html.CellString(1, 1, 1, 2, 0, kUnreadableFormula);
                           html.CloseGrid();
                           html.AddBreak();
                           html.AddBreak();
                           return;
                         }
                         // 3. The parameters.
                         html.OpenGrid(true, width);
                         for (uint8_t c = 0; c < 10; ++c)
                           html.CellString(1, c + 1, 1, 2, 0, kLabels[c]);
                         const std::vector<std::string> values = ParameterValues(fp, separator);
                         for (uint8_t c = 0; c < 10; ++c)
                           html.CellString(2, c + 1, 1, 2, 0, values[c]);
                         html.CloseGrid();
                         // 4. The options.
                         html.OpenGrid(true, width);
                         // An empty text writes no cell. The second text keeps row 2 whether or
                         // not the first one was written.
                         if (const std::string o = OptionsText(fp); !o.empty())
                           html.CellString(1, 1, 1, 2, -1, o);
                         if (const std::string o = OptimizedForText(fp); !o.empty())
                           html.CellString(2, 1, 1, 2, -1, o);
                         html.CloseGrid();
                         // 5. The band.
                         html.OpenGrid(true, width);
                         html.CellString(1, 1, 1, 1, 0, std::string(14, ' '));
                         html.CellString(1, 2, 1, 1, 0, "Weekly Record");
                         html.CellString(1, 3, 1, 1, 0, "Season Record");
                         html.CloseGrid();
                         // 6. The weekly table and its week rows (from the run's breakdown).
                         html.OpenGrid(true, width);
                         html.BColor("#FFFFDD");
                         const char* heads[] = {"Week", "W-L-T", "Win %", "W-L-T", "Win %"};
                         for (uint8_t c = 0; c < 5; ++c)
                           html.CellString(1, c + 1, 1, c == 0 ? 2 : 1, 0, heads[c]);
                         // Row 1 holds the column heads, so the weeks start at 2. A run without
                         // breakdown rows leaves a table with the heads alone.
                         int row = 2;
                         for (const BreakdownEntry& week : p.LastBreakdownRows) {
                           const std::vector<std::string> cells = WeekRowCells(week, separator);
                           for (uint8_t c = 0; c < 5; ++c)
                             html.CellString(row, c + 1, 0, c == 0 ? 2 : 1, 0, cells[c]);
                           ++row;
                         }
                         // 10. The end of the formula.
                         html.CloseGrid();
                         html.AddBreak();
                         html.AddBreak();
                       });
    // 5. The end of the page; a stopped walk leaves none.
    EndReportPage(html, whole, result);
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  return result;
}

// Unlike the HTML form, this one touches no file until the walk has ended, and it lets exceptions
// from the walk pass to the caller.
ReportResult AllConsensusReport(Predictions& p, const FormulaList& list) {
  const Heading h = HeadingOf(p, list);
  std::string text = h.title + " - Printed:" + p.ReportDate() + kCrLf + kCrLf;
  const char separator = p.DecimalSeparator;
  const bool whole = p.WalkFormulas(
      list.Folder, list.Entries, Predictions::Collect::AllConsensus,
      [&](const Predictions::WalkedFormula& f) {
        const FormulaArray& fp = f.Formula;
        text += ReportName(f.Name) + kCrLf;
        if (!f.Read) {
          text += std::string(kUnreadableFormula) + kCrLf + kCrLf;
          return;
        }
        text += "HFA Min. Max. Off. Def. Rush. Pass. T/O Mult. Roll.";
        text += kCrLf;
        const std::vector<std::string> values = ParameterValues(fp, separator);
        for (size_t i = 0; i < 9; ++i) {
          // The minus sign gets a place of its own: under HFA, 3 is padded to 4 characters and -3
          // to 5, so three blanks follow the digit in both cases.
          const bool negative = fp[kValueOrder[i]] < 0;
          text += PadRight(values[i], kTextWidths[i] - (negative ? 0 : 1));
        }
        text += values[9] + kCrLf;
        if (const std::string o = OptionsText(fp); !o.empty()) text += o + kCrLf;
        if (const std::string o = OptimizedForText(fp); !o.empty()) text += o + kCrLf;
        text += "Week          Weekly Record    Season Record";
        text += kCrLf;
        // A week row's only periods are those of its percentages.
        for (const BreakdownEntry& w : p.LastBreakdownRows)
          text += rt::WithSeparator(BreakdownRow(w.WeekLabel, w.WeekWins, w.WeekLosses, w.WeekTies,
                                                 w.SeasonWins, w.SeasonLosses, w.SeasonTies),
                                    separator);
        text += kCrLf;
      });
  const std::filesystem::path file =
      p.session().ProgramFolder / (h.sides ? "AllConsensus.txt" : "AllOUConsensus.txt");
  // The text gathered so far is dropped, and a file from an earlier report stays as it was.
  if (!whole) return ReportResult{file, "", true};
  return WriteReport(file, text);
}

}  // namespace tavex
