#include "predictions/consensus_report.h"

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

int ColumnX(size_t slot) {
  return static_cast<int>((slot + 2.5) * 670);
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
    p.WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Consensus,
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
    // 7. The end of the page.
    html.CloseGrid();
    html.CloseFile();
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
  p.WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Consensus,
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
  return WriteReport(p.session().ProgramFolder / (h.sides ? "Consensus.txt" : "OUConsensus.txt"),
                     text);
}

PrintDocument PrintConsensus(Predictions& p, const FormulaList& list, int lines_per_page) {
  const Heading h = HeadingOf(p, list);
  PrintDocument doc;
  doc.FontSize = 10;
  // 3.-4. The heading and the three game rows, bold.
  std::vector<PrintLine> top;
  top.push_back(
      {false,
       {PrintItem{std::nullopt, true, true, true, h.title + " - Printed:" + p.ReportDate()}}});
  top.push_back({});
  PrintLine away, home, lines;
  for (size_t g = 0; g < h.games.size(); ++g) {
    const int x = ColumnX(h.games[g].Slot);
    away.Items.push_back({x, false, true, false, h.away[g]});
    home.Items.push_back({x, false, true, false, "@" + h.home[g]});
    const float value = p.OverUnder ? h.games[g].Total : h.games[g].Spread;
    lines.Items.push_back(
        {x, false, true, true, rt::WithSeparator(rt::StrSingle(value), p.DecimalSeparator)});
  }
  top.push_back(away);
  top.push_back(home);
  top.push_back(lines);
  int on_page = 0;
  auto add_top = [&](bool new_page) {
    for (size_t i = 0; i < top.size(); ++i) {
      PrintLine line = top[i];
      line.NewPage = new_page && i == 0;
      doc.Lines.push_back(line);
    }
    on_page = static_cast<int>(top.size());
  };
  add_top(false);
  // 5. A row per formula; a row that would not fit starts a page.
  p.WalkFormulas(
      list.Folder, list.Entries, Predictions::Collect::Consensus,
      [&](const Predictions::WalkedFormula& f) {
        if (lines_per_page > 0 && on_page + 1 > lines_per_page &&
            on_page > static_cast<int>(top.size()))
          add_top(true);
        PrintLine line;
        line.Items.push_back({0, false, true, false, ReportName(f.Name)});
        if (!f.Read) {
          line.Items.push_back({ColumnX(0), false, false, false, kUnreadableFormula});
        } else {
          for (size_t k = 0; k < 16; ++k)
            line.Items.push_back({ColumnX(k), false, false, false, Pick(p.ConsensusPicks, k)});
        }
        doc.Lines.push_back(line);
        ++on_page;
      });
  return doc;
}

}  // namespace tavex
