#include "entry/box_score_printout.h"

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

void PrintPrintout(LinePrinter& printer, const std::vector<PrintoutLine>& lines) {
  for (const PrintoutLine& line : lines) {
    printer.SetFontSize(line.font_size);
    printer.SetFontBold(line.bold);
    // 1. A new page when the line would pass the page's foot.
    if (printer.CurrentY() > 0 &&
        printer.CurrentY() + printer.TextHeight("X") > printer.ScaleHeight())
      printer.NewPage();
    // 2. A centred text.
    if (line.centered && !line.cells.empty()) {
      const std::string& text = line.cells.front().text;
      printer.SetCurrentX(printer.ScaleWidth() / 2 - printer.TextWidth(text) / 2);
      printer.Print(text, true);
      continue;
    }
    // 3. The texts at their columns, never over the text before them.
    printer.SetCurrentX(0);
    bool first = true;
    for (const PrintoutCell& cell : line.cells) {
      if (cell.column > 0) {
        const double column = (cell.column - 1) * printer.CharacterWidth();
        const double after = printer.CurrentX() + (first ? 0 : printer.TextWidth(" "));
        printer.SetCurrentX(column >= printer.CurrentX() ? column : after);
      }
      printer.Print(cell.text, false);
      first = false;
    }
    printer.Print("", true);
  }
}

}  // namespace tavex
