#include <gtest/gtest.h>

#include <fstream>

#include "engine/formula_log.h"
#include "engine/game_table.h"
#include "engine/kv_predict.h"
#include "engine_fixture.h"
#include "formula/formula_file.h"
#include "platform/file_io.h"
#include "platform/numbers.h"

namespace tavex {
namespace {

using testing::SeasonBuilder;
using testing::TempFolder;

// A week whose games are predicted level: every team's only earlier game was
// a 20-20 tie with the same box score on both sides, so with no home-field
// advantage and a minimum point difference of 0 the home team of a game with
// spread L is picked exactly when 0 < L < maximum point difference. A game
// given as covered (true) is won by such a pick, otherwise lost.
struct LevelGame {
  float spread;
  bool covered;
};

class DriverTest : public ::testing::Test {
 protected:
  void Build(const std::vector<LevelGame>& games, int week_index = 1) {
    season_ = std::make_unique<SeasonBuilder>(std::vector<int>{week_index + 1}, 2001);
    for (int g = 0; g < 15; ++g)
      season_->Game(week_index - 1, g, 2 * g + 2, 2 * g + 1, 20, 20);
    for (size_t g = 0; g < games.size(); ++g) {
      const int home_score = games[g].covered ? 27 : 10;
      season_->Game(week_index, static_cast<int>(g), 2 * static_cast<int>(g) + 2,
                    2 * static_cast<int>(g) + 1, 20, home_score, {}, games[g].spread, 40);
    }
    engine_ = std::make_unique<KvPredict>(season_->arrays(), formula_);
    engine_->Folder = folder_.path();
    engine_->Clock = [] {
      std::tm t{};
      t.tm_year = 101, t.tm_mon = 8, t.tm_mday = 9, t.tm_hour = 13;
      return t;
    };
    engine_->Progress = [this](FormulaRecord&, FormulaRecord&, const std::string& percent,
                               const std::string& breakdown) {
      events_.push_back("Progress " + percent);
      if (!breakdown.empty()) breakdowns_.push_back(breakdown);
      if (stop_at_progress_ == static_cast<int>(events_.size())) formula_.StopRequested = -1;
    };
    engine_->Done = [this] { events_.push_back("Done"); };
    engine_->Weekly = [this](WeeklyTable&) { events_.push_back("Weekly"); };
    from_ = FormulaArray{};
    from_[fpOffensePct] = from_[fpDefensePct] = from_[fpPassingPct] = from_[fpRushingPct] = 50;
    from_[fpMultiplier] = 1;
    from_[fpRollingAverage] = 1;
    from_[fpMaxPointDiff] = 99;
    from_[fpCurrentWeek] = static_cast<float>(week_index + 1);
    to_ = from_;
    formula_.FormulaParams = from_;
  }

  void Test(bool sort_by_win = true, bool log = false, bool search = false) {
    engine_->TestFormulas(sort_by_win, 0, 0, from_, to_, log, criteria_, false, search);
  }
  std::string Log() const {
    return ReadFileBytes(folder_.path() / "FormulaList.txt").value_or("(none)");
  }

