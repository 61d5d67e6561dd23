#pragma once

#include "season/session.h"
#include "statistics/stats_table.h"

namespace tavex {

// The ranking of statistic `code` (1 to 18 a total, 100 to 133 an average,
// see stat_codes.h) over the formula's window before the selected week.
// Without separate home and away games the ranked teams are the 31 team
// indices; with them the teams of the selected week's games, each game's
// home team (over its home games) before its away team (over its away
// games). The window's engine supplies the figures: a team it counts no game
// for (with separate home and away: both teams of a game whose away team
// has none) keeps empty Games and Stat cells.
//
// Rows are sorted on the statistic, lowest first for the codes
// RanksAscending names, else highest first; equal figures by name; rows
// without figures last, by name. Of N rows the first N / 2 rounded down plus
// one fill columns 1-3 ("Team Name", "Games", "Stat") from the top, the rest
// columns 5-7 from the top. The last row's columns 5-7 then hold "League
// Ave." ("Average" with separate home and away games) and the mean over the
// teams with figures, both in red; a time's mean is plain. No team with
// figures: no average row. Statistics read through "0.0", times (codes 132
// and 133) as TimeText. The heading is the code's heading.
StatsTable StatRanking(Session& session, int code);

}  // namespace tavex
