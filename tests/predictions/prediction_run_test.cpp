#include <algorithm>
#include <map>

#include "components/twips.h"
#include "independent_prediction.h"
#include "platform/numbers.h"
#include "predictions/report_common.h"
#include "predictions_fixture.h"

namespace tavex {
namespace {

using testing::PredictionsTest;

std::map<std::string, int> Count(const std::vector<PredictionRow>& rows, int column) {
  std::map<std::string, int> counts;
  for (const PredictionRow& r : rows)
    ++counts[r[column].Text];
  return counts;
}

class PredictionRun2001 : public PredictionsTest {
 protected:
  void SetUp() override { Load(2001, 2); }

  // Every row against the independent computation of the week.
  void ExpectIndependent(int week, bool totals) {
    const auto games = testing::PredictWeekIndependently(session_.Arrays, week, {}, totals);
    ASSERT_EQ(predictions_->Rows.size(), games.size());
    for (const auto& g : games) {
      const PredictionRow& row = predictions_->Rows[g.slot];
      SCOPED_TRACE(row[colAwayTeam].Text + " at " + row[colHomeTeam].Text);
      EXPECT_NEAR(*row[colHomePoints].Value, g.home_points, 1e-4);
      EXPECT_NEAR(*row[colAwayPoints].Value, g.away_points, 1e-4);
      EXPECT_EQ(row[colPick].Text, Name(g.pick));
      EXPECT_EQ(row[colResult].Text, g.result);
    }
  }
};

TEST_F(PredictionRun2001, Week17SidesRowsAgreeWithAnIndependentComputation) {
  const int week = Select(2001, 17);
  EXPECT_EQ(week, 38);
  ASSERT_EQ(Predict(), "");
  const auto& rows = predictions_->Rows;
  ASSERT_EQ(rows.size(), 15u);
  const PredictionRow& r = rows[0];
  EXPECT_EQ(r[colAwayTeam].Text, "New England");
  EXPECT_EQ(r[colAwayPoints].Text, "23.3");
  EXPECT_EQ(r[colHomeTeam].Text, "Carolina");
  EXPECT_EQ(r[colHomePoints].Text, "19.4");
  EXPECT_EQ(r[colAwayPoints].ForeColor, kColorBlue);
  EXPECT_EQ(r[colLine].Text, "6.5");
  EXPECT_EQ(r[colTotal].Text, "36");
  EXPECT_EQ(r[colPick].Text, "Carolina");
  EXPECT_EQ(r[colPick].ForeColor, kColorBlue);
  EXPECT_EQ(r[colScore].Text, "38 - 6");
  EXPECT_EQ(r[colResult].Text, "Loss");
  EXPECT_EQ(r[colResult].ForeColor, kColorRed);
  EXPECT_EQ(Count(rows, colResult), (std::map<std::string, int>{{"", 8}, {"Win", 3}, {"Loss", 4}}));
  for (const PredictionRow& row : rows)
    if (row[colResult].Text == "Win") {
      EXPECT_EQ(row[colResult].ForeColor, kColorGreen);
    }
  ExpectIndependent(week, false);
  // The run kept the weights and week and cleared the criteria.
  EXPECT_EQ(session_.Formula.FormulaParamsBackup[fpCurrentWeek], 38);
  EXPECT_EQ(session_.Formula.FormulaParamsBackup[fpRollingAverage], 0);
  EXPECT_EQ(session_.Formula.FormulaParamsBackup[fpOffensePct], 50);
}

TEST_F(PredictionRun2001, Week17OverUnder) {
  const int week = Select(2001, 17);
  predictions_->ClearRows();
  ASSERT_EQ(predictions_->SetOverUnder(true), "");
  EXPECT_EQ(session_.Formula.FormulaParams[fpTotalsMode], 1);
  const auto& rows = predictions_->Rows;
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(Count(rows, colPick), (std::map<std::string, int>{{"", 1}, {"OVER", 9}, {"UNDER", 5}}));
  EXPECT_EQ(Count(rows, colResult), (std::map<std::string, int>{{"", 1}, {"Win", 6}, {"Loss", 8}}));
  ExpectIndependent(week, true);
}

TEST_F(PredictionRun2001, Week17PoolPicksOrderByTheMarginAgainstTheSpread) {
  Select(2001, 17);
  predictions_->PoolPicks = true;
  ASSERT_EQ(Predict(), "");
  const auto& rows = predictions_->Rows;
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(Count(rows, colPick).count(""), 0u);  // the window 0 to 99 picks every game
  EXPECT_EQ(Count(rows, colResult), (std::map<std::string, int>{{"Win", 8}, {"Loss", 7}}));
  for (size_t i = 0; i < rows.size(); ++i) {
    // The pool value from the cells' values, not their rounded text.
    const double margin =
        *rows[i][colLine].Value + *rows[i][colHomePoints].Value - *rows[i][colAwayPoints].Value;
    EXPECT_EQ(*rows[i][colPool].Value, std::fabs(rt::RoundHalfEven(margin)));
    if (i > 0) {
      EXPECT_GE(*rows[i - 1][colPool].Value, *rows[i][colPool].Value);
    }
  }
  std::vector<std::string> first_two = {rows[0][colHomeTeam].Text, rows[1][colHomeTeam].Text};
  std::sort(first_two.begin(), first_two.end());
  EXPECT_EQ(first_two, (std::vector<std::string>{"Indianapolis", "Pittsburgh"}));
  EXPECT_EQ(rows[0][colPool].Value, 4);
  EXPECT_EQ(rows[1][colPool].Value, 4);
  for (const PredictionRow& row : rows)
    if (row[colAwayTeam].Text == "San Francisco") {
      EXPECT_EQ(row[colHomeTeam].Text, "New Orleans");
      EXPECT_EQ(row[colPool].Value, 1);
    }
  // The editor's point differences are back.
  EXPECT_EQ(session_.Formula.FormulaParams[fpMinPointDiff], 1);
  EXPECT_EQ(session_.Formula.FormulaParams[fpMaxPointDiff], 10);
}

TEST_F(PredictionRun2001, ShortWeekAndTheSuperBowl) {
  Select(2001, 6);
  ASSERT_EQ(Predict(), "");
  EXPECT_EQ(predictions_->Rows.size(), 13u);
  const int row_height = GridRowHeight(1024);
  EXPECT_EQ(row_height, 34);
  EXPECT_EQ(GridHeightTwips(13, row_height), 13 * row_height * 15 + 300);

  // A shorter week after a longer one, without clearing (the activation, an
  // option box) or with the Predict button: no row past its last game.
  Select(2001, 21);
  predictions_->RunPredictions();
  EXPECT_EQ(predictions_->Rows.size(), 1u);
  ASSERT_EQ(Predict(), "");
  ASSERT_EQ(predictions_->Rows.size(), 1u);
  const PredictionRow& r = predictions_->Rows[0];
  EXPECT_EQ(r[colAwayTeam].Text, "St.Louis");
  EXPECT_EQ(r[colAwayPoints].Text, "19.6");
  EXPECT_EQ(r[colHomeTeam].Text, "New England");
  EXPECT_EQ(r[colHomePoints].Text, "23.3");
  EXPECT_EQ(r[colLine].Text, "14");
  EXPECT_EQ(r[colTotal].Text, "53");
  EXPECT_EQ(r[colPick].Text, "");
  EXPECT_EQ(r[colScore].Text, "17 - 20");
  EXPECT_EQ(r[colResult].Text, "");
  EXPECT_EQ(r[colResult].ForeColor, kColorBlack);
}

TEST_F(PredictionRun2001, ThePoolRunPutsBackWhatTheEditorCannotGive) {
  Select(2001, 17);
  FormulaArray& fp = session_.Formula.FormulaParams;
  fp[fpMinPointDiff] = 2;
  fp[fpMaxPointDiff] = 9;
  predictions_->PoolPicks = true;
  // "Min. Diff." holds no number: the run still picks every game, reports
  // the conversion, and element 1 is what it was before the run while
  // element 2 takes the editor's "Max. Diff.".
  host_->boxes.MinDiff = "abc";
  EXPECT_EQ(Predict(), "Type mismatch");
  EXPECT_EQ(predictions_->Rows.size(), 15u);
  EXPECT_EQ(fp[fpMinPointDiff], 2);
  EXPECT_EQ(fp[fpMaxPointDiff], 10);
  // Neither box: both as before.
  host_->boxes.MaxDiff = "";
  fp[fpMaxPointDiff] = 9;
  EXPECT_EQ(Predict(), "Type mismatch");
  EXPECT_EQ(fp[fpMinPointDiff], 2);
  EXPECT_EQ(fp[fpMaxPointDiff], 9);
  // Without pool picks the run takes the boxes as numbers, 0 for text.
  predictions_->PoolPicks = false;
  host_->boxes.MaxDiff = "7.5";
  EXPECT_EQ(Predict(), "");
  EXPECT_EQ(fp[fpMinPointDiff], 0);
  EXPECT_EQ(fp[fpMaxPointDiff], 7.5f);
}

TEST_F(PredictionRun2001, EditorBoxesTypedUnderADecimalComma) {
  Select(2001, 17);
  FormulaArray& fp = session_.Formula.FormulaParams;
  host_->boxes = {"1,5", "9,5", ','};
  ASSERT_EQ(Predict(), "");
  EXPECT_EQ(fp[fpMinPointDiff], 1.5f);
  EXPECT_EQ(fp[fpMaxPointDiff], 9.5f);
  // A pool run puts the comma numbers back; a period there is no separator,
  // so "9.5" is no number and element 2 stays as it was before the run.
  predictions_->PoolPicks = true;
  host_->boxes.MaxDiff = "9.5";
  fp[fpMaxPointDiff] = 7;
  EXPECT_EQ(Predict(), "Type mismatch");
  EXPECT_EQ(fp[fpMinPointDiff], 1.5f);
  EXPECT_EQ(fp[fpMaxPointDiff], 7);
  host_->boxes.MaxDiff = "8,5";
  EXPECT_EQ(Predict(), "");
  EXPECT_EQ(fp[fpMaxPointDiff], 8.5f);
}

TEST_F(PredictionRun2001, CollectionModesLeaveTheGridAlone) {
  Select(2001, 17);
  ASSERT_EQ(Predict(), "");
  const auto week17 = predictions_->Rows;
  EXPECT_EQ(predictions_->ConsensusPicks, std::vector<std::string>(16, ""));
  // Week 6 collected as picks and as ranges: the rows stay those of week 17.
  Select(2001, 6);
  predictions_->ConsensusMode = true;
  predictions_->RunPredictions();
  predictions_->ConsensusMode = false;
  ASSERT_EQ(predictions_->ConsensusPicks.size(), 16u);
  const std::vector<WeekGame> games = WeekGames(session_.Arrays, host_->week);
  ASSERT_EQ(games.size(), 13u);
  int16_t year = 0;
  for (const WeekGame& g : games) {
    const std::string pick = predictions_->ConsensusPicks[g.Slot];
    EXPECT_TRUE(pick == "   " || pick == TeamCode3(g.Home, year, -1, session_) ||
                pick == TeamCode3(g.Away, year, -1, session_))
        << pick;
  }
  EXPECT_EQ(predictions_->ConsensusPicks[13], "   ");
  predictions_->RangeMode = true;
  predictions_->RunPredictions();
  predictions_->RangeMode = false;
  EXPECT_NE(predictions_->RangeTable[0][1], 0);
  ASSERT_EQ(predictions_->Rows.size(), week17.size());
  for (size_t i = 0; i < week17.size(); ++i)
    EXPECT_EQ(predictions_->Rows[i].Cells, week17[i].Cells);
}

TEST_F(PredictionRun2001, OtherFactorsAndWeekZero) {
  Select(2001, 17);
  ASSERT_EQ(Predict(), "");
  const auto plain = predictions_->Rows;
  predictions_->ClearRows();
  EXPECT_EQ(predictions_->SetOtherFactors(true), "");
  EXPECT_EQ(session_.Formula.FormulaParams[fpOtherFactors], 1);
  // The bundled seasons carry no other factors: the same rows.
  ASSERT_EQ(predictions_->Rows.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i)
    EXPECT_EQ(predictions_->Rows[i].Cells, plain[i].Cells);

  // A selected week of 0 shows week 1.
  session_.Formula.FormulaParams[fpCurrentWeek] = 0;
  std::vector<PredictionRow> rows;
  WriteWeeklyRows(rows, WeeklyTable{}, session_, 0);
  EXPECT_EQ(session_.Formula.FormulaParams[fpCurrentWeek], 1);
  EXPECT_EQ(rows.size(), WeekGames(session_.Arrays, 1).size());
}

TEST_F(PredictionsTest, ScheduleOnlySeasonShowsTeamsAndPointsWithoutResults) {
  testing::CopySeasons(folder_.path(), {2000});
  std::filesystem::copy_file(testing::TestDataFolder() / "import-2001" / "2001.nfl",
                             folder_.path() / "2001.nfl");
  LoadFolder(2001, 2);
  for (int week : {1, 6, 17}) {
    Select(2001, week);
    ASSERT_EQ(Predict(), "");
    ASSERT_GT(predictions_->Rows.size(), 12u) << week;
    for (const PredictionRow& r : predictions_->Rows) {
      EXPECT_NE(r[colAwayTeam].Text, "");
      EXPECT_NE(r[colHomeTeam].Text, "");
      EXPECT_TRUE(r[colHomePoints].Value.has_value());
      EXPECT_EQ(r[colHomePoints].Text, rt::Format(*r[colHomePoints].Value, "0.0"));
      EXPECT_EQ(r[colAwayPoints].Text, rt::Format(*r[colAwayPoints].Value, "0.0"));
      EXPECT_EQ(r[colScore].Text, "");
      EXPECT_EQ(r[colResult].Text, "");
    }
  }
}

TEST(PredictionGrid, ColoursHeightsAndSortRules) {
  // Rows alternate the theme colour and white, unless the theme picture shows.
  EXPECT_EQ(RowBackColor(1, 0x123456, false), 0x123456u);
  EXPECT_EQ(RowBackColor(2, 0x123456, false), kColorWhite);
  EXPECT_EQ(RowBackColor(3, 0x123456, false), 0x123456u);
  EXPECT_EQ(RowBackColor(1, 0x123456, true), std::nullopt);
  EXPECT_EQ(GridHeightTwips(0, 26), 300);
  struct Case {
    int column;
    bool descending, numeric;
  } cases[] = {{1, false, false}, {2, true, true},   {3, false, false}, {4, true, true},
               {5, true, true},   {6, true, true},   {7, true, false},  {8, false, false},
               {9, true, false},  {10, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(HeaderSort(c.column).Descending, c.descending) << c.column;
    EXPECT_EQ(HeaderSort(c.column).Numeric, c.numeric) << c.column;
  }
  // The columns: ten, two of them headed "P/S", Pool hidden.
  EXPECT_STREQ(kPredictionColumnInfo[colAwayPoints].Header, "P/S");
  EXPECT_STREQ(kPredictionColumnInfo[colHomePoints].Key, "HTP/S");
  EXPECT_FALSE(kPredictionColumnInfo[colPool].Visible);
}

TEST(PredictionGrid, PoolValuesRoundHalvesToEvenAndKeepTiesInOrder) {
  auto row = [](double line, double home, double away, const std::string& tag) {
    PredictionRow r;
    r[colLine].Value = line;
    r[colHomePoints].Value = home;
    r[colAwayPoints].Value = away;
    r[colAwayTeam].Text = tag;
    return r;
  };
  // Margins 2.5 -> 2, -3.5 -> 4, 0.45 -> 0 (its "0.0" texts would say 0.5),
  // 1.96 -> 2.
  std::vector<PredictionRow> rows = {row(-3, 25.5, 20, "a"), row(3.5, 10, 17, "b"),
                                     row(-7, 27.45, 20, "c"), row(1, 20.96, 20, "d")};
  CalcPoolColumn(rows);
  std::string order;
  for (const PredictionRow& r : rows)
    order += r[colAwayTeam].Text + rt::CStr(*r[colPool].Value);
  EXPECT_EQ(order, "b4a2d2c0");
}

}  // namespace
}  // namespace tavex
