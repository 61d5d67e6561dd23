/*
 * Checks how standings are built: the controls become a filter, the filter picks which sides of
 * which games count, the counted games become records, and the records order the rows of each
 * division. Made-up seasons with a handful of games pin down the counting and sorting rules, while
 * copied season files are loaded to compare with known records. Either way the selected week must
 * be set before ComputeStandings runs, because counting ends there. That week is stored counting
 * from 1, while the arrays count weeks from 0.
 */
#include "standings/standings_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "season/season_loader.h"
#include "season/team_tables.h"
#include "support/made_up_season.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace tavex {
namespace {

using testing::MadeUpSeason;

// The result points into the table passed in, so that table must be a named variable that outlives
// the pointer. A team in no division gives nullptr, as does a table left empty by an error.
const StandingsRow* FindTeam(const StandingsTable& table, int team) {
  for (const DivisionBlock& d : table.Divisions)
    for (const StandingsRow& r : d.Rows)
      if (r.Team == team) return &r;
  return nullptr;
}

// A true first control overrides the other three, as the last two rows of the next test show, so
// their values here do not matter.
StandingsFilter AllGames() {
  return FilterFromControls({true, false, false, 0});
}

TEST(StandingsFilterTest, ControlsGiveTheFilter) {
  struct Case {
    StandingsControls controls;
    StandingsFilter expected;  // favourite, dog, grass, turf, dome, away, home
  };
  // Site index -1 gives the same filter as 0. Indices 1 and 2 each switch off one of the two site
  // counts, while 3 to 5 each set one surface flag and leave both counts on.
  const Case cases[] = {
      {{false, false, false, -1}, {0, 0, 0, 0, 0, 1, 1}},
      {{false, false, false, 0}, {0, 0, 0, 0, 0, 1, 1}},
      {{false, true, false, 1}, {1, 0, 0, 0, 0, 0, 1}},
      {{false, false, true, 2}, {0, 1, 0, 0, 0, 1, 0}},
      {{false, false, false, 3}, {0, 0, 1, 0, 0, 1, 1}},
      {{false, false, false, 4}, {0, 0, 0, 1, 0, 1, 1}},
      {{false, false, false, 5}, {0, 0, 0, 0, 1, 1, 1}},
      // "All Games" lifts every restriction, the surface one included.
      {{true, false, true, 3}, {1, 1, 0, 0, 0, 1, 1}},
      {{true, true, false, 2}, {1, 1, 0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const StandingsFilter f = FilterFromControls(c.controls);
    SCOPED_TRACE(c.controls.SiteIndex);
    EXPECT_EQ(f.FilterFavorite, c.expected.FilterFavorite);
    EXPECT_EQ(f.FilterDog, c.expected.FilterDog);
    EXPECT_EQ(f.FilterGrass, c.expected.FilterGrass);
    EXPECT_EQ(f.FilterTurf, c.expected.FilterTurf);
    EXPECT_EQ(f.FilterDome, c.expected.FilterDome);
    EXPECT_EQ(f.CountAwayGames, c.expected.CountAwayGames);
    EXPECT_EQ(f.CountHomeGames, c.expected.CountHomeGames);
  }
}

// The spread is the home team's line: negative favours the home side, positive the away side. At 0
// the favourite filter takes the home side and the dog filter the away side, so no side of a
// pick'em is taken by both.
TEST(StandingsFilterTest, FavouriteAndSurfaceTests) {
  const StandingsFilter favourite{1, 0, 0, 0, 0, 1, 1};
  const StandingsFilter dog{0, 1, 0, 0, 0, 1, 1};
  const StandingsFilter turf{0, 0, 0, 1, 0, 1, 1};
  // All flags at 0 means no restriction by line or surface. The away and home counts are 0 too,
  // yet the last case passes an away side, so SidePassesFilter does not apply them and the
  // counting code must check them separately.
  const StandingsFilter none{};
  struct Case {
    const StandingsFilter* filter;
    bool home;
    float spread;
    int surface;
    bool passes;
  };
  const Case cases[] = {
      {&favourite, false, 3.5f, 0, true},   // away favoured when the home line is positive
      {&favourite, false, 0.0f, 0, false},  // a pick'em is an underdog game away
      {&favourite, false, -3.0f, 0, false},
      {&favourite, true, 0.0f, 0, true},  // ... and a favourite game at home
      {&favourite, true, -7.0f, 0, true},
      {&favourite, true, 2.5f, 0, false},
      {&dog, false, 0.0f, 0, true},
      {&dog, true, 0.0f, 0, false},
      {&dog, true, 2.5f, 0, true},
      {&turf, true, 0.0f, 1, true},
      {&turf, true, 0.0f, 0, false},
      {&turf, false, 0.0f, 2, false},
      {&none, false, -3.0f, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.home << " " << c.spread << " " << c.surface);
    EXPECT_EQ(SidePassesFilter(*c.filter, c.home, c.spread, c.surface), c.passes);
  }
}

TEST(StandingsTableTest, CountsRecordsAgainstTheSpreadAndPoints) {
  MadeUpSeason season;
  season.Game(0, 4, 13, 24, 17, -3.5f);  // Buffalo wins by 7, covers 3.5
  season.Game(1, 13, 4, 20, 20, -3.0f);  // a tie: Buffalo (away) +3 covers
  season.Game(2, 4, 16, 10, 13, -3.0f);  // Buffalo loses by 3 as a 3-point favourite
  season.Game(3, 16, 4, 0, 0);           // a 0-0 result never counts
  season.Game(4, 4, 18, -1, -1);         // not played yet
  season.Select(5);
  const StandingsTable table = ComputeStandings(season.session(), AllGames());
  ASSERT_EQ(table.Error, "");
  const StandingsRow* buffalo = FindTeam(table, 4);
  ASSERT_NE(buffalo, nullptr);
  EXPECT_EQ(buffalo->Record, "1 - 1 - 1");
  // The line is added to the home score before comparing: 24 - 3.5 = 20.5 beats 17, 20 - 3 = 17 is
  // under Buffalo's 20, and 10 - 3 = 7 is under 13.
  EXPECT_EQ(buffalo->AtsRecord, "2 - 1 - 0");
  // 24 + 20 + 10 = 54 for and 17 + 20 + 13 = 50 against. Adding the -1 scores of the unplayed game
  // would give 53 and 49.
  EXPECT_EQ(buffalo->PointsFor, 54);
  EXPECT_EQ(buffalo->PointsAgainst, 50);
  // One win, one loss and one tie give 0.5 whether the tie is left out (1 / 2) or counted as half
  // a win (1.5 / 3), so this value does not tell the two rules apart.
  EXPECT_FLOAT_EQ(buffalo->WinKey, 0.5f);
  // The week selected is included; later weeks are not. Each table is kept
  // while a row of it is read.
  season.Select(2);
  const StandingsTable early_table = ComputeStandings(season.session(), AllGames());
  const StandingsRow* early = FindTeam(early_table, 4);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->Record, "1 - 0 - 1");
  EXPECT_EQ(early->AtsRecord, "2 - 0 - 0");
  // Home games only, then underdog games only.
  const StandingsTable home_table =
      ComputeStandings(season.session(), FilterFromControls({false, false, false, 2}));
  // Up to the second week, site index 2 leaves just the 20-20 tie and drops the 24-17 win of the
  // first week.
  const StandingsRow* home = FindTeam(home_table, 4);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->Record, "0 - 0 - 1");
  season.Select(5);
  const StandingsTable dog_table =
      ComputeStandings(season.session(), FilterFromControls({false, false, true, 0}));
  // Team 13 is the underdog in the first week, away against a line of -3.5, and loses 17-24. In
  // the second week it is the home favourite at -3, so that tie and its 20 points stay out.
  const StandingsRow* dog = FindTeam(dog_table, 13);
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->Record, "0 - 1 - 0");
  EXPECT_EQ(dog->PointsFor, 17);
}

