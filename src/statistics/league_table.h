#pragma once

#include <string>
#include <vector>

#include "season/session.h"
#include "statistics/stats_table.h"

namespace tavex {

// The form of the league table: full (offence and defence rows per team), or
// simplified as numbers or as letter grades (View > Simplified Stats).
enum class LeagueForm { Full, Numbers, Letters };

// The 16 columns of the league table ("Team Name" ... "TOP"), as shares of
// the grid's width.
std::vector<StatsColumn> LeagueColumns();

// The heading of the league table: "Stats for " + the selected week's label +
// " using " + the averaging window, then CR LF and whether home and away
// games count apart. `season_to_date` is the formula editor's season-to-date
// box.
std::string LeagueHeading(const Session& session, bool season_to_date);

// The league table of the selected week (FormulaParams(13)): for each game
// slot that holds a game, the window's engine computes the home team's and
// then the away team's averages over the formula's window, and the game adds
// a block of rows: in full form away offence, away "   DEFENSE", home
// offence, home "   DEFENSE" and a blank row, blocks shaded white, then
// ThemeColor1, alternately; simplified, an away row, a home row and a blank
// row, unshaded. A game whose away team has no counted game adds nothing.
// Numbers read through "0.0", times as TimeText. Writes FormulaParams(12) as
// the engine does. A selected week below 1 gives the error "Week can not be
// 0" with the heading and columns and no rows.
StatsTable LeagueTable(Session& session, LeagueForm form, bool season_to_date);

// The letter grade (" A" to " F") of league column `column` (2 to 15) for the
// sum of a team's own average and its opponent's average allowed; empty for
// another column.
std::string LetterGrade(int column, float sum);

// The letter grade of a time of possession `seconds` (the mean of the team's
// own and its opponent's allowed): its whole minutes by 59.99 seconds, " A"
// from 32, " B" 31, " C" 29 and 30, " D" 28, else " F".
std::string TimeGrade(float seconds);

}  // namespace tavex
