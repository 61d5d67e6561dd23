/*
 * Checks the stat ranking table in three ways: against sums taken straight from the season files
 * of 1999 to 2001, against fixed texts for 2001, and against tiny made-up seasons that isolate one
 * edge case. Apart from the code lookups, the tests select a week and options on a session, call
 * StatRanking and read the resulting cells, mostly through Ranks, which joins the table's two
 * halves into one list. The 2001 tests share one loaded session whose defaults are restored before
 * each test, so a test may leave options changed.
 */
#include "statistics/stat_ranking.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/numbers.h"
#include "platform/pattern.h"
#include "season/team_tables.h"
#include "statistics/league_table.h"
#include "statistics/stat_codes.h"
#include "statistics_fixture.h"

namespace tavex {
namespace {

using testing::Box;
using testing::RealSeasons;
using testing::SeasonBuilder;
using testing::Texts;

// One ranked team as the table shows it, in rank order.
struct Ranked {
  // Kept as text, since a blank games or stat cell is itself a result the tests check.
  std::string name, games, stat;
};

// The ranks of a ranking: the left half top to bottom, then the right half.
std::vector<Ranked> Ranks(const StatsTable& table) {
  std::vector<Ranked> left, right;
  for (const StatsRow& row : table.rows) {
    // Texts pads the row to seven columns, so t[4] to t[6] can be read even where a row has no
    // right half.
    const auto t = Texts(row, 7);
    left.push_back({t[0], t[1], t[2]});
    // The average caption sits in the same column as the right half's team names, so both of its
    // spellings must be skipped or it would count as a team.
    if (!t[4].empty() && t[4] != "League Ave." && t[4] != "Average")
      right.push_back({t[4], t[5], t[6]});
  }
  // Both halves are read row by row together but joined only here, so that rank 17 follows rank 16
  // and not rank 1.
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

TEST(StatCodesTest, AscendingCodesAreExactlyTheListed) {
  // The loop compares in both directions: a listed code must rank ascending and an unlisted one
  // must not, so a change to either kind in kStatCodes shows up.
  const std::set<int> ascending = {6, 8, 9, 10, 11, 13, 14, 15, 101, 103, 105, 106, 111, 113, 129};
  for (const StatCode& c : kStatCodes)
    EXPECT_EQ(RanksAscending(c.code), ascending.count(c.code) == 1) << c.code;
  // Interceptions thrown and passing yards allowed rank the highest first.
  EXPECT_FALSE(RanksAscending(7));
  EXPECT_FALSE(RanksAscending(12));
  // The league table's "P%" heading ranks code 114; "Team Name" nothing.
  EXPECT_EQ(LeagueColumnCode(12), 114);
  EXPECT_EQ(StatHeading(114), "OFFENSIVE PASSING PERCENTAGE");
  EXPECT_EQ(LeagueColumnCode(1), 0);
  EXPECT_EQ(LeagueColumnCode(16), 132);
}

// ---- the 1999, 2000 and 2001 seasons, week 18 (after the regular season) ----

struct SeasonCase {
  // Code 1 puts the most points scored first, code 10 the fewest allowed, so the last team of code
  // 10 has the highest figure: in 2001 Chicago leads with 203 and Indianapolis ends with 486.
  int year;
  const char* code1_first;
  int code1_first_points;
  const char* code1_last;
  int code1_last_points;
  const char* code10_first;
  int code10_first_points;
  const char* code10_last;
  int code10_last_points;
  // One text serves both codes: every point scored is a point allowed by another team, and both
  // averages cover the same 31 teams.
  const char* league_average;
};

class RankingSeasonTest : public ::testing::TestWithParam<SeasonCase> {};

TEST_P(RankingSeasonTest, PointsForAndAgainstOfAll31Teams) {
  const SeasonCase& c = GetParam();
  RealSeasons seasons(c.year);
  // With week 18 selected the ranking covers weeks 1 to 17, the same span that SumSeason adds up
  // below.
  seasons.Select(c.year, 18);
  const auto sums = testing::SumSeason(c.year, 1, 17);
  // The table shows names while the sums are keyed by team number, so this map leads back from one
  // to the other.
  std::map<std::string, int> team_of;
  for (int team = 1; team <= kTeamCount; ++team)
    team_of[TeamNameOf(team, c.year, true)] = team;

  for (int code : {1, 10}) {
    SCOPED_TRACE(code);
    const StatsTable table = StatRanking(seasons.session(), code);
    EXPECT_EQ(table.heading, StatHeading(code));
    // 31 teams fill 16 rows on the left and 15 on the right, which leaves the right half of row 16
    // free for the average.
    ASSERT_EQ(table.rows.size(), 16u);
    const std::vector<Ranked> ranks = Ranks(table);
    ASSERT_EQ(ranks.size(), 31u);
    for (const Ranked& r : ranks) {
      // An unknown name has to stop the test here, because team_of[r.name] would otherwise insert
      // it as team 0.
      ASSERT_EQ(team_of.count(r.name), 1u) << r.name;
      const testing::TeamSums& s = sums.at(team_of[r.name]);
      EXPECT_EQ(r.games, "16") << r.name;
      EXPECT_EQ(r.stat, rt::Format(code == 1 ? s.points : s.points_allowed, "0.0")) << r.name;
    }
    const auto& first = ranks.front();
    const auto& last = ranks.back();
    if (code == 1) {
      EXPECT_EQ(first.name, c.code1_first);
      EXPECT_EQ(first.stat, rt::Format(c.code1_first_points, "0.0"));
      EXPECT_EQ(last.name, c.code1_last);
      EXPECT_EQ(last.stat, rt::Format(c.code1_last_points, "0.0"));
    } else {
      EXPECT_EQ(first.name, c.code10_first);
      EXPECT_EQ(first.stat, rt::Format(c.code10_first_points, "0.0"));
      EXPECT_EQ(last.name, c.code10_last);
      EXPECT_EQ(last.stat, rt::Format(c.code10_last_points, "0.0"));
    }
    // "League Ave." in red in the right half of row 16.
    const StatsRow& average = table.rows[15];
    ASSERT_EQ(average.cells.size(), 7u);
    EXPECT_EQ(average.cells[4].text, "League Ave.");
    EXPECT_TRUE(average.cells[4].red);
    EXPECT_EQ(average.cells[6].text, c.league_average);
    EXPECT_TRUE(average.cells[6].red);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RealSeasons, RankingSeasonTest,
    ::testing::Values(SeasonCase{1999, "St.Louis", 526, "Cleveland", 217, "Jacksonville", 217,
                                 "Cincinnati", 460, "333.0"},
                      SeasonCase{2000, "St.Louis", 540, "Cleveland", 161, "Baltimore", 165,
                                 "St.Louis", 471, "330.8"},
                      SeasonCase{2001, "St.Louis", 503, "Cincinnati", 226, "Chicago", 203,
                                 "Indianapolis", 486, "323.4"}),
    [](const ::testing::TestParamInfo<SeasonCase>& info) {
      // The year becomes the test's name suffix, which GoogleTest allows to hold only letters,
      // digits and underscores.
      return std::to_string(info.param.year);
    });

class Ranking2001Test : public testing::Season2001Test {};

TEST_F(Ranking2001Test, HalvesSplitAfterRank16AndTiesGoByName) {
  const StatsTable table = StatRanking(session(), 1);
  ASSERT_EQ(table.rows.size(), 16u);
  // Rank 16 is the left half's last row, rank 17 the right half's first.
  EXPECT_EQ(Texts(table.rows[15], 3), (std::vector<std::string>{"Kansas City", "16", "320.0"}));
  const auto top_right = Texts(table.rows[0], 7);
  // The fourth cell is the blank gap between the two halves.
  EXPECT_EQ(top_right[3], "");
  EXPECT_EQ(top_right[4], "N.Y. Jets");
  EXPECT_EQ(top_right[6], "308.0");
  // The right half ends one row above the left: its 15th row holds rank 31.
  EXPECT_EQ(Texts(table.rows[14], 7)[4], "Cincinnati");

  // Ranks afresh on each call, so it picks up the changed CityNames. Ties are sorted by the name
  // shown: Jacksonville precedes N.Y. Giants by city, but Giants precedes Jaguars by nickname, so
  // the same two teams swap places.
  auto order_at_294 = [&] {
    std::vector<std::string> names;
    for (const Ranked& r : Ranks(StatRanking(session(), 1)))
      if (r.stat == "294.0") names.push_back(r.name);
    return names;
  };
  EXPECT_EQ(order_at_294(), (std::vector<std::string>{"Jacksonville", "N.Y. Giants"}));
  session().CityNames = false;
  EXPECT_EQ(order_at_294(), (std::vector<std::string>{"Giants", "Jaguars"}));
}

TEST_F(Ranking2001Test, AveragesAndTimesReadAsTheirColumnsShowThem) {
  const std::vector<Ranked> points = Ranks(StatRanking(session(), 100));
  EXPECT_EQ(points.front().name, "St.Louis");
  EXPECT_EQ(points.front().stat, "31.4");  // 503 / 16

  const StatsTable time = StatRanking(session(), 132);
  EXPECT_EQ(time.heading, "AVERAGE OFFENSIVE TIME OF POSSESSION");
  // The leading space is part of the time text, so the pattern must include it.
  for (const Ranked& r : Ranks(time))
    EXPECT_TRUE(rt::Like(r.stat, " ##:##")) << r.name << " '" << r.stat << "'";
  const StatsRow& average = time.rows.back();
  EXPECT_TRUE(rt::Like(average.cells[6].text, " ##:##")) << average.cells[6].text;
  // Unlike in the points rankings, red is limited to the caption here; the average time itself is
  // not red.
  EXPECT_FALSE(average.cells[6].red);
  EXPECT_TRUE(average.cells[4].red);
}

TEST_F(Ranking2001Test, SeparateHomeAndAwayRanksTheWeeksTeams) {
  session().Formula.FormulaParams[fpSeparateHomeAway] = 1;
  const StatsTable table = StatRanking(session(), 1);
  // Four games: eight teams, ranks 1-5 left and 6-8 right, "Average" in row 5.
  ASSERT_EQ(table.rows.size(), 5u);
  const std::vector<Ranked> ranks = Ranks(table);
  ASSERT_EQ(ranks.size(), 8u);
  // Ranks 6 to 8 fill the right half of the first three rows, so row 4 stays blank there and the
  // average closes the table in row 5.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_FALSE(Texts(table.rows[i], 7)[4].empty()) << i;
  EXPECT_TRUE(Texts(table.rows[3], 7)[4].empty());
  EXPECT_EQ(table.rows[4].cells[4].text, "Average");
  // Home teams count their home games only, away teams their away games: 8 each.
  for (const Ranked& r : ranks)
    EXPECT_EQ(r.games, "8") << r.name;
}

TEST_F(Ranking2001Test, RankingWithoutFiguresThenTheLeagueTable) {
  // No game of 2001 comes before week 1, and the season to date does not reach back into 2000
  // although that season is loaded too. Teams are still listed, with blank figures.
  seasons_->Select(2001, 1);
  const StatsTable ranking = StatRanking(session(), 1);
  ASSERT_EQ(ranking.rows.size(), 16u);
  for (const Ranked& r : Ranks(ranking)) {
    EXPECT_EQ(r.games, "") << r.name;
    EXPECT_EQ(r.stat, "") << r.name;
  }
  EXPECT_EQ(Texts(ranking.rows[15], 7)[4], "");  // no average row
  // Nothing of the ranking is left to the next refresh.
  seasons_->Select(2001, 18);
  EXPECT_EQ(LeagueTable(session(), LeagueForm::Full, true).rows.size(), 20u);
}

// ---- made-up games ----

TEST(StatRankingTest, TeamsWithoutGamesComeLastByNameAndStayOutOfTheAverage) {
  // Week 1 of 2001: Atlanta (2) 24 at Arizona (1) 10; week 2 selected.
  SeasonBuilder season({3}, 2001);
  // The first argument is the week counted from 0; the last four are away team, home team, away
  // score and home score.
  season.Game(0, 0, 2, 1, 24, 10);
  Session session;
  session.Arrays = season.arrays();
  session.CityNames = true;
  // Weeks count from 1 here, and the games before the selected week enter the ranking, so 2 takes
  // in the game of week 1.
  session.Formula.FormulaParams[fpCurrentWeek] = 2;
  const StatsTable table = StatRanking(session, 1);
  const std::vector<Ranked> ranks = Ranks(table);
  ASSERT_EQ(ranks.size(), 31u);
  EXPECT_EQ(ranks[0].name, "Atlanta");
  EXPECT_EQ(ranks[1].name, "Arizona");
  EXPECT_EQ(ranks[1].stat, "10.0");
  // The 29 without a game follow in name order.
  for (size_t i = 2; i + 1 < ranks.size(); ++i) {
    // The loop ends one entry early to keep ranks[i + 1] in range.
    EXPECT_EQ(ranks[i].games, "");
    EXPECT_LT(ranks[i].name, ranks[i + 1].name);
  }
  // Dividing by all 31 teams would give 1.1 instead.
  EXPECT_EQ(table.rows[15].cells[6].text, "17.0");  // (24 + 10) / 2
}

TEST(StatRankingTest, AFigureThatIsNoNumberFollowsTheNumbersOutsideTheAverage) {
  // Atlanta ran no play in its one game: its yards per rush are 0 / 0.
  Box box;
  // Only the away side is overridden; Arizona, at home, keeps the figures a Box starts with.
  box.away_rush = 0, box.away_rush_att = 0;
  SeasonBuilder season({3}, 2001);
  season.Game(0, 0, 2, 1, 24, 10, box);
  Session session;
  session.Arrays = season.arrays();
  session.CityNames = true;
  session.Formula.FormulaParams[fpCurrentWeek] = 2;
  const StatsTable table = StatRanking(session, 108);
  const std::vector<Ranked> ranks = Ranks(table);
  ASSERT_EQ(ranks.size(), 31u);
  EXPECT_EQ(ranks[0].name, "Arizona");
  EXPECT_EQ(ranks[0].stat, "4.0");  // 100 yards on 25 rushes
  EXPECT_EQ(ranks[1].name, "Atlanta");
  // The game still counts, which tells Atlanta apart from the teams below it that have no game and
  // a blank here.
  EXPECT_EQ(ranks[1].games, "1");
  EXPECT_EQ(ranks[1].stat, "");
  EXPECT_EQ(table.rows[15].cells[6].text, "4.0");
}

}  // namespace
}  // namespace tavex