TEST(StandingsTableTest, TiedKeysFollowTheDescendingSortOrder) {
  // AFC East positions 0..4 are teams 4, 13, 16, 18, 20. Each case gives the
  // positions' wins and losses and the order the rows must show.
  struct Case {
    std::array<std::pair<int, int>, 5> results;
    std::array<int, 5> order;
  };
  // Equal keys follow the sort's own exchanges, neither position order nor its plain reverse: five
  // equal teams come out reversed, but in the last case positions 0 and 1, both at 1-1, keep their
  // order. Another sort algorithm, even a stable one, could change the rows shown. The last case
  // also puts a team without games at the bottom.
  const Case cases[] = {
      {{{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}}, {4, 3, 2, 1, 0}},
      {{{{2, 0}, {1, 1}, {1, 1}, {1, 3}, {0, 2}}}, {0, 2, 1, 3, 4}},
      {{{{1, 1}, {1, 1}, {3, 1}, {0, 0}, {2, 0}}}, {4, 2, 0, 1, 3}},
  };
  for (const Case& c : cases) {
    MadeUpSeason season;
    // The week runs on across all five teams, so each game has a week to itself and team 1 never
    // plays twice in one. The longest case needs 12 weeks, within the 21 selected below.
    int week = 0;
    for (int q = 0; q < 5; ++q) {
      const int team = TeamOrder[q];
      for (int i = 0; i < c.results[q].first; ++i)
        season.Game(week++, team, 1, 10, 0);
      for (int i = 0; i < c.results[q].second; ++i)
        season.Game(week++, team, 1, 0, 10);
    }
    season.Select(21);
    const StandingsTable table = ComputeStandings(season.session(), AllGames());
    ASSERT_EQ(table.Error, "");
    const DivisionBlock& east = table.Divisions[0];
    std::array<int, 5> shown{};
    for (int r = 0; r < 5; ++r)
      shown[r] = east.Rows[r].Position;
    EXPECT_EQ(shown, c.order);
  }
}

