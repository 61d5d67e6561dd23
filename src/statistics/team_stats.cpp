/*
 * Fills the offence and defence table of one team and builds the list of conferences, divisions
 * and teams. TeamStats looks for the team's game in the selected week, records which side it
 * plays, and only then calls the engine, whose Stats callback uses that side to write the rows. If
 * the engine raises no event, the table keeps its heading and columns but has no rows.
 */
#include "statistics/team_stats.h"

#include <array>

#include "engine/kv_predict.h"
#include "platform/numbers.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

// A row of a team table: its label and the offence and defence elements.
struct TeamRow {
  const char* label;
  // Both indices point into the averages for kAverageRows and into the totals for kTotalRows, so a
  // row cannot be moved between the two tables unchanged.
  int offence;
  int defence;
};

constexpr std::array<TeamRow, 8> kAverageRows = {{
    {"Points", 0, 1},
    {"Rushing Yards", 2, 3},
    {"Passing Yards", 4, 5},
    {"Yards / Rush", 8, 9},
    {"Yards / Pass", 12, 13},
    {"Yards / Point", 6, 7},
    {"Points / 100", 28, 29},
    {"Ints.", 22, 23},
}};

// The defence total lies nine elements after the offence total, as in 0 and 9 or 7 and 16, whereas
// in the averages it is the next element.
constexpr std::array<TeamRow, 8> kTotalRows = {{
    {"Points", 0, 9},
    {"Rushing Yards", 1, 10},
    {"Rushing Attempts", 4, 13},
    {"Passing Yards", 2, 11},
    {"Pass Attempts", 3, 12},
    {"Pass Complet.", 5, 14},
    {"Ints.", 6, 15},
    {"Fumbles", 7, 16},
}};

std::string NameOf(int team, const Session& session) {
  int16_t year = 0;
  return TeamName(team, year, 3, session);
}

}  // namespace

std::vector<TeamListItem> TeamListItems(const Session& session) {
  static constexpr const char* kDivisions[] = {"AFC East", "AFC Central", "AFC West",
                                               "NFC East", "NFC Central", "NFC West"};
  // Positions in TeamOrder, not team indices, at which a division's heading is inserted ahead of
  // its first team. Position 16 opens the NFC, which is why the parent below changes after 15.
  static constexpr int kDivisionStarts[] = {0, 5, 11, 16, 21, 26};
  std::vector<TeamListItem> items = {{"AFC", 0, 32}, {"NFC", 0, 33}};
  int division = 0;
  for (int i = 0; i < kTeamCount; ++i) {
    const int parent = i <= 15 ? 1 : 2;
    // Testing division < 6 first prevents a read past kDivisionStarts once the last heading has
    // been added.
    if (division < 6 && i == kDivisionStarts[division])
      items.push_back({kDivisions[division++], parent, -1, 0, true});
    const int team = TeamOrder[i];
    items.push_back({NameOf(team, session), parent, team, team, false});
  }
  return items;
}

std::string TeamStatsHeading(const Session& session, int team) {
  const float rolling = session.Formula.FormulaParams[fpRollingAverage];
  const std::string name = NameOf(team, session);
  // A rolling average of zero or less is worded as the whole season instead of a number of games.
  if (rolling <= 0) return "Stats for " + name + " for the season.";
  return "Stats for " + name + " over the last " + rt::CStrSingle(rolling) + " games";
}

StatsTable TeamStats(Session& session, int team, bool averages) {
  StatsTable table;
  // Returns before the heading and columns are set, so the result carries only the error.
  if (team < 1 || team > kTeamCount) {
    table.error = "No Stats Available";
    return table;
  }
  table.heading = TeamStatsHeading(session, team);
  table.grid_share = 0.5;
  table.width_of = WindowWidth::Outer;
  table.columns = {{"1", averages ? "Average Stats" : "Total Stats", 0.5},
                   {"2", "Offense", 0.24},
                   {"3", "Defense", 0.24}};

  // 1. The side the team plays in the selected week decides which figures
  //    the Stats event shows: the home side for a home game, else the away side.
  const FormulaArray& fp = session.Formula.FormulaParams;
  const int16_t week = ToInt16(fp[fpCurrentWeek]);
  const int16_t games = ToInt16(fp[fpRollingAverage]);
  const SeasonArrays& arrays = session.Arrays;
  KvPredict engine(arrays, session.Formula);
  // Captured by reference, so it must have its final value before the engine is called.
  bool home_side = false;
  engine.Stats = [&](StatTotals& home_stat, StatTotals& away_stat, StatAverages& home_ave,
                     StatAverages& away_ave) {
    // Both tables need the same number of rows: arrays of different lengths are different types,
    // and this expression would not compile.
    const auto& rows = averages ? kAverageRows : kTotalRows;
    // Each event replaces the rows, so repeated events cannot stack up several sets.
    table.rows.clear();
    for (const TeamRow& r : rows) {
      std::string offence, defence;
      if (averages) {
        const StatAverages& a = home_side ? home_ave : away_ave;
        offence = DecimalText(a[r.offence]);
        defence = DecimalText(a[r.defence]);
      } else {
        const StatTotals& t = home_side ? home_stat : away_stat;
        offence = NumberText(t[r.offence]);
        defence = NumberText(t[r.defence]);
      }
      table.rows.push_back({{{r.label}, {offence}, {defence}}});
    }
  };

  // 2. Ask the engine: a home team through both sides, an away team or a
  //    team without a game through the away side.
  bool found = false;
  if (week >= 1 && WeekInArrays(arrays, week - 1)) {
    for (int g = 0; g < kSlotsPerWeek && !found; ++g) {
      const int16_t* slot = arrays.GameData.data() + SeasonArrays::SlotIndex(week - 1, g);
      if (slot[SlotAwayTeam] == team) {
        found = true;
        engine.lastgame_opponent(static_cast<int16_t>(team), week, games);
      } else if (slot[SlotHomeTeam] == team) {
        found = true;
        home_side = true;
        // The same team goes through both calls: the away call's event also carries the home
        // figures, and home_side makes the callback show those.
        engine.lastgame_team(static_cast<int16_t>(team), week, games);
        engine.lastgame_opponent(static_cast<int16_t>(team), week, games);
      }
    }
  }
  // Covers a team without a game that week and a week outside the arrays; home_side is still
  // false, so the away figures are shown.
  if (!found) engine.lastgame_opponent(static_cast<int16_t>(team), week, games);
  return table;
}

}  // namespace tavex
