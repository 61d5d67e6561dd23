#pragma once

#include <array>
#include <string>

namespace tavex {

// Statistic codes of the Statistics window: 1 to 18 a total (totals element
// code - 1), 100 to 133 an average or ratio (averages element code - 100).
struct StatCode {
  int code;
  const char* heading;  // the heading written above a ranking of the code
};

// Every code a menu item or a league-table heading ranks, with its heading.
extern const std::array<StatCode, 37> kStatCodes;

// The heading of a code; empty for a code not in kStatCodes.
std::string StatHeading(int code);

// Whether a ranking of the code lists the lowest value first. Exactly codes 6,
// 8, 9, 10, 11, 13, 14, 15, 101, 103, 105, 106, 111, 113 and 129 do.
bool RanksAscending(int code);

// Whether the code is a time of possession (shown as minutes and seconds).
inline bool IsTimeCode(int code) {
  return code >= 132;
}

// The code a click on column `column` (1 to 16) of the league table ranks;
// 0 for "Team Name" and any other column (nothing happens).
int LeagueColumnCode(int column);

}  // namespace tavex
