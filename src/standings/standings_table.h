// standings/: division standings under filters, a team's schedule and points
// graph, power ratings and their weekly graph. May include platform/,
// formula/, season/, components/, engine/ and shell/.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "season/session.h"

namespace tavex {

// Which games count in the standings and a team's schedule: each value 0 or 1.
struct StandingsFilter {
  int FilterFavorite = 0;  // only games in which the team was the favourite
  int FilterDog = 0;       // only games in which the team was the underdog
  int FilterGrass = 0;     // only games on grass (surface 0)
  int FilterTurf = 0;      // only games on turf (surface 1)
  int FilterDome = 0;      // only games in a dome (surface 2)
  int CountAwayGames = 0;  // games the team played away count
  int CountHomeGames = 0;  // games the team played at home count
};

// The filter controls of the Standings window.
struct StandingsControls {
  bool AllGames = false;  // "All Games"
  bool Favorite = false;  // "Favorite"
  bool Dog = false;       // "UnderDog"
  int SiteIndex = -1;  // cboSi: -1 none, 0 "All", 1 "Home", 2 "Away", 3 "Grass", 4 "Turf", 5 "Dome"
};

// The filter the controls stand for. "All Games" counts every game: the
// favourite, site and surface restrictions are all lifted.
StandingsFilter FilterFromControls(const StandingsControls& controls);

// Whether one side of a game passes the filter: `home` tells the side, `spread`
// is the home team's line (negative when the home team is favoured; a pick'em
// counts as a favourite game for the home side) and `surface` the game's code.
// The site filter (CountAwayGames, CountHomeGames) is not part of this test.
bool SidePassesFilter(const StandingsFilter& filter, bool home, float spread, int surface);

// A team's counted games.
struct TeamRecord {
  int Wins = 0, Losses = 0, Ties = 0;          // straight up
  int AtsWins = 0, AtsLosses = 0, Pushes = 0;  // against the spread
  int PointsFor = 0, PointsAgainst = 0;
};

// Counts team `team`'s games of weeks first_week..last_week (week indices,
// both included; game slots 0 to 14) that pass the filter. Slots whose scores
// add up to less than 1 (unplayed, empty, 0-0) never count.
TeamRecord CountTeamGames(const SeasonArrays& arrays, const StandingsFilter& filter, int team,
                          int first_week, int last_week);

// One row of a division block, in the order the rows are shown.
struct StandingsRow {
  int Team = 0;           // team index
  int Position = 0;       // position within the division (TeamOrder order)
  std::string Name;       // TeamName(team, 0, 3)
  std::string Record;     // "10 - 5 - 1": wins, losses, ties
  std::string AtsRecord;  // wins, losses, pushes against the spread
  int PointsFor = 0;
  int PointsAgainst = 0;
  float WinKey = -1;  // wins / (wins + losses); -1 without a decision
};

// A division block and where it stands in the standings grid (rows and
// columns counted as the grid counts them).
struct DivisionBlock {
  std::string Name;  // "AFC East" ...
  int FirstRow = 0;
  int FirstColumn = 0;
  std::vector<StandingsRow> Rows;  // sorted by WinKey, best first
};

// The standings of the selected week, or the error that stopped them.
struct StandingsTable {
  std::string Error;                     // empty when the table is whole
  std::vector<DivisionBlock> Divisions;  // the six blocks in TeamOrder order
};

// Computes the standings of every team from the first week of the selected
// week's season (FormulaParams(13)) through the selected week under the
// filter. Divisions are sorted with SortIndex in descending order of WinKey.
// On any failure (a selected week off the loaded axis, a counter overflow)
// returns the error alone and no partial table.
StandingsTable ComputeStandings(const Session& session, const StandingsFilter& filter);

// "10 - 5 - 1".
std::string RecordText(int a, int b, int c);

}  // namespace tavex