  TempFolder folder_;
  CurrentFormula formula_;
  std::unique_ptr<SeasonBuilder> season_;
  std::unique_ptr<KvPredict> engine_;
  FormulaArray from_{}, to_{};
  SaveCriteria criteria_{0, 100, 55, 100, 0};
  std::vector<std::string> events_;
  std::vector<std::string> breakdowns_;
  int stop_at_progress_ = 0;
};

TEST_F(DriverTest, LevelFixturePicksByTheSpread) {
  Build({{0.5f, true}, {-1, false}, {2.5f, false}, {0, true}});
  to_[fpMaxPointDiff] = from_[fpMaxPointDiff] = 2;
  Test();
  // 0.5 is picked and covers; -1 goes to the away team (which covers); 2.5 is
  // above the window; 0 is no play.
  EXPECT_EQ(engine_->Wkly[0].Pick, 1);
  EXPECT_EQ(engine_->Wkly[1].Pick, 4);
  EXPECT_EQ(engine_->Wkly[2].Pick, -1);
  EXPECT_EQ(engine_->Wkly[3].Pick, -1);
  EXPECT_EQ(engine_->ArrBest[9], 2);
  EXPECT_EQ(engine_->ArrBest[10], 0);
}

TEST_F(DriverTest, GridOrderCountAndTheLimitOf100) {
  Build({{0.5f, true}});
  from_[fpMultiplier] = 0.8f;
  to_[fpMultiplier] = 1.2f;
  const GridValues v = GridValues::FromRanges(from_, to_);
  ASSERT_EQ(v.Multiplier.size(), 5u);
  const char* tenths[] = {"0.8", "0.9", "1.0", "1.1", "1.2"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(rt::Format(v.Multiplier[i], "0.0"), tenths[i]);
  Test();
  EXPECT_EQ(engine_->FormulaCount, 5);
  EXPECT_NEAR(engine_->FormulaTotal, 5.0f, 1e-5);

  // % offense and % rushing 40 to 60 take five values each; a high end of 120
  // counts in the total but the loop stops at 100 and the caller reads 100.
  from_[fpOffensePct] = from_[fpRushingPct] = 40;
  to_[fpOffensePct] = 120;
  to_[fpRushingPct] = 60;
  from_[fpMultiplier] = to_[fpMultiplier] = 1;
  Test();
  EXPECT_EQ(engine_->FormulaTotal, 17.0f * 5);
  EXPECT_EQ(engine_->FormulaCount, 13 * 5);
  EXPECT_EQ(to_[fpOffensePct], 100);
  // Grid order: the multiplier fastest, then turnovers, % rushing, % offense.
  GridValues g;
  g.HomeFieldAdv = {0};
  g.MinPointDiff = {0, 1};
  g.MaxPointDiff = {7};
  g.OffensePct = {40, 45};
  g.RushingPct = {50};
  g.TurnoverValue = {0, 1};
  g.Multiplier = {0.9f, 1.0f};
  const FormulaValues f = g.Formula(1 + 2 * 1 + 4 * 1 + 8 * 1);
  EXPECT_EQ(f.Multiplier, 1.0f);
  EXPECT_EQ(f.TurnoverValue, 1);
  EXPECT_EQ(f.OffensePct, 45);
  EXPECT_EQ(f.DefensePct, 55);
  EXPECT_EQ(f.MinPointDiff, 1);
  EXPECT_EQ(f.PassingPct, 50);
}

TEST_F(DriverTest, ReversedRangesAreOrderedInTheCallersArrays) {
  Build({{0.5f, true}});
  from_[fpHomeFieldAdv] = 5;
  to_[fpHomeFieldAdv] = 2;
  from_[fpDefensePct] = 70;  // never exchanged
  to_[fpDefensePct] = 10;
  from_[fpCurrentWeek] = 2;
  to_[fpCurrentWeek] = 1;
  Test();
  EXPECT_EQ(from_[fpHomeFieldAdv], 2);
  EXPECT_EQ(to_[fpHomeFieldAdv], 5);
  EXPECT_EQ(from_[fpDefensePct], 70);
  EXPECT_EQ(to_[fpDefensePct], 10);
  EXPECT_EQ(from_[fpCurrentWeek], 2);
  EXPECT_EQ(engine_->FormulaCount, 4);  // counted although no week was evaluated
  EXPECT_EQ(engine_->GameEvaluations, 0u);
}

TEST_F(DriverTest, WeekOfSeasonLimitsComeFromTheTensDigits) {
  Build({{0.5f, true}}, 4);  // the evaluated week is week 5 of its season
  from_[fpHomeOnly] = 51;
  from_[fpAwayOnly] = 150;
  Test();
  EXPECT_EQ(from_[fpHomeOnly], 1);
  EXPECT_EQ(from_[fpAwayOnly], 0);
  EXPECT_EQ(engine_->GameEvaluations, 1u);
  from_[fpHomeOnly] = 61;  // weeks 6 to 15: week 5 is left out
  from_[fpAwayOnly] = 150;
  Test();
  EXPECT_EQ(engine_->GameEvaluations, 0u);
  from_[fpHomeOnly] = 1;  // no limits; both flags stay as passed
  from_[fpAwayOnly] = 150;
  Test();
  EXPECT_EQ(from_[fpHomeOnly], 1);
  EXPECT_EQ(from_[fpAwayOnly], 150);
}

TEST_F(DriverTest, TiesKeepTheEarlierFormulaAndTheSecondKeyBreaksThem) {
  // Maximum point difference 2 and 3: 2-1; 4 and 5: 4-2, the same percentage
  // with more units.
  Build({{0.5f, true}, {1.0f, true}, {1.5f, false}, {3.5f, true}, {3.6f, false}, {3.7f, true}});
  from_[fpMaxPointDiff] = 2;
  to_[fpMaxPointDiff] = 5;
  for (bool sort_by_win : {true, false}) {
    SCOPED_TRACE(sort_by_win);
    engine_->ClearBest();
    Test(sort_by_win);
    EXPECT_EQ(engine_->ArrBest[2], 4);
    EXPECT_EQ(engine_->ArrBest[9], 4);
    EXPECT_EQ(engine_->ArrBest[10], 2);
    EXPECT_EQ(engine_->ArrBest[12], static_cast<float>(static_cast<double>(4.0f / 6) * 100));
    EXPECT_EQ(engine_->ArrBest[13], static_cast<float>(4 - 1.1 * 2));
    EXPECT_EQ(engine_->ArrWorst[2], 2);
    EXPECT_EQ(engine_->ArrWorst[13], static_cast<float>(1 - 1.1 * 2));
  }
}

// Maximum point difference 1: 0-2; 2: 1-2; 3: 4-2; 4: 5-2.
const std::vector<LevelGame> kRising = {{0.5f, false}, {0.6f, false}, {1.5f, true}, {2.5f, true},
                                        {2.6f, true},  {2.7f, true},  {3.5f, true}};

TEST_F(DriverTest, AWorstRecordOfNoWinsIsARecord) {
  Build(kRising);
  from_[fpMaxPointDiff] = 1;
  to_[fpMaxPointDiff] = 4;
  Test(true);
  EXPECT_EQ(engine_->ArrWorst[2], 1);
  EXPECT_EQ(engine_->ArrWorst[9], 0);
  EXPECT_EQ(engine_->ArrWorst[10], 2);
  EXPECT_EQ(engine_->ArrBest[2], 4);
}

TEST_F(DriverTest, SavedFormulasAndTheLog) {
  Build(kRising);
  from_[fpMaxPointDiff] = 1;
  to_[fpMaxPointDiff] = 4;
  Test(true, true);
  for (const char* name : {"Bad0.fla", "Bad1.fla", "Good2.fla", "Good3.fla"})
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / name)) << name;
  EXPECT_EQ(ReadFileBytes(folder_.path() / "Good2.fla"),
            "0,0,3,1,50,50,1,50,50,0,0,0,0,0,0,0,0,0,0,0\r\n");
  const std::string log = Log();
  EXPECT_EQ(log.find(std::string(55, '=') + "\r\n"), 0u);
  EXPECT_NE(log.find("Run from Wk 2 of 2001 to Wk 2 of 2001\r\n"), std::string::npos);
  EXPECT_NE(log.find("Unit Win\r\n\r\n" + LogLine("Bad0.fla", 0, 2, 0, 0) + "\r\n" +
                     LogLine("Bad1.fla", 1, 2, 0, 1.0f / 3) + "\r\n" +
                     LogLine("Good2.fla", 4, 2, 0, 4.0f / 6) + "\r\n" +
                     LogLine("Good3.fla", 5, 2, 0, 5.0f / 7) + "\r\n" +
                     LogFooter(engine_->Clock()) + "\r\n"),
            std::string::npos);

