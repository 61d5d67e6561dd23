// The numbers of the Standings, Power Ratings and Statistics windows in the
// user's form.
// CTest runs these under LC_ALL=C and LC_ALL=de_DE.UTF-8, naming the
// separator they must find in TAVEX_EXPECT_DECIMAL.
#include <gtest/gtest.h>

#include "platform/ui/decimal_separator.h"
#include "standings/ui/power_window.h"
#include "standings/ui/standings_window_fixture.h"
#include "statistics/ui/statistics_window.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

constexpr int kNewEngland = 18;

class StandingsLocale : public testing::StandingsWindowFixture {
 protected:
  StandingsLocale() : StandingsWindowFixture({2000, 2001}) {}

  void SetUp() override {
    separator = SystemDecimalSeparator();
    ASSERT_TRUE(testing::UsersDecimalAsExpected());
    StandingsWindowFixture::SetUp();
  }
  // A text whose numbers have decimals, written with the user's separator
  // and never with the other.
  void ExpectUsersForm(const std::string& text) const {
    EXPECT_NE(text.find(separator), std::string::npos) << text;
    EXPECT_EQ(text.find(separator == '.' ? ',' : '.'), std::string::npos) << text;
  }

  char separator = '.';
};

TEST_F(StandingsLocale, ScheduleLinesGraphLegendsAndPowerRatingsShowTheUsersSeparator) {
  // The schedule's Line column: "-3/41.5" or "-3/41,5".
  ClickTeam(kNewEngland);
  ASSERT_TRUE(schedule().isVisible());
  std::string lines;
  for (int32_t r = 1; r <= schedule().Rows(); ++r)
    lines += schedule().CellText(r, 7) + " ";
  ExpectUsersForm(lines);
  // The points graph's legends: "Points For (23.2)".
  emit schedule().clicked(schedule().model()->index(0, 0));
  ASSERT_TRUE(grid().isVisible());
  ClickTeam(kNewEngland, 3);
  ASSERT_TRUE(window().Graph1()->isVisible());
  ExpectUsersForm(window().Graph1()->Model().SeriesLegend[0]);
  EXPECT_EQ(window().Graph1()->Model().SeriesLegend[0].rfind("Points For (", 0), 0u);

  // The power ratings, every rating cell, and the graph of a row's team.
  shell.state.session.Formula.FormulaParams[fpRollingAverage] = 0;
  auto* power = dynamic_cast<PowerWindow*>(shell.main->SwitchTo("Power"));
  ASSERT_NE(power, nullptr);
  Grid& table = *power->Grid1();
  ASSERT_EQ(table.Rows(), 31);
  int32_t new_england = 0;
  for (int32_t r = 1; r <= table.Rows(); ++r) {
    if (table.CellText(r, 1) == "New England") new_england = r;
    for (int32_t c = 2; c <= 7; ++c)
      ExpectUsersForm(table.CellText(r, c));
  }
  ASSERT_GT(new_england, 0);
  emit table.clicked(table.model()->index(new_england - 1, 1));
  ASSERT_TRUE(power->Graph1()->isVisible());
  for (const std::string& legend : power->Graph1()->Model().SeriesLegend)
    if (!legend.empty()) ExpectUsersForm(legend);
  EXPECT_EQ(power->Graph1()->Model().SeriesLegend[0].rfind("Offensive Power (", 0), 0u);
}

// The Statistics window's figures, with the team names as they are.
TEST_F(StandingsLocale, StatisticsShowTheUsersSeparator) {
  auto* statistics = dynamic_cast<StatisticsWindow*>(shell.main->SwitchTo("FORM6"));
  ASSERT_NE(statistics, nullptr);
  Grid& table = *statistics->grdStats();
  ASSERT_GT(table.Rows(), 4);
  EXPECT_EQ(table.ColumnHeader(2), "Points");
  std::string points, names;
  for (int32_t r = 1; r <= table.Rows(); ++r) {
    points += table.CellText(r, 2) + " ";
    names += table.CellText(r, 1) + " ";
  }
  ExpectUsersForm(points);
  // A ranking, its league average among the figures.
  statistics->ShowStatRanking(100);
  std::string ranked;
  for (int32_t r = 1; r <= table.Rows(); ++r)
    for (int32_t c = 1; c <= table.Columns(); ++c)
      if (table.CellText(r, c).find_first_of("0123456789") != std::string::npos &&
          table.CellText(r, c).find(':') == std::string::npos)
        ranked += table.CellText(r, c) + " ";
  ExpectUsersForm(ranked);
}

}  // namespace
}  // namespace tavex
