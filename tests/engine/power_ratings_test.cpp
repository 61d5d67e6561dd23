#include <gtest/gtest.h>

#include "engine/kv_predict.h"
#include "engine_fixture.h"

namespace tavex {
namespace {

using testing::SeasonBuilder;

// One season of 2001 with 6 weeks (indices 0-5), averages over the season to date.
class PowerRatingsTest : public ::testing::Test {
 protected:
  PowerRatingsTest() : season_({6}, 2001) { formula_.FormulaParams[fpRollingAverage] = 0; }

  KvPredict& Engine() {
    engine_ = std::make_unique<KvPredict>(season_.arrays(), formula_);
    engine_->PowerRating = [this](PowerRatingTable&, WeeklyPowerTable&, WeeklyPowerTable&,
                                  OpponentTable&) { ++events_; };
    return *engine_;
  }
  const std::array<float, 7>& Row(int team) const { return engine_->ArrPowerRating[team]; }

  SeasonBuilder season_;
  CurrentFormula formula_;
  std::unique_ptr<KvPredict> engine_;
  int events_ = 0;
};

TEST_F(PowerRatingsTest, TheFirstWeekOfASeasonRatesEveryTeam100) {
  season_.Game(0, 0, 2, 1, 10, 20);
  Engine().CalcPowerRating(1);
  for (int t = 1; t <= 31; ++t) {
    EXPECT_EQ(Row(t), (std::array<float, 7>{0, 100, 100, 100, 0, 0, 0})) << t;
  }
  EXPECT_EQ(engine_->WeeklyOPR, WeeklyPowerTable{});
  EXPECT_EQ(engine_->OPNames, OpponentTable{});
  EXPECT_EQ(events_, 1);
}

TEST_F(PowerRatingsTest, RatingsAndStrengthOfScheduleWorkedByHand) {
  // Week 1: 2 at 1, 10-20. Week 2: 1 at 3, 14-21. A scheduled game of 4 at 5
  // in week 2 is not rated.
  season_.Game(0, 0, 2, 1, 10, 20).Game(1, 0, 1, 3, 14, 21).Game(1, 1, 4, 5, -1, -1);
  Engine().CalcPowerRating(3);
  // Team 3 against team 1's averages entering week 2 (20 scored, 10 allowed):
  // 21 - 10 = 11 and 20 - 14 = 6. Team 1 against team 3's home averages (none).
  EXPECT_EQ(engine_->WeeklyOPR[2][3], 11);
  EXPECT_EQ(engine_->WeeklyDPR[2][3], 6);
  EXPECT_EQ(engine_->WeeklyOPR[2][1], 14);
  EXPECT_EQ(engine_->WeeklyDPR[2][1], -21);
  EXPECT_EQ(engine_->OPNames[2][1], 3);
  EXPECT_EQ(engine_->OPNames[1][1], 2);
  EXPECT_EQ(engine_->SeasonStartWeek, 0);
  // Team 1: offence 14 + 20, defence -21 - 10 over 2 games.
  EXPECT_EQ(Row(1)[1], 117.0f);
  EXPECT_EQ(Row(1)[2], 84.5f);
  EXPECT_EQ(Row(1)[3], 100.75f);
  EXPECT_EQ(Row(2), (std::array<float, 7>{0, 110, 80, 95, 117, 84.5f, 100.75f}));
  EXPECT_EQ(Row(3)[1], 111.0f);
  EXPECT_EQ(Row(3)[2], 106.0f);
  // Team 1 met 3 and 2.
  EXPECT_EQ(Row(1)[4], 110.5f);
  EXPECT_EQ(Row(1)[5], 93.0f);
  EXPECT_EQ(Row(1)[6], 101.75f);
  // Teams whose only game is not played yet: no games, no opponents.
  EXPECT_EQ(Row(4), (std::array<float, 7>{0, 100, 100, 100, 0, 0, 0}));
  EXPECT_EQ(engine_->OPNames[2][5], 0);
}

TEST_F(PowerRatingsTest, SumsAreRoundedAfterEveryAddition) {
  // Teams 2, 3 and 4 allow 10 and 15, 10 and 15, 14 and 15 at home in weeks
  // 1 and 2; team 9 scores 15 at each of them in weeks 5, 4 and 3: weekly
  // offence 2.5, 2.5, 0.5 (latest first), sums 2, 4, 4.
  season_.Game(0, 0, 5, 2, 10, 3).Game(0, 1, 6, 3, 10, 3).Game(0, 2, 7, 4, 14, 3);
  season_.Game(1, 0, 5, 2, 15, 3).Game(1, 1, 6, 3, 15, 3).Game(1, 2, 7, 4, 15, 3);
  season_.Game(2, 0, 9, 4, 15, 3).Game(3, 0, 9, 3, 15, 3).Game(4, 0, 9, 2, 15, 3);
  Engine().CalcPowerRating(6);
  EXPECT_EQ(engine_->WeeklyOPR[5][9], 2.5f);
  EXPECT_EQ(engine_->WeeklyOPR[3][9], 0.5f);
  EXPECT_EQ(Row(9)[1], static_cast<float>(4.0 / 3 + 100));
  const std::array<float, 7> all_teams = Row(9);

  // One team: only its games and its row; no opponents' rows, so no strength.
  engine_->CalcPowerRating(6, 9);
  EXPECT_EQ(Row(9)[1], all_teams[1]);
  EXPECT_EQ(Row(9)[2], all_teams[2]);
  EXPECT_EQ(Row(9)[4], 0.0f);
  EXPECT_EQ(Row(2), (std::array<float, 7>{}));
  EXPECT_EQ(engine_->OPNames[1][2], 0);
  EXPECT_EQ(events_, 2);
}

TEST_F(PowerRatingsTest, AnEmptySlotEndsTheWeek) {
  season_.Game(0, 1, 2, 1, 10, 20);  // behind an empty slot 0
  Engine().CalcPowerRating(2);
  EXPECT_EQ(Row(1)[1], 100.0f);
  EXPECT_EQ(engine_->OPNames[1][1], 0);
}

}  // namespace
}  // namespace tavex