  // The next run continues the numbering; below the minimum of decided games
  // nothing is written.
  criteria_[4] = 7;
  Test(true, true);
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "Good4.fla"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Good5.fla"));
  EXPECT_NE(Log().find(LogLine("Good4.fla", 5, 2, 0, 5.0f / 7)), std::string::npos);
  EXPECT_EQ(Log().find("Bad"), std::string::npos);
}

TEST_F(DriverTest, AStopAfterAFormulaEndsTheRunWithoutDone) {
  Build(kRising);
  from_[fpMaxPointDiff] = 1;
  to_[fpMaxPointDiff] = 4;
  stop_at_progress_ = 2;
  Test(true, true);
  EXPECT_EQ(events_, (std::vector<std::string>{"Progress 25.0", "Progress 50.0"}));
  EXPECT_EQ(engine_->FormulaCount, 2);
  EXPECT_EQ(formula_.StopRequested, 0);
  // The log is closed with its footer.
  const std::string log = Log();
  const std::string footer = LogFooter(engine_->Clock()) + "\r\n";
  ASSERT_GT(log.size(), footer.size());
  EXPECT_EQ(log.substr(log.size() - footer.size()), footer);
}

// A grid of 17,408,000 formulas: past 2^24 the count still grows by one, so
// every 20th formula still raises progress and lets the events run, and a
// stop they bring ends the run.
TEST_F(DriverTest, PastTwoToThe24thFormulasProgressAndStopKeepWorking) {
  Build({{0.5f, true}});
  for (int i : {fpHomeFieldAdv, fpMinPointDiff, fpMaxPointDiff}) {
    from_[i] = 0;
    to_[i] = 15;
  }
  from_[fpOffensePct] = from_[fpRushingPct] = 40;
  to_[fpOffensePct] = to_[fpRushingPct] = 60;
  to_[fpTurnoverValue] = 9;
  from_[fpMultiplier] = 0.1f;
  to_[fpMultiplier] = 1.7f;
  constexpr int64_t kSingleLimit = 1 << 24;
  std::vector<int64_t> counts;
  std::vector<std::string> percents;
  int64_t pumps_past = 0;
  engine_->Progress = [&](FormulaRecord&, FormulaRecord&, const std::string& percent,
                          const std::string&) {
    if (engine_->FormulaCount <= kSingleLimit) return;
    counts.push_back(engine_->FormulaCount);
    percents.push_back(percent);
    if (engine_->FormulaCount > 16777236) formula_.StopRequested = -1;
  };
  engine_->PumpEvents = [&] { pumps_past += engine_->FormulaCount > kSingleLimit; };
  Test();
  EXPECT_EQ(engine_->FormulaTotal, 17408000.0f);
  EXPECT_EQ(counts, (std::vector<int64_t>{16777220, 16777240}));
  EXPECT_EQ(percents, (std::vector<std::string>{"96.4", "96.4"}));
  EXPECT_GE(pumps_past, 2);
  EXPECT_EQ(engine_->FormulaCount, 16777240);
  EXPECT_EQ(formula_.StopRequested, 0);
  EXPECT_TRUE(events_.empty());  // no Done
}

// While a batch of a grid is graded the host's events run; a stop they bring
// ends the run after the formula merged last, without Done.
TEST_F(DriverTest, AStopWhileABatchIsGradedEndsTheRun) {
  Build({{0.5f, true}, {-1, false}, {2.5f, false}});
  to_[fpHomeFieldAdv] = 3;
  from_[fpMinPointDiff] = 0;
  to_[fpMinPointDiff] = 3;
  from_[fpMaxPointDiff] = 4;
  to_[fpMaxPointDiff] = 9;
  to_[fpTurnoverValue] = 4;
  engine_->Threads = 1;
  engine_->GradingPumpInterval = std::chrono::milliseconds(0);
  // The first pump once the first formula is merged comes as its batch starts.
  int pumps_after_stop = 0;
  engine_->PumpEvents = [&] {
    if (formula_.StopRequested != 0) ++pumps_after_stop;
    if (engine_->FormulaCount == 1) formula_.StopRequested = -1;
  };
  Test();
  EXPECT_EQ(pumps_after_stop, 0);
  EXPECT_EQ(engine_->FormulaCount, 1);  // the first formula, which filled the averages
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(formula_.StopRequested, 0);
}

TEST_F(DriverTest, AStopRequestedBeforeTheRunEvaluatesNothingAndIsCleared) {
  Build(kRising);
  from_[fpMaxPointDiff] = 1;
  to_[fpMaxPointDiff] = 4;
  from_[fpMultiplier] = 0.9f;
  formula_.StopRequested = -1;
  Test();
  EXPECT_EQ(events_, (std::vector<std::string>{"Progress  100", "Done"}));
  EXPECT_EQ(engine_->FormulaCount, 0);
  EXPECT_EQ(from_[fpMaxPointDiff], 4);  // the high ends copied over the low ends
  EXPECT_EQ(from_[fpMultiplier], 1);
  EXPECT_EQ(formula_.StopRequested, 0);
  // The next prediction run works.
  events_.clear();
  formula_.FormulaParams = to_;
  engine_->TestFormulas(false, 0, 0, formula_.FormulaParams, formula_.FormulaParams, false, {},
                        false, false);
  EXPECT_EQ(events_,
            (std::vector<std::string>{"Progress 100.0", "Weekly", "Progress  100", "Done"}));
  EXPECT_EQ(engine_->ArrBest[9], 5);
}

TEST_F(DriverTest, PerWeekProgressOfAOneWeekRun) {
  Build(kRising, 19);  // week 20 on the axis: a multiple of 20
  from_[fpMaxPointDiff] = 1;
  to_[fpMaxPointDiff] = 2;
  Test();
  EXPECT_EQ(events_, (std::vector<std::string>{"Progress 0.0", "Progress 50.0", "Progress 50.0",
                                               "Progress 100.0", "Progress  100", "Done"}));
}

TEST_F(DriverTest, TheWeeklyBreakdownOfTheBest) {
  Build(kRising);
  from_[fpMaxPointDiff] = 1;
  to_[fpMaxPointDiff] = 4;
  engine_->TestFormulas(true, 0, 0, from_, to_, false, criteria_, true, false);
  // A new best at every formula; each Progress carries its breakdown.
  ASSERT_EQ(breakdowns_.size(), 4u);
  EXPECT_EQ(breakdowns_[3], BreakdownHeading() + BreakdownRow("Wk 2 of 2001", 5, 2, 0, 5, 2, 0));
}

TEST_F(DriverTest, BreakdownRowsStandBehindTheBreakdownText) {
  // Weeks 1 and 2; eight formulas take the batch path, and the plain path
  // must hand over the same rows.
  Build(kRising);
  from_[fpCurrentWeek] = 1;
  from_[fpMaxPointDiff] = 1;
  to_[fpMaxPointDiff] = 8;
  std::vector<std::pair<std::string, std::vector<BreakdownEntry>>> seen;
  engine_->Progress = [&](FormulaRecord&, FormulaRecord&, const std::string&,
                          const std::string& breakdown) {
    if (!breakdown.empty())
      seen.emplace_back(breakdown, engine_->BreakdownRows());
    else
      EXPECT_TRUE(engine_->BreakdownRows().empty());
  };
  std::vector<std::pair<std::string, std::vector<BreakdownEntry>>> by_path[2];
  for (bool fast : {true, false}) {
    seen.clear();
    engine_->FastPath = fast;
    FormulaArray from = from_, to = to_;
    engine_->TestFormulas(true, 0, 0, from, to, false, criteria_, true, false);
    ASSERT_FALSE(seen.empty());
    for (const auto& [text, rows] : seen) {
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_EQ(rows[0].WeekLabel, "Wk 1 of 2001");
      EXPECT_EQ(rows[1].SeasonWins, rows[0].SeasonWins + rows[1].WeekWins);
      std::string rebuilt = BreakdownHeading();
      for (const BreakdownEntry& e : rows)
        rebuilt += BreakdownRow(e.WeekLabel, e.WeekWins, e.WeekLosses, e.WeekTies, e.SeasonWins,
                                e.SeasonLosses, e.SeasonTies);
      EXPECT_EQ(text, rebuilt);
    }
    by_path[fast ? 0 : 1] = seen;
  }
  EXPECT_EQ(by_path[0], by_path[1]);
  EXPECT_TRUE(engine_->BreakdownRows().empty());
}

TEST_F(DriverTest, SearchCountsAndStartingPoint) {
  Build(kRising);
  from_[fpMultiplier] = 0.8f;
  to_[fpMultiplier] = 1.2f;
  Test(true, false, true);
  // 1 x (2 x 5 + 1), but 0.8 and 1.2 in single precision lie 0.40000004
  // apart: the sweep counts 5.0000004 values, one step of a Single above 11.
  EXPECT_EQ(engine_->FormulaTotal, 11.000001f);
  EXPECT_EQ(engine_->FormulaCount, 11);

  // Home-field advantage 0 to 2 in half points (5 values) and the multiplier
  // (5) over two rolling averages: 2 x (2 x 10 + 1). No formula has enough
  // decided games: ArrBest keeps the starting point.
  from_[fpHomeFieldAdv] = 0;
  to_[fpHomeFieldAdv] = 2;
  from_[fpRollingAverage] = 1;
  to_[fpRollingAverage] = 2;
  criteria_[4] = 100;
  engine_->ClearBest();
  engine_->ArrBest[9] = 77;
  Test(true, false, true);
  EXPECT_EQ(engine_->FormulaTotal, 42.0f);
  EXPECT_EQ(engine_->FormulaCount, 42);
  EXPECT_EQ(engine_->ArrBest[0], 1.0f);
  EXPECT_EQ(engine_->ArrBest[8], 1.0f);
  EXPECT_EQ(engine_->ArrBest[3], 50.0f);
  EXPECT_EQ(engine_->ArrBest[9], 77.0f);
  EXPECT_EQ(engine_->ArrWorst, FormulaRecord{});
}

// The search's expected count takes each sweep's length as it is, fractions
// and all (no rounding after each addition), and the percentages shown
// follow from it: a run may end below 100.0 % before the final " 100".
TEST_F(DriverTest, SearchExpectedCountKeepsFractionalSweepLengths) {
  struct Range {
    int index;
    float from, to;
  };
  const struct {
    const char* name;
    std::vector<Range> ranges;
    float total;
    const char* first;  // the first formula's percentage
    const char* last;   // the last formula's
  } cases[] = {
      // 2 x (1.2 / 0.5 + 1) + 1; the sweep takes 0, 0.5 and 1: 7 formulas.
      {"home-field advantage 0 to 1.2", {{fpHomeFieldAdv, 0, 1.2f}}, 7.8f, "12.8", "89.7"},
      {"home-field advantage 1 to 2.25", {{fpHomeFieldAdv, 1, 2.25f}}, 8.0f, "12.5", "87.5"},
      // Two lengths x (2 x (3.5 + 3.4) + 1); each sweeps 3 and 3 values: 26 formulas.
      {"point difference 0 to 2.5, offense 40 to 52, two lengths",
       {{fpMinPointDiff, 0, 2.5f}, {fpOffensePct, 40, 52}, {fpRollingAverage, 1, 2}},
       29.6f,
       "3.4",
       "87.8"},
      // 11 formulas, expected 11.000001 (see above): the last shows 100.0.
      {"multiplier 0.8 to 1.2", {{fpMultiplier, 0.8f, 1.2f}}, 11.000001f, "9.1", "100.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(kRising);
    for (const Range& r : c.ranges) {
      from_[r.index] = r.from;
      to_[r.index] = r.to;
    }
    events_.clear();
    Test(true, false, true);
    EXPECT_EQ(engine_->FormulaTotal, c.total);
    ASSERT_GE(events_.size(), 3u);
    EXPECT_EQ(events_.front(), std::string("Progress ") + c.first);
    EXPECT_EQ(events_[events_.size() - 3], std::string("Progress ") + c.last);
    EXPECT_EQ(events_[events_.size() - 2], "Progress  100");
    EXPECT_EQ(events_.back(), "Done");
  }
}

}  // namespace
}  // namespace tavex