TEST(StandingsTableTest, AWeekOffTheAxisGivesAnErrorAndNoTable) {
  MadeUpSeason season;
  // 0 and 22 lie just outside the accepted weeks; the test above selects 21 without an error.
  for (int week : {0, 22, -4}) {
    season.Select(week);
    const StandingsTable table = ComputeStandings(season.session(), AllGames());
    EXPECT_NE(table.Error, "");
    EXPECT_TRUE(table.Divisions.empty());
  }
}

class RealStandingsTest : public ::testing::Test {
 protected:
  // The folder, the season files and CurrentYear have to be in place before LoadArray, which here
  // loads two seasons, 2000 and 2001.
  RealStandingsTest() {
    session_.ProgramFolder = folder_.path();
    testing::CopySeasons(folder_.path(), {2000, 2001});
    session_.Arrays.CurrentYear = 2001;
    LoadArray(session_, 2, host_, {2026, 12, 12});
  }
  void SelectWeek(int year, int week) {
    session_.Formula.FormulaParams[fpCurrentWeek] =
        static_cast<float>(WeekIndexOf(session_.Arrays, year, week) + 1);
  }

  // Members are destroyed in reverse order, so the folder outlives the session that holds its
  // path.
  testing::TempFolder folder_;
  testing::RecordingHost host_;
  Session session_;
};

TEST_F(RealStandingsTest, Season2001AfterItsLastRegularWeek) {
  SelectWeek(2001, 17);
  session_.CityNames = true;
  const StandingsTable table = ComputeStandings(session_, AllGames());
  ASSERT_EQ(table.Error, "");
  ASSERT_EQ(table.Divisions.size(), 6u);
  const char* names[] = {"AFC East", "AFC Central", "AFC West",
                         "NFC East", "NFC Central", "NFC West"};
  for (int d = 0; d < 6; ++d)
    EXPECT_EQ(table.Divisions[d].Name, names[d]);
  EXPECT_EQ(FindTeam(table, 18)->Record, "11 - 5 - 0");
  EXPECT_EQ(FindTeam(table, 18)->Name, "New England");
  EXPECT_EQ(FindTeam(table, 25)->Record, "14 - 2 - 0");
  EXPECT_EQ(FindTeam(table, 6)->Record, "13 - 3 - 0");
  EXPECT_EQ(FindTeam(table, 24)->Record, "13 - 3 - 0");
  EXPECT_EQ(FindTeam(table, 31)->Record, "7 - 9 - 0");
  EXPECT_EQ(FindTeam(table, 31)->Name, "Cleveland");
  // New England leads the AFC East; Pittsburgh the AFC Central.
  EXPECT_EQ(table.Divisions[0].Rows[0].Team, 18);
  EXPECT_EQ(table.Divisions[1].Rows[0].Team, 24);
  EXPECT_EQ(table.Divisions[1].Rows.size(), 6u);

  // Against the spread every game is a win, a loss or a push, and a push
  // needs a whole-number line.
  const int w = session_.Formula.FormulaParams[fpCurrentWeek] - 1;
  // Week indices run across both loaded seasons, so counting from 0 would mix the games of 2000
  // into the records of 2001.
  const int s = SeasonFirstWeek(session_.Arrays, w);
  for (int p = 0; p < kTeamCount; ++p) {
    const int team = TeamOrder[p];
    const TeamRecord r = CountTeamGames(session_.Arrays, AllGames(), team, s, w);
    EXPECT_EQ(r.AtsWins + r.AtsLosses, r.Wins + r.Losses + r.Ties - r.Pushes) << team;
    int whole_lines = 0;
    for (int k = s; k <= w; ++k)
      for (int g = 0; g < kSlotsPerWeek; ++g) {
        const int16_t* slot = &session_.Arrays.GameData[SeasonArrays::SlotIndex(k, g)];
        const float spread = session_.Arrays.GameLines[SeasonArrays::LineIndex(k, g)];
        // A score sum of at least 1 leaves out both 0-0 results and unplayed games, whose -1
        // scores add up to -2.
        if ((slot[SlotHomeTeam] == team || slot[SlotAwayTeam] == team) &&
            slot[SlotHomeScore] + slot[SlotAwayScore] >= 1 && spread == std::floor(spread))
          ++whole_lines;
      }
    // This is an upper bound, not an equality: a game with a whole-number line can still be
    // covered or missed.
    EXPECT_LE(r.Pushes, whole_lines) << team;
  }
}

