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

PrintoutLine Row(const std::string& team, int64_t line, const Side& s) {
  const std::array<int, 15> numbers = {
      s.score,        s.first_downs, s.rush_yards,    s.rush_att,     s.pass_yards,
      s.pass_att,     s.pass_comp,   s.interceptions, s.return_yards, s.fumbles,
      s.fumbles_lost, s.sacks,       s.sack_yards,    s.penalties,    s.penalty_yards};
  PrintoutLine row;
  row.cells.push_back({kColumns[0], team});
  row.cells.push_back({kColumns[1], LineText(line)});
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
                                               bool city, const std::string& week_label) {
  std::vector<PrintoutLine> lines;
  lines.push_back(Centered(14, "Tavex Statistics"));
  lines.push_back(Centered(10, "Boxscores for " + week_label));
  lines.push_back({});

  // The heading row; "T.O.P." stands after "PEN.Y", where its values do.
  PrintoutLine heading{10, true, false, {}};
  for (size_t i = 0; i < kHeadings.size(); ++i)
    heading.cells.push_back({kColumns[i], kHeadings[i]});
  heading.cells.push_back({0, " T.O.P."});
  lines.push_back(heading);

  for (const GameRecord& r : games) {
    lines.push_back(
        Row(TeamNameOf(r.AwayTeam, year, city), r.Total,
            {r.AwayScore, r.AwayFirstDowns, r.AwayRushYards, r.AwayRushAtt, r.AwayPassYards,
             r.AwayPassAtt, r.AwayPassComp, r.AwayInt, r.AwayReturnYards, r.AwayFumbles,
             r.AwayFumblesLost, r.AwaySacks, r.AwaySackYards, r.AwayPenalties, r.AwayPenaltyYards,
             r.AwayTopMin, r.AwayTopSec}));
    lines.push_back(
        Row(TeamNameOf(r.HomeTeam, year, city), r.Spread,
            {r.HomeScore, r.HomeFirstDowns, r.HomeRushYards, r.HomeRushAtt, r.HomePassYards,
             r.HomePassAtt, r.HomePassComp, r.HomeInt, r.HomeReturnYards, r.HomeFumbles,
             r.HomeFumblesLost, r.HomeSacks, r.HomeSackYards, r.HomePenalties, r.HomePenaltyYards,
             r.HomeTopMin, r.HomeTopSec}));
    lines.push_back({});
  }
  return lines;
}

namespace {

// Where each text of a line starts, from the left margin, in the current
// font, columns `column_width` apart; `end` receives where the line's last
// text ends.
std::vector<double> Place(const LinePrinter& printer, const PrintoutLine& line, double column_width,
                          double& end) {
  std::vector<double> at;
  double x = 0;
  for (size_t i = 0; i < line.cells.size(); ++i) {
    const PrintoutCell& cell = line.cells[i];
    if (cell.column > 0)
      x = std::max((cell.column - 1) * column_width, x + (i == 0 ? 0 : printer.TextWidth(" ")));
    at.push_back(x);
    x += printer.TextWidth(cell.text);
  }
  end = x;
  return at;
}

// Sets a line's font and returns its column width: the average character
// width of the plain font of that size, so bold headings stand over their rows.
double SetLineFont(LinePrinter& printer, double size, bool bold) {
  printer.SetFontSize(size);
  printer.SetFontBold(false);
  const double column_width = printer.CharacterWidth();
  printer.SetFontBold(bold);
  return column_width;
}

}  // namespace

void PrintPrintout(LinePrinter& printer, const std::vector<PrintoutLine>& lines) {
  // 1. The rows' font is made smaller when the widest row would pass the
  //    page's right edge, so every column keeps its place on the page.
  double widest = 0;
  for (const PrintoutLine& line : lines) {
    if (line.centered) continue;
    const double column_width = SetLineFont(printer, line.font_size, line.bold);
    double end = 0;
    Place(printer, line, column_width, end);
    widest = std::max(widest, end);
  }
  const double fit = widest > printer.ScaleWidth() ? printer.ScaleWidth() / widest : 1.0;

  for (const PrintoutLine& line : lines) {
    const double column_width =
        SetLineFont(printer, line.centered ? line.font_size : line.font_size * fit, line.bold);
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
    // 4. The texts at their columns, never over the text before them.
    double end = 0;
    const std::vector<double> at = Place(printer, line, column_width, end);
    for (size_t i = 0; i < line.cells.size(); ++i) {
      printer.SetCurrentX(at[i]);
      printer.Print(line.cells[i].text, false);
    }
    printer.Print("", true);
  }
}

}  // namespace tavex
