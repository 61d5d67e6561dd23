/*
 * Runs whole weeks and ranges of weeks through KvPredict::TestFormulas and checks the events, the
 * weekly table and the best and worst records it leaves. The first fixture works on a small
 * invented season whose results can be followed by hand; the second loads real seasons once and
 * shares them among its tests. A prediction run takes one formula and one week, while a graded run
 * takes a start and an end formula that differ in their week. The last test ties the two together
 * by comparing their pick counts.
 */
#include "engine/kv_predict.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine_fixture.h"

namespace tavex {
namespace {

using testing::Box;
using testing::SeasonBuilder;

// The week counts from 1 across all loaded weeks, so 3 selects week index 2. Parameters not set
// here stay 0, which leaves options such as no line and separate home and away off.
FormulaArray SidesFormula(int week) {
  FormulaArray f{};
  f[fpHomeFieldAdv] = 2;
  f[fpMinPointDiff] = 0;
  f[fpMaxPointDiff] = 30;
  f[fpOffensePct] = 50;
  f[fpDefensePct] = 50;
  f[fpPassingPct] = 60;
  f[fpRushingPct] = 40;
  f[fpTurnoverValue] = 1;
  f[fpMultiplier] = 1;
  f[fpRollingAverage] = 2;
  f[fpCurrentWeek] = static_cast<float>(week);
  return f;
}

// What a host saw, in order.
struct Recorder {
  // The callbacks capture this recorder by address, so it must stay in place for as long as the
  // engine can raise events.
  std::vector<std::string> events;
  WeeklyTable weekly;
  void Attach(KvPredict& engine) {
    engine.Progress = [this](FormulaRecord&, FormulaRecord&, const std::string& percent,
                             const std::string&) { events.push_back("Progress " + percent); };
    engine.Weekly = [this](WeeklyTable& w) {
      events.push_back("Weekly");
      // Copied, so the table can still be inspected as it was at the event after later runs.
      weekly = w;
    };
    engine.Done = [this] { events.push_back("Done"); };
  }
};

// One season of 2001, 4 weeks: weeks 1 and 2 played, week 3 (index 2) has a
// played game in slot 0 and a scheduled one in slot 1.
class PredictionRunTest : public ::testing::Test {
 protected:
  // Games are entered as week index, slot, away team, home team, away score, home score, box
  // score, spread and total. A negative spread favours the home team.
  PredictionRunTest() : season_({4}, 2001) {
    Box strong;
    strong.home_rush = 160;
    strong.home_pass = 260;
    for (int w = 0; w < 2; ++w) {
      season_.Game(w, 0, 2, 1, 10, 27, strong, -6, 40);
      season_.Game(w, 1, 4, 3, 17, 20, Box{}, -3, 38);
      season_.Game(w, 2, 12, 5, 14, 21, Box{}, -2, 41);
      season_.Game(w, 3, 9, 11, 20, 17, Box{}, 1, 44);
    }
    season_.Game(2, 0, 3, 1, 14, 24, Box{}, -7, 43);
    season_.Game(2, 1, 4, 2, -1, -1, Box{}, 2.5f, 39);
    formula_.FormulaParams = SidesFormula(3);
    // The engine works on formula_ itself, so tests can change parameters after this point and
    // read back what a run writes. Both season_ and formula_ are declared before engine_ and so
    // outlive it.
    engine_ = std::make_unique<KvPredict>(season_.arrays(), formula_);
    recorder_.Attach(*engine_);
  }

  void PredictSelectedWeek(uint8_t home = 0, uint8_t away = 0, bool single = false) {
    // The same parameters serve as start and end, which makes the run a single formula.
    FormulaArray& fp = formula_.FormulaParams;
    engine_->TestFormulas(false, home, away, fp, fp, false, formula_.FormulaCriteria, false, false,
                          single);
  }

