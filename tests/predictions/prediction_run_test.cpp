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
  // "Min. Diff." holds no number: the run still picks every game, names the
  // box, and element 1 is what it was before the run while element 2 takes
  // the editor's "Max. Diff.".
  host_->boxes.MinDiff = "abc";
  EXPECT_EQ(Predict(), "Min. Diff. must be a number, not \"abc\".");
  EXPECT_EQ(predictions_->Rows.size(), 15u);
  EXPECT_EQ(fp[fpMinPointDiff], 2);
  EXPECT_EQ(fp[fpMaxPointDiff], 10);
  // Neither box: both as before.
  host_->boxes.MaxDiff = "";
  fp[fpMaxPointDiff] = 9;
  EXPECT_EQ(Predict(), "Min. Diff. must be a number, not \"abc\".");
  EXPECT_EQ(fp[fpMinPointDiff], 2);
  EXPECT_EQ(fp[fpMaxPointDiff], 9);
  // Without pool picks the run's window is the boxes': one that holds no
  // number is refused by name and nothing runs on another number.
  predictions_->PoolPicks = false;
  host_->boxes.MaxDiff = "7.5";
  EXPECT_EQ(Predict(), "Min. Diff. must be a number, not \"abc\".");
  EXPECT_TRUE(predictions_->Rows.empty());
  EXPECT_EQ(fp[fpMinPointDiff], 2);
  EXPECT_EQ(fp[fpMaxPointDiff], 9);
  host_->boxes.MinDiff = "0";
  EXPECT_EQ(Predict(), "");
  EXPECT_EQ(predictions_->Rows.size(), 15u);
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
  // A period is no separator there: "9.5" is neither 9 nor 95. A run of the
  // boxes' window refuses it; a pool run puts the comma numbers back and
  // leaves element 2 as it was before the run.
  host_->boxes.MaxDiff = "9.5";
  fp[fpMaxPointDiff] = 7;
  const std::string refusal =
      "Max. Diff. must be a number typed with the decimal separator \",\", not \"9.5\".";
  EXPECT_EQ(Predict(), refusal);
  EXPECT_TRUE(predictions_->Rows.empty());
  EXPECT_EQ(fp[fpMaxPointDiff], 7);
  predictions_->PoolPicks = true;
  EXPECT_EQ(Predict(), refusal);
  EXPECT_EQ(fp[fpMinPointDiff], 1.5f);
  EXPECT_EQ(fp[fpMaxPointDiff], 7);
  host_->boxes.MaxDiff = "8,5";
  EXPECT_EQ(Predict(), "");
  EXPECT_EQ(fp[fpMaxPointDiff], 8.5f);
}

}  // namespace
}  // namespace tavex
