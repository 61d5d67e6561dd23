#include "formula/formula_file.h"
#include "platform/file_io.h"
#include "platform/numbers.h"
#include "predictions_fixture.h"

namespace tavex {
namespace {

using testing::PredictionsTest;

class SmartTest : public PredictionsTest {
 protected:
  void SetUp() override {
    Load(2001, 2);
    Select(2001, 17);
    // The window's first run fills the grid.
    ASSERT_EQ(Predict(), "");
    predictions_->SaveFormulas = true;
    host_->on_progress = [this] {
      if (predictions_->SmartMode) searched.push_back(predictions_->Engine().FormulaCount);
    };
  }
  // The smart formula file's 14 values as a formula of week 38.
  FormulaArray SmartFormula(const std::string& name) {
    const std::string text = ReadFileBytes(folder_.path() / name).value_or("");
    std::vector<float> v;
    size_t start = 0;
    for (size_t end = 0; end != std::string::npos; start = end + 1) {
      end = text.find(',', start);
      v.push_back(static_cast<float>(rt::Val(text.substr(start, end - start))));
    }
    EXPECT_EQ(v.size(), 14u);
    v.resize(14);
    FormulaArray f{};
    const int order[14] = {fpHomeFieldAdv, fpMinPointDiff,     fpMaxPointDiff,   fpMultiplier,
                           fpOffensePct,   fpDefensePct,       fpRollingAverage, fpRushingPct,
                           fpPassingPct,   fpSeparateHomeAway, fpTurnoverValue,  fpDiscardHighLow,
                           fpNoLine,       fpPowerRatings};
    for (int i = 0; i < 14; ++i)
      f[order[i]] = v[i];
    f[fpCurrentWeek] = 38;
    return f;
  }
  std::vector<int64_t> searched;
};

TEST_F(SmartTest, SidesSearchEachGameAndPredictItWithItsOwnFormula) {
  ASSERT_EQ(predictions_->SmartPredict(), "");
  // 3 rolling averages x (2 x 46 + 1) formulas a game.
  ASSERT_EQ(searched.size(), 15u);
  for (int64_t count : searched)
    EXPECT_EQ(count, 279);
  EXPECT_EQ(predictions_->Engine().FormulaTotal, 1);  // the last prediction run
  // The progress caption by the game's row, and the bar hidden at the end.
  EXPECT_EQ(host_->progress.front().caption, "Calculating Smart Predictions....Please be patient");
  EXPECT_EQ(host_->progress[1].caption, "Calculating Smart Predictions....6.7%");
  EXPECT_EQ(host_->progress[1].value, 7);
  EXPECT_EQ(host_->progress.back().value, 100);
  EXPECT_FALSE(host_->progress_visible);

  // A file per game; the first holds the first game's best formula.
  const std::vector<std::string> names = predictions_->SmartFileNames();
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names[0], "W38CarNew.FLA");
  EXPECT_EQ(ReadFileBytes(folder_.path() / "W38CarNew.FLA"),
            "4,3,7,1,60,40,3,50,50,0,5.5,0,0,0\r\n");
  // Every row is its game predicted with that game's formula.
  for (size_t g = 0; g < names.size(); ++g) {
    SCOPED_TRACE(names[g]);
    ASSERT_TRUE(std::filesystem::exists(folder_.path() / names[g]));
    CurrentFormula own;
    own.FormulaParams = SmartFormula(names[g]);
    KvPredict engine(session_.Arrays, own);
    engine.TestFormulas(false, 0, 0, own.FormulaParams, own.FormulaParams, false, {}, false, false);
    const PredictionRow& row = predictions_->Rows[g];
    EXPECT_EQ(row[colHomePoints].Value, *engine.Wkly[g].HomeScore);
    EXPECT_EQ(row[colAwayPoints].Value, *engine.Wkly[g].AwayScore);
    EXPECT_EQ(row[colPick].Text, Name(engine.Wkly[g].Pick.value_or(0)));
  }
  // A smart file is no formula file: a formula reader refuses it.
  FormulaArray f{};
  EXPECT_FALSE(ReadFormulaFile(folder_.path() / "W38CarNew.FLA", f));
  // The editor's formula is current again.
  FormulaArray expected = host_->formula;
  expected[fpCurrentWeek] = 38;
  EXPECT_EQ(session_.Formula.FormulaParams, expected);
  EXPECT_FALSE(predictions_->SmartMode);
}

TEST_F(SmartTest, TotalsAndPoolPicks) {
  predictions_->ClearRows();
  ASSERT_EQ(predictions_->SetOverUnder(true), "");
  predictions_->SaveFormulas = false;
  ASSERT_EQ(predictions_->SmartPredict(), "");
  ASSERT_EQ(searched.size(), 15u);
  for (int64_t count : searched)
    EXPECT_EQ(count, 189);  // 3 x (2 x 31 + 1)
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "W38CarNew.FLA"));
  for (const PredictionRow& row : predictions_->Rows)
    EXPECT_TRUE(row[colPick].Text == "OVER" || row[colPick].Text == "UNDER" ||
                row[colPick].Text.empty());
  EXPECT_EQ(session_.Formula.FormulaParams[fpTotalsMode], 1);

  // Pool picks: the window 0 to 99 picks every game; the rows end in pool order.
  predictions_->PoolPicks = true;
  session_.Formula.FormulaParams[fpTotalsMode] = 0;
  predictions_->OverUnder = false;
  ASSERT_EQ(predictions_->SmartPredict(), "");
  const auto& rows = predictions_->Rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NE(rows[i][colPick].Text, "");
    if (i > 0) {
      EXPECT_GE(*rows[i - 1][colPool].Value, *rows[i][colPool].Value);
    }
  }
}

