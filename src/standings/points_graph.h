#pragma once

#include <cstdint>
#include <string>

#include "components/graph.h"
#include "season/session.h"

namespace tavex {

// A team's points graph: the points it scored and allowed in each week of the
// season of the selected week, with the averages in the legends.
struct PointsGraph {
  std::string Error;   // empty when the graph was built (or there is nothing to show)
  bool Shown = false;  // false: the team has no game after the range's first week
  int FirstWeek = 0;   // week index of column 0
  // Rows 0 to 2 by columns 0 to n: the opponent's three-letter city code
  // ("Mia", "GB "), the points for and the points against. A week without a
  // game of the team holds empty cells; a game not played yet its label only.
  GraphTable Data;
  float AverageFor = 0;  // per week with a stored score, rounded to one decimal
  float AverageAgainst = 0;
  std::string LegendFor;      // "Points For (23.2)"
  std::string LegendAgainst;  // "Points Against (17)"
  std::string Title;          // "Points Scored For / Against - New England for 2001"
  uint32_t ForeColor = 0;     // the team's first colour
  uint32_t ColorFor = 0;      // series 0: the team's second colour
  uint32_t ColorAgainst = 0;  // series 1: the team's first colour
};

// Builds team `team`'s points graph. The range is the newest season's first
// week through the selected week, or the whole of an older season when one is
// selected; it ends at the last week in which the team has a game (a slot with
// the team on one side and another team on the other, the first in slot
// order). Filters do not apply. Each average counts only the weeks with a
// stored score, so it is the team's average per game played (0 with none).
// Names and codes follow the season of the selected week. On failure (a team
// outside 1 to 31, a selected week off the loaded axis) returns the error.
// The legends' averages show `decimal_separator`.
PointsGraph BuildPointsGraph(const Session& session, int team, char decimal_separator = '.');

}  // namespace tavex
