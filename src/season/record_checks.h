#pragma once

#include <string>

#include "platform/dates.h"
#include "season/game_record.h"

namespace tavex {

// The seasons the program shows (its year box) and keeps files of.
inline constexpr int kFirstSeasonYear = 1984;
inline constexpr int kLastSeasonYear = 2001;
// Regular-season and playoff weeks of a season.
inline constexpr int kLastWeekOfSeason = 22;

// The range a value of a game may take, as the stat-file import and the entry
// windows check it: the spread (the home team's line) and the total.
struct ValueRange {
  double low;
  double high;
  bool contains(double value) const { return value >= low && value <= high; }
};
inline constexpr ValueRange kSpreadRange{-100, 100};
inline constexpr ValueRange kTotalRange{0, 200};

// A range as messages quote it: "-100 to 100".
std::string RangeText(const ValueRange& range);

// Whether a date (days since 30 December 1899) is one a game of the season of
// `year` may bear: from 1 July of that year to 30 June of the next (the
// bundled seasons run from late August to early February).
bool IsDateOfSeason(double date, int year);

// Those dates as messages quote them, "07/01/2001 to 06/30/2002", in the
// given date form ("01.07.2001 to 30.06.2002").
std::string SeasonDatesText(int year, const rt::DateForm& form = {});

// Whether a team index names a team of a season: 1 to 31, less the teams that
// came later (5 and 14 from 1995 on, 31 from 1999 on).
bool IsTeamOfSeason(int team, int year);

// The team indices of a season as text: "1 to 31", "1 to 30 except 5 and 14".
std::string SeasonTeamsText(int year);

// Why a record cannot be loaded as a game of the season file of `year`, or
// "" when it can: its year must be the file's, its week 1 to 22, its teams 1
// to 31 and different, or the same for a placeholder of the schedule (0 for
// none allowed), which holds no score.
std::string GameRecordFault(const GameRecord& record, int year);

}  // namespace tavex
