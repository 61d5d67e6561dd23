/*
 * Produces the range report as an HTML page, a text file or a print document, each built by the
 * same formula walk. A report first lists the formula files and collects the week's games, then
 * gives WalkFormulas a callback that runs after each formula. The Weekly event refills the one
 * shared RangeTable during each run, so the callback has to turn the bounds into output before it
 * returns. A stopped walk yields a result marked as stopped instead of a partial report.
 */
#include "predictions/range_report.h"

#include <exception>

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "season/team_tables.h"
#include "season/utilities.h"

namespace tavex {

namespace {

constexpr const char* kCrLf = "\r\n";
// Shared by the text and print forms, so both word the line alike.
constexpr const char* kUsingEnd = ", the following will result in a play:";

std::string Value(float v, char decimal_separator) {
  return rt::LocaleTextSingle(v, decimal_separator);
}

// `slot` is the game's index in RangeTable, which need not equal its position in the list. The
// names are looked up once, before the walk, and reused for each formula.
struct RangeGame {
  int slot;
  std::string away, home;
};

// The first game without an away team ends the list, so slots after it are left out even if they
// hold teams.
std::vector<RangeGame> GamesOf(Predictions& p, int week) {
  std::vector<RangeGame> games;
  for (const WeekGame& g : WeekGames(p.session().Arrays, week)) {
    if (g.Away < 1) break;
    int16_t year = 0;
    games.push_back(
        {g.Slot, TeamName(g.Away, year, 3, p.session()), TeamName(g.Home, year, 3, p.session())});
  }
  return games;
}

std::string Title(Predictions& p, int week) {
  return "Tavex Range Report for " + p.WeekLabelOf(week);
}

// The reports read this once before the walk, so the title and the games stay on the same week
// even if events during the walk change FormulaParams.
int SelectedWeek(Predictions& p) {
  return static_cast<int>(p.session().Formula.FormulaParams[fpCurrentWeek]);
}

// Reads the mode element as it stands at the call, which inside a walk's callback is after the
// formula's run. The folder and the file name go by OverUnder instead.
bool Totals(Predictions& p) {
  return p.session().Formula.FormulaParams[fpTotalsMode] == 1;
}

// After writing, a file that is not there is reported instead of opened.
void CheckWritten(ReportResult& result) {
  // An earlier error is kept as the more exact message, and a stopped report has no file to look
  // for.
  if (result.Error.empty() && !result.Stopped && !FileExists(result.File.string()))
    result.Error = "File " + result.File.string() + " doesn't exist, or is currently open.";
}

}  // namespace

FormulaList RangeFormulaList(Predictions& p) {
  FormulaList list;
  list.Folder = ConsensusFolder(p.session().ProgramFolder, p.OverUnder);
  list.Entries = ListFormulaFiles(list.Folder);
  return list;
}

std::string RangeSentence(const RangeRow& r, const std::string& away, const std::string& home,
                          bool totals, char decimal_separator) {
  auto value = [&](int k) { return Value(r[k], decimal_separator); };
  // Elements 1 and 2 bound the away side or UNDER, elements 4 and 5 the home side or OVER. For
  // totals the second pair is printed in reverse: with r[4] = 41.7 and r[5] = 32.8 the text reads
  // "between 32.8 and 41.7".
  if (!totals)
    return "If the line is " + value(1) + " to " + value(2) + " then play " + away + " if it's " +
           value(4) + " to " + value(5) + " then play " + home;
  return "In " + away + "/" + home + " play UNDER between " + value(1) + " and " + value(2) +
         " and play OVER between " + value(5) + " and " + value(4);
}

ReportResult RangeReportHTML(Predictions& p, FormulaList& list) {
  // Filled before the page is begun, so the caller has the list even when the report ends in an
  // error.
  list = RangeFormulaList(p);
  const int week = SelectedWeek(p);
  const std::vector<RangeGame> games = GamesOf(p, week);
  ReportResult result;
  result.File = p.session().ProgramFolder / (p.OverUnder ? "OURangeReport.htm" : "RangeReport.htm");
  clsHTML& html = p.ReportWriter;
  try {
    // 1.-3. The page and its heading.
    html.BPic(p.ThemePictureFile);
    // The writer keeps its colours between reports, so the page colour is set anew here; an
    // earlier range report may have left "#FFFFDD" behind.
    html.BColor("#FFFFFF");
    html.OpenFile(result.File.string());
    html.BColor("#99FFFF");
    int16_t no_width = 0, width = 400;
    html.OpenGrid(false, no_width);
    html.CellString(1, 1, 1, 1, 0, Title(p, week) + " - " + p.ReportDate());
    html.CloseGrid();
    html.AddBreak();
    // 4. Per formula: its name, then two rows per game.
    const bool whole =
        p.WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Range,
                       [&](const Predictions::WalkedFormula& f) {
                         html.BColor("#DDDDDD");
                         html.OpenGrid(true, width);
                         html.CellString(1, 1, 1, 1, 0, ReportNameHtml(f.File));
                         html.CloseGrid();
                         // A formula that could not be read was not run, so RangeTable holds no
                         // bounds of its own and must not be shown under its name.
                         if (!f.Read) {
                           html.OpenGrid(true, width);
                           html.CellString(1, 1, 0, 1, 0, kUnreadableFormula);
                           html.CloseGrid();
                           html.AddBreak();
                           return;
                         }
                         html.OpenGrid(true, width);
                         html.CellString(1, 1, 1, 1, 0, "Game");
                         html.CellString(1, 2, 1, 1, 0, "Line Between");
                         html.CellString(1, 3, 1, 1, 0, "Play");
                         html.BColor("#FFFFDD");
                         const bool totals = Totals(p);
                         // Row 1 is the header. Each game then takes two rows through the
                         // pre-increments: the first game rows 2 and 3, the second 4 and 5.
                         int row = 1;
                         for (const RangeGame& g : games) {
                           const RangeRow& r = p.RangeTable[g.slot];
                           auto between = [&](int low, int high) {
                             return Value(r[low], p.DecimalSeparator) + " to " +
                                    Value(r[high], p.DecimalSeparator);
                           };
                           html.CellString(++row, 1, 0, 1, 0, g.away + "@" + g.home);
                           html.CellString(row, 2, 0, 1, 0, between(1, 2));
                           html.CellString(row, 3, 0, 1, 0, totals ? "UNDER" : g.away);
                           // The second row belongs to the same game, so its name cell stays
                           // blank.
                           html.CellString(++row, 1, 0, 1, 0, " ");
                           // Same reversal for totals as in RangeSentence, so the lower bound
                           // comes first.
                           html.CellString(row, 2, 0, 1, 0, totals ? between(5, 4) : between(4, 5));
                           html.CellString(row, 3, 0, 1, 0, totals ? "OVER" : g.home);
                         }
                         html.CloseGrid();
                         html.AddBreak();
                       });
    // 5.-6. The end of the page; a stopped walk leaves none.
    EndReportPage(html, whole, result);
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  CheckWritten(result);
  return result;
}

ReportResult RangeReport(Predictions& p, FormulaList& list) {
  list = RangeFormulaList(p);
  const int week = SelectedWeek(p);
  const std::vector<RangeGame> games = GamesOf(p, week);
  std::string text = Title(p, week) + " - Printed:" + p.ReportDate() + " - Page 1" + kCrLf;
  const bool whole =
      p.WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Range,
                     [&](const Predictions::WalkedFormula& f) {
                       text += kCrLf;
                       if (!f.Read) {
                         text += "Using " + ReportName(f.File) + ": " + kUnreadableFormula + kCrLf;
                         return;
                       }
                       text += "Using " + ReportName(f.File) + kUsingEnd + kCrLf;
                       for (const RangeGame& g : games)
                         text += RangeSentence(p.RangeTable[g.slot], g.away, g.home, Totals(p),
                                               p.DecimalSeparator) +
                                 kCrLf;
                     });
  const std::filesystem::path file =
      p.session().ProgramFolder / (p.OverUnder ? "OURangeReport.txt" : "RangeReport.txt");
  // The text is only in memory until here, so a stopped walk writes nothing to disk.
  if (!whole) return ReportResult{file, "", true};
  ReportResult result = WriteReport(file, text);
  CheckWritten(result);
  return result;
}

