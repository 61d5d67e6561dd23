/*
 * Pins what the team tables return for a team number, a season and a choice between city and
 * nickname. The functions ending in Of take a plain year, while TeamName, TeamCode3 and
 * TeamIndexFromName also take a session, which supplies the season when the year passed in is zero
 * and writes it back. The name cases are fixed first, then the reverse lookup, and the round trip
 * feeds each name from the one into the other. Logos, the division order and surface names are
 * checked apart from these.
 */
#include "season/team_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace tavex {
namespace {

// Cases stand on both sides of the years in which a name changes. City and nickname can change in
// different seasons: team 12 turns from Houston to Tennessee in 1997 but stays the Oilers through
// 1998 and becomes the Titans in 1999. Numbers 100 and 101 are the UNDER and OVER entries, and 0,
// 32 and -1 give an empty name.
TEST(TeamTables, NamesFollowTheEras) {
  const struct {
    int team;
    int year;
    bool city;
    const char* name;
  } cases[] = {
      {1, 1987, true, "St.Louis"},
      {1, 1988, true, "Phoenix"},
      {1, 1990, true, "Phoenix"},
      {1, 1993, true, "Phoenix"},
      {1, 1994, true, "Arizona"},
      {1, 1990, false, "Cardinals"},
      {3, 1995, true, "Cleveland"},
      {3, 1995, false, "Browns"},
      {3, 1996, true, "Baltimore"},
      {3, 1996, false, "Ravens"},
      {12, 1996, true, "Houston"},
      {12, 1997, true, "Tennessee"},
      {12, 1997, false, "Oilers"},
      {12, 1998, false, "Oilers"},
      {12, 1999, false, "Titans"},
      {13, 1983, true, "Baltimore"},
      {13, 1984, true, "Indianapolis"},
      {22, 1994, true, "Los Angeles"},
      {22, 1995, true, "Oakland"},
      {25, 1994, true, "Los Angeles"},
      {25, 1995, true, "St.Louis"},
      {31, 1999, true, "Cleveland"},
      {31, 1999, false, "Browns"},
      {11, 2001, true, "Green Bay"},
      {100, 2001, true, "UNDER"},
      {101, 1990, false, "OVER"},
      {0, 2001, true, ""},
      {32, 2001, true, ""},
      {-1, 2001, false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TeamNameOf(c.team, c.year, c.city), c.name) << c.team << " " << c.year;
}

// Short codes are padded with spaces to keep the width, as in "LA " and "GB ". Team 0 gives three
// spaces, whereas a number outside the table, such as 40, gives an empty string.
TEST(TeamTables, CodesAreThreeCharacters) {
  const struct {
    int team;
    int year;
    bool city;
    const char* code;
  } cases[] = {{1, 1990, true, "Pho"},  {1, 1987, true, "StL"},   {1, 2001, true, "Ari"},
               {1, 2001, false, "Crd"}, {22, 1994, true, "LA "},  {22, 1995, true, "Oak"},
               {11, 2001, true, "GB "}, {3, 1995, false, "Bwn"},  {3, 1996, false, "Rav"},
               {12, 1997, true, "Ten"}, {12, 1997, false, "Oil"}, {12, 1999, false, "Tit"},
               {0, 2001, true, "   "},  {100, 2001, true, "UND"}, {101, 2001, false, "OVR"},
               {40, 2001, true, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(TeamCode3Of(c.team, c.year, c.city), c.code) << c.team << " " << c.year;
  // The sweep compares only lengths, so it catches a missing pad in a season that the cases above
  // don't list.
  for (int team = 1; team <= 31; ++team)
    for (int year = 1984; year <= 2001; ++year) {
      EXPECT_EQ(TeamCode3Of(team, year, true).size(), 3u);
      EXPECT_EQ(TeamCode3Of(team, year, false).size(), 3u);
    }
}

TEST(TeamTables, StylesAndYearZeroFollowTheSession) {
  Session session;
  session.Arrays.CurrentYear = 2001;
  // With 21 as the first entry and 2001 as the current year, week 5 resolves to 2000, and week 22
  // to 2001 as its week 22 - 21 = 1.
  session.Arrays.YearFirstWeek = {21, 0, 0};
  session.Formula.FormulaParams[fpCurrentWeek] = 5;  // a week of 2000
  int16_t year = 0;
  // Style 3 of TeamName follows CityNames, so the same style gives "Tennessee" here and "Oilers"
  // once the flag is cleared. Styles 1 and 0 give city and nickname whatever the flag says.
  session.CityNames = true;
  EXPECT_EQ(TeamName(12, year, 3, session), "Tennessee");
  EXPECT_EQ(year, 2000);
  session.CityNames = false;
  // A year other than zero is used as given and must come back unchanged.
  year = 1997;
  EXPECT_EQ(TeamName(12, year, 3, session), "Oilers");
  EXPECT_EQ(TeamName(12, year, 1, session), "Tennessee");
  EXPECT_EQ(TeamName(12, year, 0, session), "Oilers");
  EXPECT_EQ(year, 1997);
  // Zero has to be set again before each lookup that should take its season from the session,
  // since the call overwrites it.
  year = 0;
  session.Formula.FormulaParams[fpCurrentWeek] = 22;  // week 1 of 2001
  // The styles of TeamCode3 differ from those of TeamName: -1 gives the city code even with
  // CityNames false, and 1 gives the nickname code.
  EXPECT_EQ(TeamCode3(22, year, -1, session), "Oak");
  EXPECT_EQ(year, 2001);
  year = 1994;
  EXPECT_EQ(TeamCode3(22, year, -1, session), "LA ");
  EXPECT_EQ(TeamCode3(22, year, 1, session), "Rai");
  year = 0;
  EXPECT_EQ(TeamIndexFromName("Browns", year, session), 31);
  EXPECT_EQ(year, 2001);
}

// The year decides only between teams that share a name: "St.Louis" is team 1 in 1987 and team 25
// in 1988. A name from another era still finds its team, as "Phoenix" does in 2001. Empty text and
// "None" give 0, unknown text gives -1, and so does the lower-case "giants".
TEST(TeamTables, IndexFromNameRules) {
  const struct {
    const char* name;
    int year;
    int team;
  } cases[] = {{"", 2001, 0},           {"None", 2001, 0},
               {"UNDER", 2001, 100},    {"OVER", 2001, 101},
               {"St.Louis", 1987, 1},   {"St.Louis", 1988, 25},
               {"Baltimore", 1996, 3},  {"Baltimore", 1995, 13},
               {"Baltimore", 1983, 13}, {"Cleveland", 1995, 3},
               {"Cleveland", 1996, 31}, {"Browns", 1995, 3},
               {"Browns", 1999, 31},    {"Ravens", 1990, 3},
               {"Rams", 2001, 25},      {"Los Angeles", 1990, 25},
               {"Oilers", 2001, 12},    {"Phoenix", 2001, 1},
               {"Oakland", 1990, 22},   {"giants", 2001, -1},
               {"Nobody", 2001, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(TeamIndexFromNameOf(c.name, c.year), c.team) << c.name << " " << c.year;
}

// Every name a team bears in a season leads back to the team, except names two
// teams bore that season: the city "Los Angeles" of the Raiders up to 1994
// reads as the Rams, and team 31's "Cleveland Browns" up to 1995 (before that
// franchise played) read as team 3, the Browns of those seasons.
TEST(TeamTables, NamesRoundTripForEveryTeamAndSeason) {
  for (int year = 1984; year <= 2001; ++year) {
    for (int team = 1; team <= 31; ++team) {
      for (bool city : {true, false}) {
        const std::string name = TeamNameOf(team, year, city);
        int expected = team;
        if (team == 22 && city && year <= 1994) expected = 25;
        // Both city and nickname are shared here, so the city flag plays no part. The exception
        // ends with 1995 because team 3 is the Baltimore Ravens from 1996 on.
        if (team == 31 && year <= 1995) expected = 3;
        EXPECT_EQ(TeamIndexFromNameOf(name, year), expected) << name << " " << year;
      }
    }
  }
}

// The logo follows the season as names do: team 3 has code CLE in 1995 and BAL in 1996, with
// different colours. The path is the given folder, then images, then the code with .gif.
TEST(TeamTables, LogoFilesAndColours) {
  const TeamLogo jak = TeamLogoFile(14, 2001, "/prog");
  EXPECT_TRUE(jak.found);
  EXPECT_EQ(jak.code, "JAK");
  EXPECT_EQ(jak.file, std::filesystem::path("/prog/images/JAK.gif"));
  EXPECT_EQ(TeamLogoFile(1, 2001, "/p").color1, 0x80u);
  EXPECT_EQ(TeamLogoFile(17, 2001, "/p").color2, 0x00FFFFu);
  const TeamLogo ravens = TeamLogoFile(3, 1996, "/p");
  EXPECT_EQ(ravens.code, "BAL");
  EXPECT_EQ(ravens.color1, RGB(0, 0, 128));
  const TeamLogo browns = TeamLogoFile(3, 1995, "/p");
  EXPECT_EQ(browns.code, "CLE");
  EXPECT_EQ(browns.color1, RGB(255, 128, 0));
  // 0 and 32 lie just outside the range of teams, 1 to 31.
  EXPECT_FALSE(TeamLogoFile(0, 2001, "/p").found);
  EXPECT_FALSE(TeamLogoFile(32, 2001, "/p").found);
  EXPECT_EQ(TeamLogoFile(32, 2001, "/p").code, "");
}

TEST(TeamTables, DivisionOrderHoldsEveryTeamOnce) {
  // A set drops duplicates, so 31 distinct values between 1 and 31 prove that each team occurs
  // once. The entry after them holds 0.
  std::set<int> teams(TeamOrder.begin(), TeamOrder.begin() + 31);
  EXPECT_EQ(teams.size(), 31u);
  EXPECT_EQ(*teams.begin(), 1);
  EXPECT_EQ(*teams.rbegin(), 31);
  EXPECT_EQ(TeamOrder[31], 0);
}

TEST(TeamTables, SurfaceNames) {
  EXPECT_EQ(SurfaceName(0), "Grass");
  EXPECT_EQ(SurfaceName(1), "Turf");
  EXPECT_EQ(SurfaceName(2), "Dome");
  EXPECT_EQ(SurfaceName(3), "???");
  EXPECT_EQ(SurfaceName(-1), "???");
}

}  // namespace
}  // namespace tavex