TEST_F(SmartTest, AFileThatCannotBeWrittenIsReportedOnceAndTheGameKeepsItsFormula) {
  ASSERT_EQ(predictions_->SmartPredict(), "");
  const auto written = predictions_->Rows;
  // Folders in the way of two of the files.
  for (const char* name : {"W38CarNew.FLA", "W38ChiJac.FLA"}) {
    std::filesystem::remove(folder_.path() / name);
    std::filesystem::create_directory(folder_.path() / name);
  }
  const std::string error = predictions_->SmartPredict();
  EXPECT_NE(error, "");
  EXPECT_EQ(error.find("W38ChiJac"), std::string::npos);
  ASSERT_EQ(predictions_->Rows.size(), written.size());
  for (size_t g = 0; g < written.size(); ++g)
    EXPECT_EQ(predictions_->Rows[g].Cells, written[g].Cells) << g;
}

// A stop (another year about to be loaded) during the fourth game's search
// ends the run: that search saves no file, no later game is searched, saved
// or predicted, the editor's formula is current again and no stop is left
// for the next run, which is whole.
TEST_F(SmartTest, AStopDuringAGamesSearchEndsTheRunThere) {
  ASSERT_EQ(predictions_->SmartPredict(), "");
  const std::vector<std::string> names = predictions_->SmartFileNames();
  ASSERT_EQ(names.size(), 15u);
  std::vector<std::string> whole;
  for (const std::string& name : names) {
    whole.push_back(ReadFileBytes(folder_.path() / name).value_or(""));
    std::filesystem::remove(folder_.path() / name);
  }
  const auto smart_rows = predictions_->Rows;
  searched.clear();
  bool stopped = false;
  host_->on_pump = [&] {
    if (!predictions_->SmartMode || predictions_->StartSlot != 3 || stopped) return;
    stopped = true;
    predictions_->RequestStop();
  };
  ASSERT_EQ(predictions_->SmartPredict(), "");
  ASSERT_TRUE(stopped);
  EXPECT_EQ(searched.size(), 3u);
  for (size_t g = 0; g < names.size(); ++g) {
    const auto written = ReadFileBytes(folder_.path() / names[g]);
    if (g < 3) {
      EXPECT_EQ(written.value_or(""), whole[g]) << names[g];
      EXPECT_EQ(predictions_->Rows[g].Cells, smart_rows[g].Cells) << g;
    } else {
      EXPECT_FALSE(written) << names[g];
    }
  }
  FormulaArray expected = host_->formula;
  expected[fpCurrentWeek] = 38;
  EXPECT_EQ(session_.Formula.FormulaParams, expected);
  EXPECT_EQ(session_.Formula.StopRequested, 0);
  EXPECT_FALSE(predictions_->SmartMode);

  host_->on_pump = nullptr;
  searched.clear();
  ASSERT_EQ(predictions_->SmartPredict(), "");
  EXPECT_EQ(searched.size(), 15u);
  for (size_t g = 0; g < names.size(); ++g) {
    EXPECT_EQ(ReadFileBytes(folder_.path() / names[g]).value_or(""), whole[g]) << names[g];
    EXPECT_EQ(predictions_->Rows[g].Cells, smart_rows[g].Cells) << g;
  }
}

TEST_F(SmartTest, NamesFollowTheNameStyle) {
  session_.CityNames = false;
  EXPECT_EQ(predictions_->SmartFileNames().at(0), "W38PanPat.FLA");
}

TEST_F(PredictionsTest, GamesWithTheSameTagsGetDistinctFiles) {
  // Week 8 of 1985: San Francisco at the Los Angeles Rams and San Diego at
  // the Los Angeles Raiders both read "LosSan".
  Load(1985, 2);
  const int week = Select(1985, 8);
  const std::vector<std::string> names = predictions_->SmartFileNames();
  const std::string stem = "W" + std::to_string(week) + "LosSan";
  std::vector<std::string> los;
  for (const std::string& n : names)
    if (n.rfind(stem, 0) == 0) los.push_back(n);
  EXPECT_EQ(los, (std::vector<std::string>{stem + ".FLA", stem + "2.FLA"}));
  ASSERT_EQ(Predict(), "");
  predictions_->SaveFormulas = true;
  ASSERT_EQ(predictions_->SmartPredict(), "");
  for (const std::string& n : los)
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / n)) << n;
}

TEST_F(PredictionsTest, TheFirstWeekOfTheAxisSearchesThatWeekAlone) {
  Load(2001, 2);
  Select(2000, 1);
  ASSERT_EQ(Predict(), "");
  const size_t games = predictions_->Rows.size();
  ASSERT_GT(games, 10u);
  ASSERT_EQ(predictions_->SmartPredict(), "");
  EXPECT_EQ(predictions_->Rows.size(), games);
  EXPECT_EQ(session_.Formula.FormulaParams[fpCurrentWeek], 1);
}

}  // namespace
}  // namespace tavex
