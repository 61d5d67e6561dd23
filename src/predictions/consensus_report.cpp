#include "predictions/consensus_report.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

constexpr const char* kCrLf = "\r\n";

// What every form of the report shows before the formulas.
struct Heading {
  bool sides = true;
  std::string title;  // "Tavex Sides Consensus Report for Wk 5 of 2001"
  std::vector<WeekGame> games;
  std::vector<std::string> away, home, line;  // codes and line texts per game
};

Heading HeadingOf(Predictions& p, const FormulaList& list) {
  Session& s = p.session();
  Heading h;
  h.sides = IsSidesFolder(list.Folder, s.ProgramFolder);
  const int week = static_cast<int>(s.Formula.FormulaParams[fpCurrentWeek]);
  h.title = std::string("Tavex ") + (h.sides ? "Sides" : "Totals") + " Consensus Report for " +
            p.WeekLabelOf(week);
  h.games = WeekGames(s.Arrays, week);
  for (const WeekGame& g : h.games) {
    int16_t year = 0;
    h.away.push_back(TeamCode3(g.Away, year, -1, s));
    h.home.push_back(TeamCode3(g.Home, year, -1, s));
    h.line.push_back(
        rt::WithSeparator(ConsensusLineText(p.OverUnder ? g.Total : g.Spread), p.DecimalSeparator));
  }
  return h;
}

std::string Pick(const std::vector<std::string>& picks, size_t k) {
  return k < picks.size() && !picks[k].empty() ? picks[k] : "   ";
}

// The printed report's font size, where its first game column starts and
// the step from one column to the next, in twips.
struct ConsensusLayout {
  double size = 10;
  double first = 0;
  double step = 0;
};

// A formula's printed row: its name (UTF-8) and, when its file was read, its
// pick in each of the 16 slots.
struct ConsensusRow {
  std::string name;
  bool read = false;
  std::vector<std::string> picks;
};

constexpr double kReportSize = 10;
// At the report's size, the first game column and the step between columns.
constexpr double kFirstColumn = 2.5 * 670;
constexpr double kColumnStep = 670;
// The font is made no smaller than this to fit the page.
constexpr double kSmallestSize = 5;

// Lays out the printed report's `columns` game columns: at the fixed steps
// where the texts fit; the first column right of the widest name and the
// columns apart by the widest game text, each with three blanks' room, where
// they do not; and while the last column would pass the page, in a smaller
// font (the steps shrinking with it).
ConsensusLayout LayOutConsensus(LinePrinter& measure, const Heading& h,
                                const std::vector<std::string>& lines,
                                const std::vector<ConsensusRow>& rows, size_t columns) {
  for (double size = kReportSize;; size = std::max(kSmallestSize, size - 0.5)) {
    const double ratio = size / kReportSize;
    measure.SetFontSize(size);
    // 1. The bold texts: names and the game rows.
    measure.SetFontBold(true);
    const double gap = measure.TextWidth("   ");
    double names = 0, column = 0;
    for (const ConsensusRow& row : rows)
      names = std::max(names, measure.TextWidth(row.name));
    for (size_t g = 0; g < h.games.size(); ++g)
      for (const std::string& text : {h.away[g], "@" + h.home[g], lines[g]})
        column = std::max(column, measure.TextWidth(text));
    // 2. The plain ones: the picks, and what an unreadable file's row says.
    measure.SetFontBold(false);
    double unreadable = 0;
    for (const ConsensusRow& row : rows) {
      if (!row.read) unreadable = measure.TextWidth(kUnreadableFormula);
      for (size_t k = 0; k < row.picks.size() && k < columns; ++k)
        column = std::max(column, measure.TextWidth(row.picks[k]));
    }
    // 3. The columns, and whether the last one ends on the page.
    ConsensusLayout layout{size, std::max(kFirstColumn * ratio, names + gap),
                           std::max(kColumnStep * ratio, column + gap)};
    const double last = columns == 0 ? 0 : layout.step * static_cast<double>(columns - 1) + column;
    const double end = layout.first + std::max(last, unreadable);
    if (end <= measure.ScaleWidth() || size <= kSmallestSize) {
      measure.SetFontSize(kReportSize);
      return layout;
    }
  }
}

}  // namespace

