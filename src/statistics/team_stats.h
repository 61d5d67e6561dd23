#pragma once

#include <string>
#include <vector>

#include "season/session.h"
#include "statistics/stats_table.h"

namespace tavex {

// One item of the "Team List" popup, numbered from 1 in this order: "AFC",
// "NFC", then each division heading followed by its teams in TeamOrder.
struct TeamListItem {
  std::string caption;    // TeamName(team, 0, 3) for a team
  int parent = 0;         // number of the parent item (1 "AFC", 2 "NFC"); 0 at the top
  int icon = -1;          // picture: 1-31 a team's logo, 32 AFC, 33 NFC; -1 none
  int team = 0;           // the team index of a team item; 0 for the others
  bool division = false;  // a division heading
};

// The 39 items of the team popup, named as in the selected week's season.
std::vector<TeamListItem> TeamListItems(const Session& session);

// The heading of a team's view: "Stats for " + name + " for the season."
// (season to date) or " over the last 4 games".
std::string TeamStatsHeading(const Session& session, int team);

// One team's figures over the formula's window before the selected week, as
// the window's engine computes them: its home-side figures when it plays at
// home in the selected week, else (away, or no game) its away-side figures.
// Averages: the "Average Stats" table (Points, Rushing Yards, Passing Yards,
// Yards / Rush, Yards / Pass, Yards / Point, Points / 100, Ints.) read
// through "0.0"; totals: the "Total Stats" table (Points, Rushing Yards,
// Rushing Attempts, Passing Yards, Pass Attempts, Pass Complet., Ints.,
// Fumbles) as plain numbers; columns "Offense" and "Defense". A team the
// engine counts no game for gets the heading and the columns but no rows. A
// team outside 1 to 31 gives the error "No Stats Available". Writes
// FormulaParams(12) as the engine does.
StatsTable TeamStats(Session& session, int team, bool averages);

}  // namespace tavex