PrintDocument PrintRangeReport(Predictions& p, FormulaList& list, int lines_per_page) {
  list = RangeFormulaList(p);
  const int week = SelectedWeek(p);
  const std::vector<RangeGame> games = GamesOf(p, week);
  const std::string title = Title(p, week) + " - Printed:" + p.ReportDate();
  PrintDocument doc;
  doc.FontSize = 10;
  int page = 0, on_page = 0;
  // 3., 5. The heading of a page and two empty lines.
  auto heading = [&] {
    ++page;
    PrintLine line;
    line.NewPage = page > 1;
    line.Items.push_back(
        {std::nullopt, true, true, true, title + " - Page " + std::to_string(page)});
    doc.Lines.push_back(line);
    doc.Lines.push_back({});
    doc.Lines.push_back({});
    // The heading line and its two empty lines already count against the page.
    on_page = 3;
  };
  heading();
  // 4. A block per formula.
  const int block = static_cast<int>(games.size()) + 2;
  int printed = 0;
  doc.Stopped = !p.WalkFormulas(
      list.Folder, list.Entries, Predictions::Collect::Range,
      [&](const Predictions::WalkedFormula& f) {
        const int lines = f.Read ? block : 2;
        // With 60 lines per page and blocks of 18, the count goes 3, 21, 39, 57; the fourth block
        // would reach 75 and so starts a new page. A block that ends exactly on the last line
        // still fits. The `printed` test keeps a first block longer than the page from leaving a
        // page with only a heading.
        if (lines_per_page > 0 && printed > 0 && on_page + lines > lines_per_page) heading();
        doc.Lines.push_back({});
        // One printed line in three items, because only the formula's name has a style flag set.
        PrintLine using_line;
        using_line.Items.push_back({0, false, false, false, "Using "});
        using_line.Items.push_back({std::nullopt, false, true, false, ReportName(f.File)});
        using_line.Items.push_back({std::nullopt, false, false, false,
                                    f.Read ? kUsingEnd : std::string(": ") + kUnreadableFormula});
        doc.Lines.push_back(using_line);
        if (f.Read)
          for (const RangeGame& g : games)
            doc.Lines.push_back({false,
                                 {{0, false, false, false,
                                   RangeSentence(p.RangeTable[g.slot], g.away, g.home, Totals(p),
                                                 p.DecimalSeparator)}}});
        on_page += lines;
        ++printed;
      });
  // The blocks gathered before the stop are dropped, so no partial report can be printed.
  if (doc.Stopped) doc.Lines.clear();
  return doc;
}

}  // namespace tavex