  SeasonBuilder season_;
  CurrentFormula formula_;
  std::unique_ptr<KvPredict> engine_;
  Recorder recorder_;
};

TEST_F(PredictionRunTest, OneFormulaRaisesItsEventsInOrder) {
  engine_->ClearBest();
  PredictSelectedWeek();
  EXPECT_EQ(recorder_.events,
            (std::vector<std::string>{"Progress 100.0", "Weekly", "Progress  100", "Done"}));
  EXPECT_EQ(engine_->FormulaTotal, 1.0f);
  EXPECT_EQ(engine_->FormulaCount, 1);
  // The played and the scheduled game count; the empty slots do not.
  EXPECT_EQ(engine_->GameEvaluations, 2u);
  const WeeklyTable& w = recorder_.weekly;
  // The played game: team 1 at home is picked and covers 7.
  EXPECT_EQ(w[0].Pick, 1);
  // Team 1 won 24-14, and 24 - 7 = 17 still beats 14.
  EXPECT_EQ(w[0].Result, "Win");
  // Must stop the test on failure, because the next check dereferences the score.
  ASSERT_TRUE(w[0].HomeScore.has_value());
  EXPECT_GT(*w[0].HomeScore, *w[0].AwayScore);
  // The scheduled game is predicted and picked, never graded.
  ASSERT_TRUE(w[1].Pick.has_value());
  EXPECT_NE(*w[1].Pick, -1);
  EXPECT_EQ(w[1].Result, "");
  EXPECT_TRUE(w[1].HomeScore.has_value());
  EXPECT_FALSE(w[2].HomeScore.has_value());  // an empty slot
  // Only the played game counts: both records are it.
  EXPECT_EQ(engine_->ArrBest[9], 1);
  EXPECT_EQ(engine_->ArrBest[10] + engine_->ArrBest[11], 0);
  EXPECT_EQ(engine_->ArrWorst[9], 1);
  EXPECT_EQ(engine_->ArrBest[14], 2);
  EXPECT_EQ(engine_->ArrBest[3], 50);
}

TEST_F(PredictionRunTest, NoLinePicksOnTheStraightScoreAndLeavesTheLines) {
  // Week 2, team 1 at home against 2: predicted about 29.3 to 9.7. Against
  // the line of -6 the margin stays below the minimum point difference of 15.
  formula_.FormulaParams[fpCurrentWeek] = 2;
  // The predicted margin is about 19.6. With the line it is 13.6, below 15; without the line it
  // passes.
  formula_.FormulaParams[fpMinPointDiff] = 15;
  PredictSelectedWeek();
  EXPECT_EQ(recorder_.weekly[0].Pick, -1);
  formula_.FormulaParams[fpNoLine] = 1;
  PredictSelectedWeek();
  EXPECT_EQ(recorder_.weekly[0].Pick, 1);
  EXPECT_EQ(recorder_.weekly[0].Result, "Win");  // 27-10 straight up
  // Ignoring the line must not overwrite it in the season arrays, which other runs read.
  EXPECT_EQ(season_.arrays().GameLines[SeasonArrays::LineIndex(1, 0)], -6.0f);
}

TEST_F(PredictionRunTest, SeasonToDateLeavesTheFirstWeekUnpicked) {
  // A rolling average of 0 selects season to date, and week 1 has no earlier game to average.
  formula_.FormulaParams[fpRollingAverage] = 0;
  formula_.FormulaParams[fpCurrentWeek] = 1;
  PredictSelectedWeek();
  EXPECT_EQ(recorder_.weekly[0].Result, "");
  // No value at all, unlike the -1 of a game that was considered but not picked.
  EXPECT_FALSE(recorder_.weekly[0].Pick.has_value());
  EXPECT_TRUE(recorder_.weekly[0].HomeScore.has_value());
  EXPECT_EQ(formula_.FormulaParams[fpSeasonToDate], 1);
}

TEST_F(PredictionRunTest, TeamFilterAndTheSingleGame) {
  // Separate home and away, away team 5, home team 9: 5 at 12 and 3 at 9 are
  // taken, 9 at 5 is not.
  SeasonBuilder s({2}, 2001);
  s.Game(0, 0, 5, 12, 1, 2).Game(0, 1, 3, 9, 1, 2).Game(0, 2, 9, 5, 1, 2);
  // Week 2 repeats the pairings, so each team enters it with one earlier game on the same side.
  s.Game(1, 0, 5, 12, 1, 2).Game(1, 1, 3, 9, 1, 2).Game(1, 2, 9, 5, 1, 2);
  KvPredict engine(s.arrays(), formula_);
  FormulaArray f = SidesFormula(2);
  f[fpSeparateHomeAway] = 1;
  engine.TestFormulas(false, 9, 5, f, f, false, {}, false, false);
  EXPECT_TRUE(engine.Wkly[0].HomeScore.has_value());
  EXPECT_TRUE(engine.Wkly[1].HomeScore.has_value());
  EXPECT_FALSE(engine.Wkly[2].HomeScore.has_value());
  // The single game: the chosen pair in every slot, empty ones too; the pick
  // is the slot's own team.
  engine.TestFormulas(false, 12, 5, f, f, false, {}, false, false, true);
  for (int g = 0; g < 15; ++g)
    EXPECT_EQ(engine.Wkly[g].HomeScore, engine.Wkly[0].HomeScore) << g;
  EXPECT_FALSE(engine.Wkly[15].HomeScore.has_value());
  // The count starts afresh with each run: the two games of the filtered run above are not
  // included.
  EXPECT_EQ(engine.GameEvaluations, 15u);
}

TEST(KvPredict, SwapAndClearBest) {
  FormulaArray a{};
  a[3] = 60;
  a[6] = 40;
  KvPredict::swap(a[3], a[6]);
  EXPECT_EQ(a[3], 40);
  EXPECT_EQ(a[6], 60);
  SeasonArrays arrays;
  CurrentFormula formula;
  KvPredict engine(arrays, formula);
  engine.ArrBest.fill(3);
  engine.ArrWorst.fill(4);
  engine.ClearBest();
  EXPECT_EQ(engine.ArrBest, FormulaRecord{});
  EXPECT_EQ(engine.ArrWorst, FormulaRecord{});
}

// The 2001 season loaded with 2000.
class Real2001Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing::TempFolder;
    // Loaded once for the suite; a test that changed the session would affect the others.
    session_ = new Session;
    testing::LoadRealSeasons(*session_, *folder_, 2001, 2);
  }
  static void TearDownTestSuite() {
    delete session_;
    delete folder_;
  }
  // WeekIndexOf counts from 0 over all loaded weeks, those of 2000 first, while the formula's week
  // counts from 1.
  static int Week(int week) { return WeekIndexOf(session_->Arrays, 2001, week) + 1; }

