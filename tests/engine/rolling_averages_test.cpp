#include <gtest/gtest.h>

#include <cmath>

#include "engine/kv_predict.h"
#include "engine_fixture.h"

namespace tavex {
namespace {

using testing::Box;
using testing::SeasonBuilder;

// Two seasons: 2000 with 3 weeks (indices 0-2) and 2001 with 5 (indices 3-7).
class RollingAveragesTest : public ::testing::Test {
 protected:
  RollingAveragesTest() : season_({3, 5}, 2001) {}

  KvPredict& Engine() {
    engine_ = std::make_unique<KvPredict>(season_.arrays(), formula_);
    engine_->Stats = [this](StatTotals& hs, StatTotals& as, StatAverages& ha, StatAverages& aa) {
      ++events_;
      event_home_stat_ = hs;
      event_away_stat_ = as;
      event_home_ave_ = ha;
      event_away_ave_ = aa;
    };
    return *engine_;
  }
  FormulaArray& fp() { return formula_.FormulaParams; }

  SeasonBuilder season_;
  CurrentFormula formula_;
  std::unique_ptr<KvPredict> engine_;
  int events_ = 0;
  StatTotals event_home_stat_{}, event_away_stat_{};
  StatAverages event_home_ave_{}, event_away_ave_{};
};

TEST_F(RollingAveragesTest, TotalsAndAveragesOfTwoGamesWorkedByHand) {
  Box b1;  // team 1 at home in the first game
  b1.home_rush = 120, b1.home_pass = 230, b1.home_rush_att = 30, b1.home_pass_att = 31;
  b1.home_comp = 20, b1.home_int = 2, b1.home_fum = 0, b1.home_sacks = 3, b1.home_top = 1900;
  b1.away_rush = 80, b1.away_pass = 150, b1.away_int = 1, b1.away_fum = 2, b1.away_top = 1700;
  Box b2;  // team 1 away in the second
  b2.away_rush = 90, b2.away_pass = 250, b2.away_rush_att = 20, b2.away_pass_att = 29;
  b2.away_comp = 21, b2.away_int = 0, b2.away_fum = 0, b2.away_sacks = 1, b2.away_top = 1500;
  b2.home_rush = 140, b2.home_pass = 190, b2.home_int = 1, b2.home_fum = 0, b2.home_top = 2100;
  season_.Game(3, 0, 2, 1, 10, 24, b1).Game(4, 0, 1, 3, 17, 20, b2);
  fp()[fpRollingAverage] = 2;
  fp()[fpCurrentWeek] = 6;
  Engine().lastgame_opponent(1, 6, 2);
  const StatTotals& t = engine_->ArrAwayStat;
  const StatAverages& a = engine_->ArrAwayAve;
  EXPECT_EQ(t[0], 41);     // points: 24 + 17
  EXPECT_EQ(t[9], 30);     // allowed: 10 + 20
  EXPECT_EQ(t[1], 210);    // rushing yards: 120 + 90
  EXPECT_EQ(t[2], 480);    // passing yards: 230 + 250
  EXPECT_EQ(t[10], 220);   // opponents' rushing: 80 + 140
  EXPECT_EQ(t[15], 2);     // interceptions made: 1 + 1
  EXPECT_EQ(t[18], 2);     // games
  EXPECT_EQ(t[19], 3400);  // own possession: 1900 + 1500
  EXPECT_EQ(t[20], 3800);  // opponents': 1700 + 2100
  EXPECT_EQ(a[0], 20.5f);
  EXPECT_EQ(a[6], static_cast<float>(690.0 / 41));
  EXPECT_EQ(a[8], static_cast<float>(210.0 / 50));
  EXPECT_EQ(a[14], static_cast<float>(41.0 / 60 * 100));
  EXPECT_EQ(a[28], static_cast<float>(41.0 / 690 * 100));
  // Giveaways 2 + 0 + 0 + 0 raw, takeaways (1 + 2) + (1 + 0) over 2 x 2 games.
  EXPECT_EQ(a[30], 3.0f);
  EXPECT_EQ(a[31], 2.0f);
  EXPECT_EQ(a[32], 1700.0f);
  EXPECT_EQ(fp()[fpSeasonToDate], 0);
  EXPECT_EQ(events_, 1);
}

TEST_F(RollingAveragesTest, ANegativeTeamLeavesEverythingAsItWas) {
  season_.Game(3, 0, 2, 1, 10, 24);
  fp()[fpRollingAverage] = 1;
  Engine().lastgame_opponent(1, 5, 1);
  const StatAverages before = engine_->ArrAwayAve;
  fp()[fpSeasonToDate] = 7;
  engine_->lastgame_opponent(-1, 5, 1);
  EXPECT_EQ(engine_->ArrAwayAve, before);
  EXPECT_EQ(fp()[fpSeasonToDate], 7);
  EXPECT_EQ(events_, 1);
}

TEST_F(RollingAveragesTest, SeasonToDateAtTheFirstWeekCountsNothing) {
  season_.Game(2, 0, 2, 1, 10, 24);
  fp()[fpRollingAverage] = 0;
  fp()[fpCurrentWeek] = 4;
  Engine().lastgame_team(1, 4, 0);
  EXPECT_EQ(fp()[fpSeasonToDate], 1);
  EXPECT_EQ(engine_->SeasonStartWeek, 3);
  EXPECT_EQ(engine_->ArrHomeAve, StatAverages{});
  EXPECT_EQ(engine_->ArrHomeStat, StatTotals{});
}

TEST_F(RollingAveragesTest, ByeWeekSeasonToDateAndTheWindowThatCrossesIntoLastSeason) {
  season_.Game(2, 0, 1, 2, 3, 0).Game(3, 0, 1, 2, 7, 0).Game(5, 0, 2, 1, 0, 11);
  fp()[fpCurrentWeek] = 7;
  // Season to date before week index 6: weeks 5, 4 (bye), 3; two games.
  fp()[fpRollingAverage] = 0;
  Engine().lastgame_opponent(1, 7, 0);
  EXPECT_EQ(engine_->ArrAwayStat[18], 2);
  EXPECT_EQ(engine_->ArrAwayStat[0], 18);
  // A rolling window with sRola 0 wants as many games and is not held at the
  // season start: it takes last season's game in place of the bye.
  fp()[fpRollingAverage] = 4;
  engine_->lastgame_opponent(1, 7, 0);
  EXPECT_EQ(engine_->ArrAwayStat[18], 3);
  EXPECT_EQ(engine_->ArrAwayStat[0], 21);
  // A window of 4 before week index 1 runs out of weeks after one.
  engine_->lastgame_opponent(2, 2, 4);
  EXPECT_EQ(engine_->ArrAwayStat[18], 0);
  engine_->lastgame_opponent(1, 4, 4);
  EXPECT_EQ(engine_->ArrAwayStat[18], 1);
  EXPECT_EQ(engine_->ArrAwayStat[0], 3);
}

TEST_F(RollingAveragesTest, SeparateHomeAndAwayTakesOnlyTheSidesOwnGames) {
  season_.Game(3, 0, 1, 2, 10, 20).Game(4, 0, 2, 1, 30, 7).Game(5, 0, 1, 3, 14, 21);
  fp()[fpRollingAverage] = 3;
  fp()[fpSeparateHomeAway] = 1;
  fp()[fpCurrentWeek] = 7;
  Engine().lastgame_opponent(1, 7, 3);  // team 1's away games: weeks 5 and 3
  EXPECT_EQ(engine_->ArrAwayStat[18], 2);
  EXPECT_EQ(engine_->ArrAwayStat[0], 24);
  engine_->lastgame_team(1, 7, 3);  // its home game of week 4
  EXPECT_EQ(engine_->ArrHomeStat[18], 1);
  EXPECT_EQ(engine_->ArrHomeStat[0], 7);
}

TEST_F(RollingAveragesTest, UnplayedGamesAndWeeksAfterAnEmptySlotAreNotCounted) {
  season_.Game(5, 0, 1, 2, -1, -1).Game(4, 1, 1, 2, 10, 13).Game(3, 0, 1, 2, 6, 9);
  fp()[fpRollingAverage] = 3;
  fp()[fpCurrentWeek] = 7;
  Engine().lastgame_opponent(1, 7, 3);
  EXPECT_EQ(engine_->ArrAwayStat[18], 1);  // week 4's game sits behind an empty slot 0
  EXPECT_EQ(engine_->ArrAwayStat[0], 6);
}

TEST_F(RollingAveragesTest, DiscardHighAndLow) {
  fp()[fpRollingAverage] = 3;
  fp()[fpDiscardHighLow] = 1;
  fp()[fpCurrentWeek] = 8;
  // Margins +7, -3, +7 (most recent first): the older +7 game remains.
  season_.Game(6, 0, 1, 2, 21, 14).Game(5, 0, 2, 1, 13, 10).Game(4, 0, 1, 2, 17, 10);
  Engine().lastgame_opponent(1, 8, 3);
  EXPECT_EQ(engine_->ArrAwayStat[18], 1);
  EXPECT_EQ(engine_->ArrAwayStat[0], 17);
  EXPECT_EQ(engine_->ArrAwayAve[0], 17.0f);
  EXPECT_EQ(events_, 1);
  // Every margin equal: the two most recent games go, the oldest remains.
  season_.Game(5, 0, 2, 1, 7, 14);
  engine_->lastgame_opponent(1, 8, 3);
  EXPECT_EQ(engine_->ArrAwayStat[18], 1);
  EXPECT_EQ(engine_->ArrAwayStat[0], 17);
  // Two games: nothing left, no averages and no event.
  engine_->lastgame_opponent(1, 8, 2);
  EXPECT_EQ(engine_->ArrAwayAve[0], 0);
  EXPECT_EQ(engine_->ArrAwayStat[0], 0);
  EXPECT_EQ(events_, 2);
}

TEST_F(RollingAveragesTest, ScorelessTeamsAndMissingBoxScores) {
  const Box empty{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  fp()[fpRollingAverage] = 1;
  fp()[fpCurrentWeek] = 5;
  // No points scored: 100 yards per point; no box score: 0 / 0 is undefined
  // and the computation goes on; points per 100 yards of zero yards ends it.
  season_.Game(3, 0, 1, 2, 0, 17, empty);
  Engine().lastgame_opponent(1, 5, 1);
  const StatAverages& a = engine_->ArrAwayAve;
  EXPECT_EQ(a[6], 100.0f);
  EXPECT_TRUE(std::isnan(a[8]));
  EXPECT_TRUE(std::isnan(a[15]));
  EXPECT_EQ(a[16], 0.0f);
  EXPECT_TRUE(std::isnan(a[28]));
  EXPECT_TRUE(std::isinf(a[29]));  // 17 points over 0 yards
  EXPECT_EQ(a[30], 0.0f);          // not reached
  EXPECT_EQ(a[31], 0.0f);
  EXPECT_EQ(events_, 0);
}

TEST_F(RollingAveragesTest, StatsCarriesTheHomeTeamFirst) {
  Box b;
  b.home_rush = 150;
  b.away_rush = 60;
  season_.Game(3, 0, 2, 1, 10, 24, b);
  fp()[fpRollingAverage] = 1;
  Engine().lastgame_team(1, 5, 1);
  EXPECT_EQ(events_, 0);
  engine_->lastgame_opponent(2, 5, 1);
  ASSERT_EQ(events_, 1);
  EXPECT_EQ(event_home_stat_[1], 150);
  EXPECT_EQ(event_away_stat_[1], 60);
  EXPECT_EQ(event_home_ave_[0], 24.0f);
  EXPECT_EQ(event_away_ave_[0], 10.0f);
}

TEST_F(RollingAveragesTest, HighLowSubtractsTheNamedGamesOfTheTeam) {
  season_.Game(3, 1, 4, 1, 10, 24).Game(4, 0, 1, 4, 3, 6);
  StatTotals& t = Engine().ArrHomeStat;
  t.fill(100);
  engine_->highlowtem("1", 3, 1, 4, 0);
  EXPECT_EQ(t[0], 100 - 24 - 3);  // home in the first game, away in the second
  EXPECT_EQ(t[9], 100 - 10 - 6);
  EXPECT_EQ(t[18], 100);                 // the count is the caller's
  engine_->highlowopp("7", 3, 1, 4, 0);  // not a team of either game
  EXPECT_EQ(engine_->ArrAwayStat, StatTotals{});
}

}  // namespace
}  // namespace tavex
