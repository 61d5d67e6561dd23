#include "entry/box_score_printout.h"

#include <algorithm>
#include <array>

#include "entry/game_entry.h"
#include "platform/numbers.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

// The columns of the headings and values, from "Team" to "PEN.Y".
constexpr std::array<int, 17> kColumns = {18, 26, 34, 41, 47,  53,  59,  64, 69,
                                          75, 83, 90, 98, 105, 111, 117, 125};
constexpr std::array<const char*, 17> kHeadings = {
    "Team", "OU/PL", "Score", "F.D.",  "RY",   "RA",   "PY",  "PA",   "PC",
    "INT",  "RET.Y", "FUM",   "FUM.L", "SACK", "SK.Y", "PEN", "PEN.Y"};

// A number as a list prints it: a blank or "-" before it and a blank after it.
std::string Number(int value) {
  return rt::Str(value) + " ";
}

// The statistics of one side, in column order from "Score" to "PEN.Y".
struct Side {
  int score, first_downs, rush_yards, rush_att, pass_yards, pass_att, pass_comp, interceptions,
      return_yards, fumbles, fumbles_lost, sacks, sack_yards, penalties, penalty_yards, top_min,
      top_sec;
};

PrintoutLine Row(const std::string& team, int64_t line, const Side& s, char decimal_separator) {
  const std::array<int, 15> numbers = {
      s.score,        s.first_downs, s.rush_yards,    s.rush_att,     s.pass_yards,
      s.pass_att,     s.pass_comp,   s.interceptions, s.return_yards, s.fumbles,
      s.fumbles_lost, s.sacks,       s.sack_yards,    s.penalties,    s.penalty_yards};
  PrintoutLine row;
  row.cells.push_back({kColumns[0], team});
  row.cells.push_back({kColumns[1], LineText(line, decimal_separator)});
  for (size_t i = 0; i < numbers.size(); ++i)
    row.cells.push_back({kColumns[i + 2], Number(numbers[i])});
  row.cells.push_back({0, std::to_string(s.top_min) + ":" + rt::Format(s.top_sec, "00")});
  return row;
}

PrintoutLine Centered(int size, const std::string& text) {
  return {size, false, true, {{0, text}}};
}

}  // namespace

std::vector<PrintoutLine> WeekBoxScorePrintout(const std::vector<GameRecord>& games, int year,
                                               bool city, const std::string& week_label,
                                               char decimal_separator) {
  std::vector<PrintoutLine> lines;
  lines.push_back(Centered(14, "Tavex Statistics"));
  lines.push_back(Centered(10, "Boxscores for " + week_label));
  lines.push_back({});

  // The heading row; "T.O.P." stands over its values, after "PEN.Y".
  PrintoutLine heading{10, true, false, {}};
  for (size_t i = 0; i < kHeadings.size(); ++i)
    heading.cells.push_back({kColumns[i], kHeadings[i]});
  heading.cells.push_back({0, "T.O.P."});
  lines.push_back(heading);

  for (const GameRecord& r : games) {
    lines.push_back(
        Row(TeamNameOf(r.AwayTeam, year, city), r.Total,
            {r.AwayScore, r.AwayFirstDowns, r.AwayRushYards, r.AwayRushAtt, r.AwayPassYards,
             r.AwayPassAtt, r.AwayPassComp, r.AwayInt, r.AwayReturnYards, r.AwayFumbles,
             r.AwayFumblesLost, r.AwaySacks, r.AwaySackYards, r.AwayPenalties, r.AwayPenaltyYards,
             r.AwayTopMin, r.AwayTopSec},
            decimal_separator));
    lines.push_back(
        Row(TeamNameOf(r.HomeTeam, year, city), r.Spread,
            {r.HomeScore, r.HomeFirstDowns, r.HomeRushYards, r.HomeRushAtt, r.HomePassYards,
             r.HomePassAtt, r.HomePassComp, r.HomeInt, r.HomeReturnYards, r.HomeFumbles,
             r.HomeFumblesLost, r.HomeSacks, r.HomeSackYards, r.HomePenalties, r.HomePenaltyYards,
             r.HomeTopMin, r.HomeTopSec},
            decimal_separator));
    lines.push_back({});
  }
  return lines;
}