TEST_F(RealStandingsTest, AnOlderSeasonCountsFromItsOwnFirstWeek) {
  SelectWeek(2000, 1);
  const StandingsTable first = ComputeStandings(session_, AllGames());
  ASSERT_EQ(first.Error, "");
  int games = 0;
  for (const DivisionBlock& d : first.Divisions)
    for (const StandingsRow& r : d.Rows) {
      // The record text starts with the wins, so the part before the first space is the win count:
      // "1 - 0 - 0" gives 1. More than 1 after a single week would mean that games of other weeks
      // were counted.
      const int w = std::stoi(r.Record.substr(0, r.Record.find(' ')));
      games += w;
      EXPECT_LE(w, 1);
    }
  // Each decided game adds one win to the sum, so this shows that the week really was counted and
  // the rows are not all zeros.
  EXPECT_GT(games, 10);
  SelectWeek(2000, 17);
  const StandingsTable last = ComputeStandings(session_, AllGames());
  for (const DivisionBlock& d : last.Divisions)
    for (const StandingsRow& r : d.Rows) {
      // The older season starts at index 0. Its 17 weeks hold 16 games and one bye for each team.
      const TeamRecord rec = CountTeamGames(session_.Arrays, AllGames(), r.Team, 0,
                                            WeekIndexOf(session_.Arrays, 2000, 17));
      EXPECT_EQ(rec.Wins + rec.Losses + rec.Ties, 16) << r.Team;
    }
}

// A season of 22 weeks puts a week into the spare week after the loaded
// seasons' 21 weeks each: that week is a loaded week like any other.
TEST(StandingsTableTest, AWeekInTheSpareWeekHasItsStandings) {
  testing::TempFolder folder;
  testing::CopySeasons(folder.path(), {1992, 1993, 1994});
  // Both seasons reach the same index. For 1993 it is the 21 weeks of 1992 plus 21, for 1994 the
  // 22 weeks of 1993 plus 20, and both give 42. Each record adds up to 19 games, 16 of the regular
  // season and 3 playoff games, so playoff results count too.
  const struct {
    int selected_year, year, week;
    int team;
    std::string record;
  } cases[] = {
      {1993, 1993, 22, 8, "15 - 4 - 0"},   // Dallas after the Super Bowl
      {1993, 1993, 22, 4, "14 - 5 - 0"},   // Buffalo
      {1994, 1994, 21, 27, "16 - 3 - 0"},  // San Francisco
      {1994, 1994, 21, 26, "13 - 6 - 0"},  // San Diego
  };
  for (const auto& c : cases) {
    // A new session for each case keeps the seasons loaded by the previous case out of this one.
    Session session;
    session.ProgramFolder = folder.path();
    session.Arrays.CurrentYear = static_cast<int16_t>(c.selected_year);
    testing::RecordingHost host;
    ASSERT_EQ(LoadArray(session, 2, host, {2026, 12, 12}), 2);
    const int w = WeekIndexOf(session.Arrays, c.year, c.week);
    ASSERT_EQ(w, session.Arrays.WeeksLoaded);  // the spare week
    // The limit is inclusive: an index equal to WeeksLoaded is still a loaded week, and the next
    // one is not. A plain less-than test would reject the spare week.
    EXPECT_TRUE(IsLoadedWeek(session.Arrays, w));
    EXPECT_FALSE(IsLoadedWeek(session.Arrays, w + 1));
    session.Formula.FormulaParams[fpCurrentWeek] = static_cast<float>(w + 1);
    const StandingsTable table = ComputeStandings(session, AllGames());
    ASSERT_EQ(table.Error, "") << c.year;
    const StandingsRow* row = FindTeam(table, c.team);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Record, c.record) << c.year << " team " << c.team;
  }
}

}  // namespace
}  // namespace tavex
