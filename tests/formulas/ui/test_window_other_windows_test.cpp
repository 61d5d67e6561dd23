// The windows that compute while a test runs, or after it, compute with the
// current formula (the one named on the band), never with the test's.
#include <gmock/gmock.h>

#include <QPointer>

#include "formulas/ui/test_window_fixture.h"
#include "predictions/ui/predictions_window.h"
#include "support/ui/print_into_pdf.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

class TestAndOtherWindowsTest : public testing::TestWindowTest {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(testing::SeasonDataFolder() / "default.fla",
                               shell.folder.path() / "default.fla");
    Open("Wk 17 of 2001", "default.fla");
  }

  PredictionsWindow* Predictions() {
    return dynamic_cast<PredictionsWindow*>(shell.main->activeChild());
  }

  // The predictions grid's rows as "away points at home points".
  std::vector<std::string> GridGames() {
    std::vector<std::string> games;
    Grid& grid = *Predictions()->grid();
    auto cell = [&](int32_t row, const char* key) {
      return grid.CellText(row, grid.ColumnIndex(key));
    };
    for (int32_t row = 1; row <= grid.Rows(); ++row)
      games.push_back(cell(row, "Away Team") + " " + cell(row, "ATP/S") + " at " +
                      cell(row, "Home Team") + " " + cell(row, "HTP/S"));
    return games;
  }

  // What the Predictions window shows of week 17 of 2001 with default.fla.
  void ExpectWeek17Predicted() {
    ASSERT_NE(Predictions(), nullptr);
    EXPECT_EQ(shell.main->cboWeek()->currentText(), "Wk 17 of 2001");
    const std::vector<std::string> games = GridGames();
    EXPECT_EQ(games.size(), 15u);
    const std::string game = "New England " + testing::UsersDecimalText("23.3") + " at Carolina " +
                             testing::UsersDecimalText("19.4");
    EXPECT_THAT(games, ::testing::Contains(game));
  }
};

TEST_F(TestAndOtherWindowsTest, PredictionsOpenedWhileAGridRunsPredictTheSelectedWeek) {
  TypeBenchmarkGrid();
  QPointer<TestWindow> w = window;
  w->KvPredict1().Threads = 1;
  AtProgressEvent(100, [&] { shell.main->cToolbar1_ButtonClick(4); });
  w->cmdStart()->click();
  ASSERT_TRUE(testing::WaitFor("the Test Formula window gone", [&] { return w.isNull(); }));
  testing::Settle();
  EXPECT_EQ(dones, 0);
  ExpectWeek17Predicted();
  EXPECT_EQ(params(), shell.EditorFormula());
  // Over / Under and back: the same week, never a row past its games.
  Predictions()->oubut()->click();
  EXPECT_EQ(GridGames().size(), 15u);
  Predictions()->oubut()->click();
  ExpectWeek17Predicted();
}

TEST_F(TestAndOtherWindowsTest, AfterAPrintedResultPredictionsUseTheCurrentFormula) {
  TypeBenchmarkGrid();
  RunTest();
  const FormulaArray before = params();
  testing::PrintIntoPdf printer(shell.folder.path() / "result.pdf");
  window->Print()->trigger();
  EXPECT_EQ(printer.dialogs, 1);
  EXPECT_TRUE(shell.host.messages.empty());
  // The low ends went to the test's own formula; the current one is as it was.
  EXPECT_EQ(window->TestFormula().FormulaParams[fpMaxPointDiff], 7);
  EXPECT_EQ(window->TestFormula().FormulaParams[fpMultiplier], 0.8f);
  EXPECT_EQ(params(), before);
  shell.main->cToolbar1_ButtonClick(4);
  testing::Settle();
  ExpectWeek17Predicted();
  EXPECT_EQ(params(), shell.EditorFormula());
}

}  // namespace
}  // namespace tavex
