#include "standings/points_graph.h"

#include <gtest/gtest.h>

#include "season/team_tables.h"
#include "support/loaded_seasons.h"
#include "support/made_up_season.h"

namespace tavex {
namespace {

using testing::LoadedSeasons;
using testing::MadeUpSeason;

constexpr int kNewEngland = 18;

// A row of the graph's table as texts: labels as they are, numbers as whole
// numbers, "-" for an empty cell.
std::vector<std::string> RowTexts(const GraphTable& data, int row) {
  std::vector<std::string> texts;
  for (const GraphCell& cell : data[row]) {
    if (const std::string* text = std::get_if<std::string>(&cell))
      texts.push_back(*text);
    else if (const double* value = std::get_if<double>(&cell))
      texts.push_back(std::to_string(static_cast<int>(*value)));
    else
      texts.push_back("-");
  }
  return texts;
}

TEST(PointsGraphTest, NewEnglandThroughWeek17Of2001) {
  LoadedSeasons seasons(2001, 2);
  seasons.Select(2001, 17);
  const PointsGraph graph = BuildPointsGraph(seasons.session(), kNewEngland);
  ASSERT_EQ(graph.Error, "");
  ASSERT_TRUE(graph.Shown);
  EXPECT_EQ(graph.FirstWeek, WeekIndexOf(seasons.session().Arrays, 2001, 1));
  ASSERT_EQ(graph.Data.size(), 3u);
  const std::vector<std::string> labels = {"Cin", "NYJ", "Ind", "Mia", "SD ", "Ind",
                                           "Den", "Atl", "Buf", "StL", "NO ", "NYJ",
                                           "Cle", "Buf", "Mia", "-",   "Car"};
  const std::vector<std::string> scored = {"17", "3",  "44", "10", "29", "38", "20", "24", "21",
                                           "17", "34", "17", "27", "12", "20", "-",  "38"};
  const std::vector<std::string> allowed = {"23", "10", "13", "30", "26", "17", "31", "10", "11",
                                            "24", "17", "16", "16", "9",  "13", "-",  "6"};
  EXPECT_EQ(RowTexts(graph.Data, 0), labels);
  EXPECT_EQ(RowTexts(graph.Data, 1), scored);
  EXPECT_EQ(RowTexts(graph.Data, 2), allowed);
  // 371 and 272 points over 16 games; the bye does not count.
  EXPECT_FLOAT_EQ(graph.AverageFor, 23.2f);
  EXPECT_FLOAT_EQ(graph.AverageAgainst, 17.0f);
  EXPECT_EQ(graph.LegendFor, "Points For (23.2)");
  EXPECT_EQ(graph.LegendAgainst, "Points Against (17)");
  EXPECT_EQ(graph.Title, "Points Scored For / Against - New England for 2001");
  EXPECT_EQ(graph.ForeColor, RGB(0, 0, 128));
  EXPECT_EQ(graph.ColorAgainst, RGB(0, 0, 128));
  EXPECT_EQ(graph.ColorFor, RGB(255, 0, 0));

  // Nicknames: the title follows the "City / Name" choice, the labels do not.
  seasons.session().CityNames = false;
  const PointsGraph nicknames = BuildPointsGraph(seasons.session(), kNewEngland);
  EXPECT_EQ(nicknames.Title, "Points Scored For / Against - Patriots for 2001");
  EXPECT_EQ(RowTexts(nicknames.Data, 0), labels);
}

TEST(PointsGraphTest, RangeFollowsTheSelectedWeek) {
  LoadedSeasons seasons(2001, 2);
  // The first week of the newest season: nothing to show.
  seasons.Select(2001, 1);
  const PointsGraph first = BuildPointsGraph(seasons.session(), kNewEngland);
  EXPECT_EQ(first.Error, "");
  EXPECT_FALSE(first.Shown);
  EXPECT_TRUE(first.Data.empty());
  // Within the newest season the range ends at the selected week.
  seasons.Select(2001, 5);
  EXPECT_EQ(BuildPointsGraph(seasons.session(), kNewEngland).Data[0].size(), 5u);
  // An older season is shown whole: 2000 to its last game in week 17, its
  // bye in week 9.
  seasons.Select(2000, 3);
  const PointsGraph older = BuildPointsGraph(seasons.session(), kNewEngland);
  ASSERT_TRUE(older.Shown);
  EXPECT_EQ(older.FirstWeek, 0);
  ASSERT_EQ(older.Data[0].size(), 17u);
  EXPECT_EQ(RowTexts(older.Data, 1)[8], "-");
  EXPECT_NE(RowTexts(older.Data, 1)[16], "-");
  EXPECT_EQ(older.Title, "Points Scored For / Against - New England for 2000");
}

TEST(PointsGraphTest, AveragesCountOnlyWeeksWithAScore) {
  MadeUpSeason season;
  season.Game(0, 4, 13, 20, 10);  // Buffalo at home, 20-10
  season.Game(1, 4, 4, 0, 0);     // a placeholder is not a game: a bye
  season.Game(2, 13, 4, -1, -1);  // not played yet: its label, no points
  season.Game(3, 16, 4, 7, 0);    // away, a shutout: 0 for, 7 against
  season.Game(4, 4, 18, 21, 14);  // after the selected week
  season.Select(4);
  const PointsGraph graph = BuildPointsGraph(season.session(), 4);
  ASSERT_EQ(graph.Error, "");
  ASSERT_TRUE(graph.Shown);
  EXPECT_EQ(RowTexts(graph.Data, 0), (std::vector<std::string>{"Ind", "-", "Ind", "Mia"}));
  EXPECT_EQ(RowTexts(graph.Data, 1), (std::vector<std::string>{"20", "-", "-", "0"}));
  EXPECT_EQ(RowTexts(graph.Data, 2), (std::vector<std::string>{"10", "-", "-", "7"}));
  EXPECT_EQ(graph.LegendFor, "Points For (10)");
  EXPECT_EQ(graph.LegendAgainst, "Points Against (8.5)");

  // Scores of 28, 13 and 0: 41 / 3 rounds to 13.7.
  MadeUpSeason thirds;
  thirds.Game(0, 4, 13, 28, 3);
  thirds.Game(1, 13, 4, 0, 13);
  thirds.Game(2, 4, 16, 0, 3);
  thirds.Select(3);
  const PointsGraph rounded = BuildPointsGraph(thirds.session(), 4);
  EXPECT_EQ(rounded.LegendFor, "Points For (13.7)");
  EXPECT_FLOAT_EQ(rounded.AverageFor, 13.7f);
  EXPECT_EQ(rounded.LegendAgainst, "Points Against (2)");

  // Every game of the range not played yet: averages of 0.
  MadeUpSeason unplayed;
  unplayed.Game(0, 4, 13, -1, -1);
  unplayed.Game(1, 4, 16, -1, -1);
  unplayed.Select(2);
  const PointsGraph empty = BuildPointsGraph(unplayed.session(), 4);
  ASSERT_TRUE(empty.Shown);
  EXPECT_EQ(empty.LegendFor, "Points For (0)");
  EXPECT_EQ(empty.LegendAgainst, "Points Against (0)");
}

TEST(PointsGraphTest, BadTeamOrWeekGivesAnError) {
  MadeUpSeason season;
  season.Game(0, 4, 13, 20, 10);
  season.Game(1, 4, 16, 20, 10);
  season.Select(2);
  for (int team : {0, 32, -3}) {
    const PointsGraph graph = BuildPointsGraph(season.session(), team);
    EXPECT_NE(graph.Error, "") << team;
    EXPECT_FALSE(graph.Shown);
  }
  season.Select(40);
  EXPECT_NE(BuildPointsGraph(season.session(), 4).Error, "");
}

}  // namespace
}  // namespace tavex
