/*
 * Holds the constant tables that link a statistic's code to its heading, its sort direction and
 * the league column that ranks it. The lookups share no changing state, and each has a fallback
 * for a value it does not list.
 */
#include "statistics/stat_codes.h"

#include <algorithm>

namespace tavex {

// The size must match the rows: with fewer than 37, the remaining entries would have code 0 and a
// null heading, from which StatHeading(0) would build a string.
const std::array<StatCode, 37> kStatCodes = {{
    {1, "TOTAL POINTS SCORED"},
    {2, "TOTAL RUSHING YARDS"},
    {3, "TOTAL PASSING YARDS"},
    {4, "TOTAL PASSING ATTEMPTS"},
    {5, "TOTAL RUSHING ATTEMPTS"},
    {6, "TOTAL PASS COMPLETIONS"},
    {7, "TOTAL INTERCEPTIONS THROWN"},
    {8, "TOTAL FUMBLES"},
    {9, "TOTAL SACKS AGAINST"},
    {10, "TOTAL POINTS SCORED AGAINST"},
    {11, "TOTAL RUSHING YARDS AGAINST"},
    {12, "TOTAL PASSING YARDS AGAINST"},
    {13, "TOTAL PASSING ATTEMPTS AGAINST"},
    {14, "TOTAL RUSHING ATTEMPTS AGAINST"},
    {15, "TOTAL PASS COMPLETIONS AGAINST"},
    {16, "TOTAL INTERCEPTIONS FOR"},
    {17, "TOTAL FUMBLES RECOVERED"},
    {18, "TOTAL SACKS FOR"},
    {100, "AVERAGE POINTS SCORED"},
    {101, "AVERAGE POINTS AGAINST"},
    {102, "AVERAGE RUSHING YARDS"},
    {103, "AVERAGE RUSHING YARDS AGAINST"},
    {104, "AVERAGE PASSING YARDS"},
    {105, "AVERAGE PASSING YARDS AGAINST"},
    {106, "AVERAGE YARDS PER POINT"},
    {107, "AVERAGE YARDS PER POINT AGAINST"},
    {108, "AVERAGE YARDS PER RUSH"},
    {109, "AVERAGE YARDS PER RUSH AGAINST"},
    {110, "AVERAGE YARDS PER PASS COMPLETED"},
    {111, "AVE. YARDS/PASS COMPLETED AGAINST"},
    {112, "AVERAGE YARDS PER PASS ATTEMPT"},
    {113, "AVERAGE YARDS PER PASS AGAINST"},
    {114, "OFFENSIVE PASSING PERCENTAGE"},
    {128, "AVERAGE POINTS PER 100 YARDS"},
    {129, "AVERAGE POINTS/100 YARDS AGAINST"},
    {132, "AVERAGE OFFENSIVE TIME OF POSSESSION"},
    {133, "TIME OF POSSESSION ALLOWED"},
}};

// Searches instead of indexing because the codes have gaps, such as 18 to 100 and 114 to 128.
std::string StatHeading(int code) {
  for (const StatCode& c : kStatCodes)
    if (c.code == code) return c.heading;
  return "";
}

bool RanksAscending(int code) {
  // Any code not listed ranks highest first: 7 does, while 8 ranks lowest first.
  static constexpr std::array<int, 15> kAscending = {6,   8,   9,   10,  11,  13,  14, 15,
                                                     101, 103, 105, 106, 111, 113, 129};
  return std::find(kAscending.begin(), kAscending.end(), code) != kAscending.end();
}

int LeagueColumnCode(int column) {
  // Columns 2 to 16: Points, R Yds, P Yds, Y/R, Y/P, RAtt, PAtt, P C, INT,
  // Fum, P%, Y/Att, Sack, P/100, TOP.
  static constexpr std::array<int, 15> kCodes = {100, 102, 104, 108, 110, 5,   4,  6,
                                                 7,   8,   114, 112, 9,   128, 132};
  if (column < 2 || column > 16) return 0;
  // Column 3 reads index 1 and gives 102, an average, but columns 7 to 11 and 14 give totals, as
  // column 7 gives 5.
  return kCodes[column - 2];
}

}  // namespace tavex