  static testing::TempFolder* folder_;
  static Session* session_;
};
testing::TempFolder* Real2001Test::folder_ = nullptr;
Session* Real2001Test::session_ = nullptr;

TEST_F(Real2001Test, PredictsEveryGameOfWeek10) {
  CurrentFormula formula;
  formula.FormulaParams = SidesFormula(Week(10));
  KvPredict engine(session_->Arrays, formula);
  Recorder recorder;
  recorder.Attach(engine);
  engine.TestFormulas(false, 0, 0, formula.FormulaParams, formula.FormulaParams, false, {}, false,
                      false);
  int predicted = 0, picked = 0;
  for (const WeeklyRow& row : recorder.weekly) {
    predicted += row.HomeScore.has_value() && row.AwayScore.has_value();
    // The test for a value comes first, so an empty pick is never dereferenced.
    picked += row.Pick.has_value() && *row.Pick != -1;
  }
  EXPECT_EQ(predicted, 15);
  EXPECT_GT(picked, 0);
}

TEST_F(Real2001Test, GradedRangeCountsEveryPickAndRepeatsBitForBit) {
  // The picks of weeks 3 to 17, one prediction run a week.
  int picks = 0;
  for (int week = 3; week <= 17; ++week) {
    // A new formula and engine for each week keep results from carrying over into the next.
    CurrentFormula formula;
    formula.FormulaParams = SidesFormula(Week(week));
    KvPredict engine(session_->Arrays, formula);
    engine.TestFormulas(false, 0, 0, formula.FormulaParams, formula.FormulaParams, false, {}, false,
                        false);
    for (const WeeklyRow& row : engine.Wkly)
      picks += row.Pick.has_value() && *row.Pick != -1;
  }
  // Ensures that the equalities below cannot hold merely because nothing was picked.
  ASSERT_GT(picks, 50);

  // The same formula graded over the range.
  auto run = [&](KvPredict& engine, CurrentFormula& formula) {
    FormulaArray from = SidesFormula(Week(3));
    FormulaArray to = SidesFormula(Week(17));
    formula.FormulaParams = from;
    engine.TestFormulas(false, 0, 0, from, to, false, {}, true, false);
  };
  CurrentFormula formula;
  KvPredict engine(session_->Arrays, formula);
  std::string breakdown;
  engine.Progress = [&](FormulaRecord&, FormulaRecord&, const std::string&,
                        const std::string& text) {
    // Some events carry no text, so the last non-empty one is kept.
    if (!text.empty()) breakdown = text;
  };
  run(engine, formula);
  // Wins, losses and pushes together must account for each pick of the weekly runs.
  EXPECT_EQ(engine.ArrBest[9] + engine.ArrBest[10] + engine.ArrBest[11], picks);
  EXPECT_EQ(engine.SeasonWins + engine.SeasonLosses + engine.SeasonTies, picks);
  EXPECT_NE(breakdown.find("17 of 2001"), std::string::npos);

  const FormulaRecord best = engine.ArrBest, worst = engine.ArrWorst;
  const std::vector<float> work = engine.WorkTable;
  CurrentFormula formula2;
  // Reads the same arrays as the first engine, so a run that altered them could show up as a
  // difference.
  KvPredict engine2(session_->Arrays, formula2);
  run(engine2, formula2);
  // Comparing bytes is stricter than ==, which treats 0 and -0 as equal, and it also accepts
  // identical NaNs.
  EXPECT_EQ(std::memcmp(best.data(), engine2.ArrBest.data(), sizeof best), 0);
  EXPECT_EQ(std::memcmp(worst.data(), engine2.ArrWorst.data(), sizeof worst), 0);
  // Equal sizes are needed first, or memcmp could read past the end of the shorter table.
  ASSERT_EQ(work.size(), engine2.WorkTable.size());
  EXPECT_EQ(std::memcmp(work.data(), engine2.WorkTable.data(), work.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace tavex