ReportResult ConsensusHTML(Predictions& p, const FormulaList& list) {
  const Heading h = HeadingOf(p, list);
  ReportResult result;
  result.File = p.session().ProgramFolder / (h.sides ? "Consensus.htm" : "OUConsensus.htm");
  clsHTML& html = p.ReportWriter;
  try {
    // 1.-4. The page and its heading table.
    html.BPic(p.ThemePictureFile);
    html.OpenFile(result.File.string());
    int16_t no_width = 0;
    html.OpenGrid(true, no_width);
    html.BColor("#99FFFF");
    html.CellString(1, 1, 1, 1, 0, "<Big>" + h.title + " - " + p.ReportDate() + "</Big>");
    html.CloseGrid();
    html.AddBreak();
    // 5. The games.
    html.BColor("#DDDDDD");
    html.OpenGrid(true, no_width);
    html.CellString(1, 1, 1, 1, 30, " ");
    for (size_t g = 0; g < h.games.size(); ++g)
      html.CellString(1, static_cast<uint8_t>(g + 2), 1, 1, 30,
                      h.away[g] + " @ " + h.home[g] + "  " + h.line[g]);
    html.CloseRow();
    // 6. A row per formula.
    html.BColor("#FFFFDD");
    int row = 1;
    const bool whole = p.WalkFormulas(
        list.Folder, list.Entries, Predictions::Collect::Consensus,
        [&](const Predictions::WalkedFormula& f) {
          ++row;
          html.CellString(row, 1, 1, 1, 30, ReportNameHtml(f.Name));
          for (size_t g = 0; g < h.games.size(); ++g) {
            const std::string cell = !f.Read ? (g == 0 ? kUnreadableFormula : "   ")
                                             : Pick(p.ConsensusPicks, h.games[g].Slot);
            html.CellString(row, static_cast<uint8_t>(g + 2), 0, 1, 30, cell);
          }
          html.CloseRow();
        });
    // 7. The end of the page; a stopped walk leaves none.
    html.CloseGrid();
    EndReportPage(html, whole, result);
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  return result;
}

ReportResult ConsensusReport(Predictions& p, const FormulaList& list) {
  const Heading h = HeadingOf(p, list);
  // 1.-6. The heading and the games.
  std::string text = h.title + " - Printed:" + p.ReportDate() + kCrLf + kCrLf;
  std::string away = std::string(12, ' '), home = std::string(11, ' '), lines;
  for (size_t g = 0; g < h.games.size(); ++g) {
    away += (g == 0 ? "" : "  ") + h.away[g];
    home += (g == 0 ? "@" : " @") + h.home[g];
    lines += PadLeft(h.line[g], g == 0 ? 14 : 5);
  }
  text += away + kCrLf + home + kCrLf + lines + kCrLf + kCrLf;
  // 7. A line per formula.
  const bool whole = p.WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Consensus,
                                    [&](const Predictions::WalkedFormula& f) {
                                      text += PadRight(ReportName(f.Name), 12);
                                      if (!f.Read) {
                                        text += std::string(kUnreadableFormula) + kCrLf;
                                        return;
                                      }
                                      for (size_t k = 0; k < 16; ++k)
                                        text += (k == 0 ? "" : "  ") + Pick(p.ConsensusPicks, k);
                                      text += kCrLf;
                                    });
  const std::filesystem::path file =
      p.session().ProgramFolder / (h.sides ? "Consensus.txt" : "OUConsensus.txt");
  if (!whole) return ReportResult{file, "", true};
  return WriteReport(file, text);
}

PrintDocument PrintConsensus(Predictions& p, const FormulaList& list, LinePrinter& measure,
                             int lines_per_page) {
  const Heading h = HeadingOf(p, list);
  // 1. The formulas' rows: each formula run on the week.
  std::vector<ConsensusRow> rows;
  size_t columns = h.games.size();
  const bool whole =
      p.WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Consensus,
                     [&](const Predictions::WalkedFormula& f) {
                       ConsensusRow row{f.Name, f.Read, {}};
                       if (f.Read)
                         for (size_t k = 0; k < 16; ++k) {
                           row.picks.push_back(Pick(p.ConsensusPicks, k));
                           if (row.picks.back().find_first_not_of(' ') != std::string::npos)
                             columns = std::max(columns, k + 1);
                         }
                       rows.push_back(std::move(row));
                     });
  if (!whole) return PrintDocument{kReportSize, {}, true};
  std::vector<std::string> lines;
  for (size_t g = 0; g < h.games.size(); ++g)
    lines.push_back(rt::WithSeparator(
        rt::StrSingle(p.OverUnder ? h.games[g].Total : h.games[g].Spread), p.DecimalSeparator));
  const ConsensusLayout layout = LayOutConsensus(measure, h, lines, rows, columns);
  auto column_x = [&](size_t slot) {
    return static_cast<int>(std::lround(layout.first + static_cast<double>(slot) * layout.step));
  };
  PrintDocument doc;
  doc.FontSize = layout.size;
  // 2. The heading and the three game rows, bold.
  std::vector<PrintLine> top;
  top.push_back(
      {false,
       {PrintItem{std::nullopt, true, true, true, h.title + " - Printed:" + p.ReportDate()}}});
  top.push_back({});
  PrintLine away, home, line;
  for (size_t g = 0; g < h.games.size(); ++g) {
    const int x = column_x(h.games[g].Slot);
    away.Items.push_back({x, false, true, false, h.away[g]});
    home.Items.push_back({x, false, true, false, "@" + h.home[g]});
    line.Items.push_back({x, false, true, true, lines[g]});
  }
  top.push_back(away);
  top.push_back(home);
  top.push_back(line);
  int on_page = 0;
  auto add_top = [&](bool new_page) {
    for (size_t i = 0; i < top.size(); ++i) {
      PrintLine heading = top[i];
      heading.NewPage = new_page && i == 0;
      doc.Lines.push_back(heading);
    }
    on_page = static_cast<int>(top.size());
  };
  add_top(false);
  // 3. A row per formula: its name, then its pick in each column; a row that
  //    would not fit starts a page.
  for (const ConsensusRow& row : rows) {
    if (lines_per_page > 0 && on_page + 1 > lines_per_page &&
        on_page > static_cast<int>(top.size()))
      add_top(true);
    PrintLine printed;
    printed.Items.push_back({0, false, true, false, ReportName(row.name)});
    if (!row.read) {
      printed.Items.push_back({column_x(0), false, false, false, kUnreadableFormula});
    } else {
      for (size_t k = 0; k < columns; ++k)
        printed.Items.push_back({column_x(k), false, false, false, row.picks[k]});
    }
    doc.Lines.push_back(printed);
    ++on_page;
  }
  return doc;
}

}  // namespace tavex
