#pragma once

#include <cstdint>

#include "season/session.h"
#include "statistics/stats_table.h"

namespace tavex {

// Box scores read straight from the season arrays as a load fills them, in
// the 11 columns "Team", "OU/PL", "Score", "RY", "RA", "PY", "PA", "PC",
// "INT", "FUMB" (fumbles lost), "SACK". A game's rows are its away team
// (with the total under "OU/PL") and its home team (with the spread); a
// scheduled game shows "0" scores. Games are shaded alternately: the first
// game Theme and the next White, except that a black ThemeColor1
// (`theme_color1` 0) starts with White. Teams are named as in the selected
// week's season.

// Every game of week `week` (1-based on the week axis): per game the away
// row, the home row and a blank row; an empty slot ends the week. Heading
// "BOXSCORES FOR " + the week's label. A week outside the season arrays
// gives the error "No stats found. Please check your settings" and nothing
// else.
StatsTable WeekBoxScores(const Session& session, int week, uint32_t theme_color1);

// The games of team `team` from the week before the selected week back to
// the first loaded week, newest first, at most one a week: per game a row
// with the week's label in column 1, the away row, the home row and a blank
// row. Heading: the team's name + " BOXSCORES". A team outside 1 to 31
// gives the error "No Stats Available". A selected week that is no
// 16-bit whole number gives "Statistics not available for this week!"
// (title "Missing Stats"); a selected week past the season arrays "No
// stats found. Please check your settings".
StatsTable TeamBoxScores(const Session& session, int team, uint32_t theme_color1);

}  // namespace tavex