namespace {

// Sets a line's font and returns its column width: the average character
// width of the plain font of that size, so bold headings stand over their rows.
double SetLineFont(LinePrinter& printer, double size, bool bold) {
  printer.SetFontSize(size);
  printer.SetFontBold(false);
  const double column_width = printer.CharacterWidth();
  printer.SetFontBold(bold);
  return column_width;
}

// Where each column of the table starts, from its left edge (the first
// column's tab), with the table's font `ratio` times the lines' own sizes;
// `width` receives where the widest text of the last column ends.
std::vector<double> ColumnStarts(LinePrinter& printer, const std::vector<PrintoutLine>& lines,
                                 double ratio, double& width) {
  std::vector<double> tabs, widest;
  double gap = 0;  // three blanks
  for (const PrintoutLine& line : lines) {
    if (line.centered) continue;
    const double column_width = SetLineFont(printer, line.font_size * ratio, false);
    gap = std::max(gap, printer.TextWidth("   "));
    printer.SetFontBold(line.bold);
    if (line.cells.size() > tabs.size()) {
      tabs.resize(line.cells.size(), 0);
      widest.resize(line.cells.size(), 0);
    }
    for (size_t k = 0; k < line.cells.size(); ++k) {
      const PrintoutCell& cell = line.cells[k];
      if (cell.column > 0) tabs[k] = std::max(tabs[k], (cell.column - 1) * column_width);
      widest[k] = std::max(widest[k], printer.TextWidth(cell.text));
    }
  }
  std::vector<double> starts;
  double end = 0;
  for (size_t k = 0; k < tabs.size(); ++k) {
    starts.push_back(k == 0 ? tabs[k] : std::max(tabs[k], end + gap));
    end = starts[k] + widest[k];
  }
  const double left = starts.empty() ? 0 : starts.front();
  for (double& start : starts)
    start -= left;
  width = end - left;
  return starts;
}

}  // namespace

void PrintPrintout(LinePrinter& printer, const std::vector<PrintoutLine>& lines) {
  // 1. The table's columns, in a font made smaller while the table would be
  //    wider than the page (the widths shrink with the font, near enough);
  //    the table is centred on the page.
  double ratio = 1, width = 0;
  std::vector<double> starts = ColumnStarts(printer, lines, ratio, width);
  for (int tries = 0; tries < 8 && width > printer.ScaleWidth(); ++tries) {
    ratio *= printer.ScaleWidth() / width * 0.999;
    starts = ColumnStarts(printer, lines, ratio, width);
  }
  const double left = std::max(0.0, (printer.ScaleWidth() - width) / 2);
  for (double& start : starts)
    start += left;

  for (const PrintoutLine& line : lines) {
    SetLineFont(printer, line.centered ? line.font_size : line.font_size * ratio, line.bold);
    // 2. A new page when the line would pass the page's foot.
    if (printer.CurrentY() > 0 &&
        printer.CurrentY() + printer.TextHeight("X") > printer.ScaleHeight())
      printer.NewPage();
    // 3. A centred text.
    if (line.centered && !line.cells.empty()) {
      const std::string& text = line.cells.front().text;
      printer.SetCurrentX(printer.ScaleWidth() / 2 - printer.TextWidth(text) / 2);
      printer.Print(text, true);
      continue;
    }
    // 4. The texts in their columns.
    for (size_t k = 0; k < line.cells.size(); ++k) {
      printer.SetCurrentX(starts[k]);
      printer.Print(line.cells[k].text, false);
    }
    printer.Print("", true);
  }
}

}  // namespace tavex
