/*
 * Checks the offence and defence table of a single team, its heading and the list of teams with
 * their conferences and divisions. The 2001 tests build the expected rows from the game records
 * and then compare the same table with written-out figures, so a mistake shared by the table and
 * the sums would still show. The made-up season at the end covers how the selected week decides
 * between a team's home and away side, and how the separate home and away option narrows the games
 * each side counts.
 */
#include "statistics/team_stats.h"

#include <gtest/gtest.h>

#include "platform/numbers.h"
#include "season/team_tables.h"
#include "statistics_fixture.h"

namespace tavex {
namespace {

using testing::Box;
using testing::RealSeasons;
using testing::SeasonBuilder;
using testing::Texts;

using Cells = std::vector<std::string>;

class TeamStats2001Test : public testing::Season2001Test {};

// The team number used both as the key into the sums and as the argument of TeamStats.
constexpr int kNewEngland = 18;

// New England has a bye in week 18: its away-side figures over the 16 games
// of the season show.
TEST_F(TeamStats2001Test, NewEnglandTotalsEqualTheFilesSums) {
  // The sums are copied because at() returns a reference into a temporary map that is gone after
  // this statement.
  const testing::TeamSums s = testing::SumSeason(2001, 1, 17).at(kNewEngland);
  const StatsTable table = TeamStats(session(), kNewEngland, false);
  EXPECT_EQ(table.heading, "Stats for New England for the season.");
  ASSERT_EQ(table.columns.size(), 3u);
  EXPECT_EQ(table.columns[0].header, "Total Stats");
  EXPECT_EQ(table.columns[1].header, "Offense");
  EXPECT_EQ(table.columns[2].header, "Defense");
  // The last column holds what opponents did, except that for "Ints." it holds the interceptions
  // New England made, and for "Fumbles" those the opponents lost.
  auto row = [](const char* label, int offence, int defence) {
    return Cells{label, std::to_string(offence), std::to_string(defence)};
  };
  const std::vector<Cells> expected = {
      row("Points", s.points, s.points_allowed),
      row("Rushing Yards", s.rush_yards, s.rush_yards_allowed),
      row("Rushing Attempts", s.rush_att, s.rush_att_allowed),
      row("Passing Yards", s.pass_yards, s.pass_yards_allowed),
      row("Pass Attempts", s.pass_att, s.pass_att_allowed),
      row("Pass Complet.", s.completions, s.completions_allowed),
      row("Ints.", s.ints, s.ints_made),
      row("Fumbles", s.fumbles_lost, s.opp_fumbles_lost),
  };
  // Stops the test on a wrong row count, since the loop below indexes the table by the expected
  // rows.
  ASSERT_EQ(table.rows.size(), expected.size());
  for (size_t r = 0; r < expected.size(); ++r)
    EXPECT_EQ(Texts(table.rows[r], 3), expected[r]) << r;
  // The same figures as the issue lists them.
  EXPECT_EQ(Texts(table.rows[0], 3), (Cells{"Points", "371", "272"}));
  EXPECT_EQ(Texts(table.rows[1], 3), (Cells{"Rushing Yards", "1793", "1855"}));
  EXPECT_EQ(Texts(table.rows[2], 3), (Cells{"Rushing Attempts", "473", "429"}));
  EXPECT_EQ(Texts(table.rows[3], 3), (Cells{"Passing Yards", "3089", "3497"}));
  EXPECT_EQ(Texts(table.rows[4], 3), (Cells{"Pass Attempts", "482", "546"}));
  EXPECT_EQ(Texts(table.rows[5], 3), (Cells{"Pass Complet.", "306", "299"}));
  EXPECT_EQ(Texts(table.rows[6], 3), (Cells{"Ints.", "15", "22"}));
  EXPECT_EQ(Texts(table.rows[7], 3), (Cells{"Fumbles", "13", "13"}));
}

TEST_F(TeamStats2001Test, NewEnglandAveragesEqualTheFilesSums) {
  const testing::TeamSums s = testing::SumSeason(2001, 1, 17).at(kNewEngland);
  // A double, so that the divisions below keep their fractions: 371 points in 16 games give
  // 23.1875, shown as "23.2", where integer division would give 23.
  const double n = s.games;
  auto text = [](double v) { return rt::Format(static_cast<float>(v), "0.0"); };
  const StatsTable table = TeamStats(session(), kNewEngland, true);
  EXPECT_EQ(table.columns[0].header, "Average Stats");
  // The ratios divide season totals and are not means of single-game ratios. Yards per point is
  // (1793 + 3089) / 371 = 13.2, and points per 100 yards turns it round: 100 * 371 / 4882 = 7.6.
  const std::vector<Cells> expected = {
      {"Points", text(s.points / n), text(s.points_allowed / n)},
      {"Rushing Yards", text(s.rush_yards / n), text(s.rush_yards_allowed / n)},
      {"Passing Yards", text(s.pass_yards / n), text(s.pass_yards_allowed / n)},
      {"Yards / Rush", text(1.0 * s.rush_yards / s.rush_att),
       text(1.0 * s.rush_yards_allowed / s.rush_att_allowed)},
      {"Yards / Pass", text(1.0 * s.pass_yards / s.pass_att),
       text(1.0 * s.pass_yards_allowed / s.pass_att_allowed)},
      {"Yards / Point", text(1.0 * (s.rush_yards + s.pass_yards) / s.points),
       text(1.0 * (s.rush_yards_allowed + s.pass_yards_allowed) / s.points_allowed)},
      {"Points / 100", text(100.0 * s.points / (s.rush_yards + s.pass_yards)),
       text(100.0 * s.points_allowed / (s.rush_yards_allowed + s.pass_yards_allowed))},
      {"Ints.", text(s.ints / n), text(s.ints_made / n)},
  };
  ASSERT_EQ(table.rows.size(), expected.size());
  for (size_t r = 0; r < expected.size(); ++r)
    EXPECT_EQ(Texts(table.rows[r], 3), expected[r]) << r;
  const std::vector<Cells> issue = {
      {"Points", "23.2", "17.0"},          {"Rushing Yards", "112.1", "115.9"},
      {"Passing Yards", "193.1", "218.6"}, {"Yards / Rush", "3.8", "4.3"},
      {"Yards / Pass", "6.4", "6.4"},      {"Yards / Point", "13.2", "19.7"},
      {"Points / 100", "7.6", "5.1"},      {"Ints.", "0.9", "1.4"},
  };
  for (size_t r = 0; r < issue.size(); ++r)
    EXPECT_EQ(Texts(table.rows[r], 3), issue[r]) << r;
}

TEST_F(TeamStats2001Test, ATeamWithoutCountedGamesGetsHeadedColumnsOnly) {
  // With week 1 selected no game of the season counts yet. That is not an error: heading and
  // columns remain and the rows are empty, whereas team -1 below yields an error text.
  seasons_->Select(2001, 1);
  const StatsTable table = TeamStats(session(), kNewEngland, false);
  EXPECT_EQ(table.heading, "Stats for New England for the season.");
  EXPECT_EQ(table.columns.size(), 3u);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_EQ(table.error, "");
  EXPECT_EQ(TeamStats(session(), -1, true).error, "No Stats Available");
}

TEST_F(TeamStats2001Test, HeadingFollowsTheRollingWindowAndNameStyle) {
  // A window of 4 games replaces "for the season." in the heading, and the full stop goes with it.
  session().Formula.FormulaParams[fpRollingAverage] = 4;
  EXPECT_EQ(TeamStatsHeading(session(), kNewEngland),
            "Stats for New England over the last 4 games");
  session().CityNames = false;
  EXPECT_EQ(TeamStatsHeading(session(), kNewEngland), "Stats for Patriots over the last 4 games");
  session().CityNames = true;
}

TEST_F(TeamStats2001Test, TeamListHoldsConferencesDivisionsAndTeamsInOrder) {
  const std::vector<TeamListItem> items = TeamListItems(session());
  // 2 conferences, 6 divisions and 31 teams make 39 items.
  ASSERT_EQ(items.size(), 39u);
  EXPECT_EQ(items[0].caption, "AFC");
  // Team items use their team number, 1 to 31, as icon, so the conference icons follow on at 32
  // and 33.
  EXPECT_EQ(items[0].icon, 32);
  EXPECT_EQ(items[1].caption, "NFC");
  EXPECT_EQ(items[1].icon, 33);
  // Division headings at items 3, 9, 16, 22, 28, 34 (numbered from 1).
  const std::pair<int, const char*> divisions[] = {{3, "AFC East"},     {9, "AFC Central"},
                                                   {16, "AFC West"},    {22, "NFC East"},
                                                   {28, "NFC Central"}, {34, "NFC West"}};
  for (const auto& [number, caption] : divisions) {
    // The numbers above count from 1, the vector from 0.
    const TeamListItem& item = items[number - 1];
    EXPECT_EQ(item.caption, caption);
    EXPECT_TRUE(item.division);
    EXPECT_EQ(item.team, 0);
    // A parent is also an item number counted from 1: AFC is item 1 and NFC item 2, and the NFC
    // divisions start at item 22.
    EXPECT_EQ(item.parent, number < 22 ? 1 : 2);
  }
  std::vector<int> teams;
  for (const TeamListItem& item : items) {
    // Conference and division items carry team 0, so what remains is the teams in list order.
    if (item.team == 0) continue;
    teams.push_back(item.team);
    EXPECT_EQ(item.icon, item.team);
    EXPECT_FALSE(item.division);
    int16_t year = 0;
    EXPECT_EQ(item.caption, TeamName(item.team, year, 3, session()));
  }
  // Comparing the whole sequence catches a missing, extra or misplaced team, not just a wrong
  // count.
  EXPECT_EQ(teams, std::vector<int>(TeamOrder.begin(), TeamOrder.begin() + 31));
  EXPECT_EQ(items[3].caption, "Buffalo");
}

// A home team in the selected week shows its home-side figures, an away
// team or a team without a game its away-side figures.
TEST(TeamStatsTest, TheSelectedWeeksSideChoosesTheFigures) {
  // Arizona (1): week 1 at home 30-0 against Atlanta (2), week 2 at Baltimore
  // (3) 10-20. Week 3: Arizona at home to Atlanta.
  SeasonBuilder season({4}, 2001);
  // The scores of -1 leave the week 3 game unplayed: it puts Arizona on the home side for that
  // week but adds nothing to its figures.
  season.Game(0, 0, 2, 1, 0, 30).Game(1, 0, 1, 3, 10, 20).Game(2, 0, 2, 1, -1, -1);
  Session session;
  session.Arrays = season.arrays();
  session.CityNames = true;
  session.Formula.FormulaParams[fpCurrentWeek] = 3;
  // Turned on so that the two sides differ; with it off both count the same games, as the last
  // check shows.
  session.Formula.FormulaParams[fpSeparateHomeAway] = 1;
  // At home in week 3: home games only (30 points in one game), the event
  // raised after the away side counted its one away game.
  EXPECT_EQ(Texts(TeamStats(session, 1, false).rows[0], 3), (Cells{"Points", "30", "0"}));
  // Week 4, no game: away games only.
  session.Formula.FormulaParams[fpCurrentWeek] = 4;
  EXPECT_EQ(Texts(TeamStats(session, 1, false).rows[0], 3), (Cells{"Points", "10", "20"}));
  // Without separate home and away games both count either way.
  session.Formula.FormulaParams[fpSeparateHomeAway] = 0;
  // Week 4 is still selected, and both played games count: (30 + 10) / 2 = 20.0 scored and (0 +
  // 20) / 2 = 10.0 allowed. Counting the unplayed week 3 game would change the divisor to 3.
  EXPECT_EQ(Texts(TeamStats(session, 1, true).rows[0], 3), (Cells{"Points", "20.0", "10.0"}));
}

}  // namespace
}  // namespace tavex
