/*
 * Checks the box score tables built for one week and for one team: row counts, cell texts, shades
 * and errors. The fixture tests run on the real seasons 2000 and 2001, the others on 1994 and on a
 * small made-up season. WeekBoxScores takes its week as an argument, while TeamBoxScores works
 * back from the selected week in FormulaParams, so some tests set that entry before the call.
 */
#include "statistics/box_scores.h"

#include <gtest/gtest.h>

#include "season/team_tables.h"
#include "statistics/team_stats.h"
#include "statistics_fixture.h"

namespace tavex {
namespace {

using testing::RealSeasons;
using testing::SeasonBuilder;
using testing::Texts;

using Cells = std::vector<std::string>;

constexpr uint32_t kThemeColor = 0xFFFFC0;
constexpr uint32_t kBlack = 0;

// YearFirstWeek[0] is the axis index just before week 1, so MenuWeek(1) is the first week of 2001
// and the weeks of 2000 lie below it.
class BoxScores2001Test : public testing::Season2001Test {
 protected:
  // The week menu's item "Week n": week n of the selected season.
  int MenuWeek(int n) { return session().Arrays.YearFirstWeek[0] + n; }
};

TEST_F(BoxScores2001Test, AWeekListsEachGameAsThreeRows) {
  const StatsTable week1 = WeekBoxScores(session(), MenuWeek(1), kThemeColor);
  EXPECT_EQ(week1.error, "");
  EXPECT_EQ(week1.heading, "BOXSCORES FOR Wk 1 of 2001");
  ASSERT_EQ(week1.columns.size(), 11u);
  EXPECT_EQ(week1.columns[9].header, "FUMB");
  // Each game takes three rows: 45 rows are 15 games, and the 42 of week 2 are 14.
  EXPECT_EQ(week1.rows.size(), 45u);
  EXPECT_EQ(WeekBoxScores(session(), MenuWeek(2), kThemeColor).rows.size(), 42u);
  // Games alternate ThemeColor1 (first) and white; blank rows take no colour.
  const RowShade shades[] = {RowShade::Theme, RowShade::Theme, RowShade::None, RowShade::White,
                             RowShade::White, RowShade::None,  RowShade::Theme};
  // Row 6 opens the third game, so seven rows suffice to see the theme shade return: it changes by
  // game, not by row.
  for (size_t r = 0; r < 7; ++r)
    EXPECT_EQ(week1.rows[r].shade, shades[r]) << r;
  // A black ThemeColor1 starts with white.
  const StatsTable black = WeekBoxScores(session(), MenuWeek(1), kBlack);
  EXPECT_EQ(black.rows[0].shade, RowShade::White);
  EXPECT_EQ(black.rows[3].shade, RowShade::Theme);
  EXPECT_EQ(black.rows[6].shade, RowShade::White);
}

TEST_F(BoxScores2001Test, SuperBowlRowsShowLinesScoresAndFumblesLost) {
  const StatsTable table = WeekBoxScores(session(), MenuWeek(21), kThemeColor);
  ASSERT_EQ(table.rows.size(), 3u);
  // The second cell differs between the two lines: the away row carries the game's total, 53, and
  // the home row the home team's spread, 14. The third cell is the score.
  EXPECT_EQ(Texts(table.rows[0], 11),
            (Cells{"St.Louis", "53", "17", "90", "22", "337", "44", "28", "2", "1", "3"}));
  EXPECT_EQ(Texts(table.rows[1], 11),
            (Cells{"New England", "14", "20", "133", "25", "134", "27", "16", "0", "0", "2"}));
  EXPECT_TRUE(table.rows[2].cells.empty());
  // The file holds 2 fumbles for St.Louis, 1 of them lost: FUMB shows the lost.
  SeasonFileContents file;
  std::string error;
  // Reads the file apart from the session to prove that the two fumble counts differ; if they were
  // equal, the cell could not tell which one is shown.
  ASSERT_TRUE(ReadSeasonFile(testing::SeasonDataFolder() / "2001.nfl", file, error));
  const GameRecord& super_bowl = file.records.back();
  EXPECT_EQ(super_bowl.Week, 21);
  EXPECT_EQ(super_bowl.AwayFumbles, 2);
  EXPECT_EQ(super_bowl.AwayFumblesLost, 1);
}

TEST_F(BoxScores2001Test, TheSpareWeekAndWeeksPastTheArrays) {
  // Week 22 is inside the arrays but has no games, so it gives a heading and no error. Week 23 is
  // one past the end, and 0 and -5 lie below the first index; these give an error and no columns.
  const StatsTable spare = WeekBoxScores(session(), MenuWeek(22), kThemeColor);
  EXPECT_EQ(spare.error, "");
  EXPECT_EQ(spare.heading, "BOXSCORES FOR Wk 22 of 2001");
  EXPECT_TRUE(spare.rows.empty());
  for (int week : {MenuWeek(23), 0, -5}) {
    const StatsTable outside = WeekBoxScores(session(), week, kThemeColor);
    EXPECT_EQ(outside.error, "No stats found. Please check your settings") << week;
    EXPECT_EQ(outside.error_title, "");
    EXPECT_TRUE(outside.columns.empty());
  }
}

TEST_F(BoxScores2001Test, ATeamsGamesNewestFirstBackToTheFirstLoadedWeek) {
  const int new_england = 18;
  const StatsTable table = TeamBoxScores(session(), new_england, kThemeColor);
  EXPECT_EQ(table.heading, "New England BOXSCORES");
  // Here a game takes four rows, a week line, two team lines and a blank one: 32 * 4 = 128, and
  // the oldest game starts at row 31 * 4 = 124.
  ASSERT_EQ(table.rows.size(), 128u);  // 32 games of 2000 and 2001
  // Texts pads a short row with empty strings, so the size check below is what shows that the week
  // line holds a single cell.
  EXPECT_EQ(Texts(table.rows[0], 11),
            (Cells{"Wk 17 of 2001", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(table.rows[0].cells.size(), 1u);
  EXPECT_EQ(table.rows[0].shade, table.rows[1].shade);
  EXPECT_EQ(Texts(table.rows[1], 3)[0], "New England");
  EXPECT_EQ(Texts(table.rows[1], 3)[2], "38");
  EXPECT_EQ(Texts(table.rows[2], 3)[0], "Carolina");
  EXPECT_EQ(Texts(table.rows[2], 3)[2], "6");
  EXPECT_TRUE(table.rows[3].cells.empty());
  EXPECT_EQ(table.rows[124].cells[0].text, "Wk 1 of 2000");
  EXPECT_EQ(Texts(table.rows[125], 3), (Cells{"Tampa Bay", table.rows[125].cells[1].text, "21"}));
  EXPECT_EQ(Texts(table.rows[126], 3), (Cells{"New England", table.rows[126].cells[1].text, "16"}));

  // Week 1 of the axis selected: nothing before it.
  session().Formula.FormulaParams[fpCurrentWeek] = 1;
  const StatsTable first = TeamBoxScores(session(), new_england, kThemeColor);
  EXPECT_EQ(first.heading, "New England BOXSCORES");
  EXPECT_TRUE(first.rows.empty());
}

TEST_F(BoxScores2001Test, ABadTeamOrSelectedWeekIsReported) {
  EXPECT_EQ(TeamBoxScores(session(), 0, kThemeColor).error, "No Stats Available");
  // Two kinds of week out of range: 1000000 gets its own text, title and icon, while 200 gets the
  // text that WeekBoxScores gives for a week past the arrays.
  session().Formula.FormulaParams[fpCurrentWeek] = 1e6f;
  const StatsTable overflow = TeamBoxScores(session(), 18, kThemeColor);
  EXPECT_EQ(overflow.error, "Statistics not available for this week!");
  EXPECT_EQ(overflow.error_title, "Missing Stats");
  EXPECT_EQ(overflow.error_icon, MsgIcon::Exclamation);
  session().Formula.FormulaParams[fpCurrentWeek] = 200;
  EXPECT_EQ(TeamBoxScores(session(), 18, kThemeColor).error,
            "No stats found. Please check your settings");
}

TEST(BoxScoresTest, LosAngelesOf1994IsTwoTeamsByIndex) {
  RealSeasons seasons(1994);
  seasons.Select(1994, 2);
  std::vector<TeamListItem> los_angeles;
  for (const TeamListItem& item : TeamListItems(seasons.session()))
    if (item.caption == "Los Angeles") los_angeles.push_back(item);
  ASSERT_EQ(los_angeles.size(), 2u);
  EXPECT_EQ(los_angeles[0].team, 22);  // the Raiders, AFC West
  EXPECT_EQ(los_angeles[0].parent, 1);
  EXPECT_EQ(los_angeles[1].team, 25);  // the Rams, NFC West
  EXPECT_EQ(los_angeles[1].parent, 2);

  const StatsTable raiders = TeamBoxScores(seasons.session(), los_angeles[0].team, kThemeColor);
  ASSERT_GE(raiders.rows.size(), 4u);
  EXPECT_EQ(raiders.rows[0].cells[0].text, "Wk 1 of 1994");
  EXPECT_EQ(Texts(raiders.rows[1], 3)[0], "Los Angeles");
  EXPECT_EQ(Texts(raiders.rows[1], 3)[2], "14");
  EXPECT_EQ(Texts(raiders.rows[2], 3)[0], "San Francisco");
  EXPECT_EQ(Texts(raiders.rows[2], 3)[2], "44");
  // Both Los Angeles teams scored 14 in week 1, so the opponent tells the lists apart. The away
  // team comes first, which puts the Raiders in row 1 and the Rams in row 2.
  const StatsTable rams = TeamBoxScores(seasons.session(), los_angeles[1].team, kThemeColor);
  ASSERT_GE(rams.rows.size(), 4u);
  EXPECT_EQ(Texts(rams.rows[1], 3)[0], "Arizona");
  EXPECT_EQ(Texts(rams.rows[1], 3)[2], "12");
  EXPECT_EQ(Texts(rams.rows[2], 3)[0], "Los Angeles");
  EXPECT_EQ(Texts(rams.rows[2], 3)[2], "14");
}

TEST(BoxScoresTest, ScheduledGamesShowZeroAndAnEmptySlotEndsTheWeek) {
  // Week 1: Arizona at Atlanta scheduled (spread -3.5, total 44), slot 1
  // empty, a game in slot 2 never shown.
  SeasonBuilder season({3}, 2001);
  // Game takes week and slot counted from 0, then the away and home teams and their scores; -1
  // marks a game not yet played, which the tables show as 0.
  season.Game(0, 0, 1, 2, -1, -1, {}, -3.5f, 44).Game(0, 2, 3, 4, 10, 13);
  season.Game(1, 0, 2, 1, 21, 7);
  Session session;
  session.Arrays = season.arrays();
  session.CityNames = true;
  session.Formula.FormulaParams[fpCurrentWeek] = 3;
  const StatsTable week = WeekBoxScores(session, 1, kThemeColor);
  ASSERT_EQ(week.rows.size(), 3u);
  EXPECT_EQ(Texts(week.rows[0], 3), (Cells{"Arizona", "44", "0"}));
  EXPECT_EQ(Texts(week.rows[1], 3), (Cells{"Atlanta", "-3.5", "0"}));
  // Team mode lists the scheduled game too, newest first.
  const StatsTable team = TeamBoxScores(session, 1, kThemeColor);
  // Two games of four rows: week 2 fills rows 0 to 3, so week 1 begins at row 4, with Arizona's
  // line in row 5.
  ASSERT_EQ(team.rows.size(), 8u);
  EXPECT_EQ(team.rows[0].cells[0].text, "Wk 2 of 2001");
  EXPECT_EQ(team.rows[4].cells[0].text, "Wk 1 of 2001");
  EXPECT_EQ(Texts(team.rows[5], 3), (Cells{"Arizona", "44", "0"}));
}

}  // namespace
}  // namespace tavex
