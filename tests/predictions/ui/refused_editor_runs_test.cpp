// Runs on the current formula while a value box of the formula editor holds
// no number: none starts, the message names the box, and the editor shows
// it focused. No figure of the last number taken is shown meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "formulas/ui/test_window.h"
#include "predictions/ui/single_game_window.h"
#include "predictions_window_fixture.h"

namespace tavex {
namespace {

using testing::PredictionsWindowTest;

constexpr const char* kRunRefused =
    "\r\nNothing is predicted or tested until the formula editor's box holds a number.";

class RefusedEditorRuns : public PredictionsWindowTest {
 protected:
  void SetUp() override { Start(17); }

  // Types `text` into H.F.A. without leaving it, then hides the editor and
  // makes the main window active, as a click on it would.
  void Refuse(const QString& text) {
    editor().txtFla(fpHomeFieldAdv)->setText(text);
    editor().hide();
    shell.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.main.get(), testing::kWaitMs));
    shell.host.messages.clear();
  }
  // The run was refused by name, and the editor shows the box focused.
  void ExpectRefused(const std::string& typed) {
    EXPECT_EQ(shell.host.messages, std::vector<std::string>{"H.F.A. must be a number, not \"" +
                                                            typed + "\"." + kRunRefused});
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(testing::WaitFor("the refused box focused", [&] {
      return QApplication::focusWidget() == editor().txtFla(fpHomeFieldAdv);
    }));
    // The current formula is as it was, the window of point differences too.
    EXPECT_EQ(params()[fpHomeFieldAdv], 3);
    EXPECT_EQ(params()[fpMinPointDiff], 1);
    EXPECT_EQ(params()[fpMaxPointDiff], 10);
  }
};

TEST_F(RefusedEditorRuns, NoRunOfThePredictionsWindowStartsAndTheGridShowsNoFigures) {
  ASSERT_EQ(grid().Rows(), 15);
  PredictionsWindow& w = window();
  const struct {
    const char* run;
    std::function<void()> start;
  } runs[] = {
      {"Predict (the window's refresh)", [&] { w.refresh(); }},
      {"Pool Picks", [&] { w.VSElastic2()->click(); }},
      {"Over / Under", [&] { w.oubut()->click(); }},
      {"Other Factors", [&] { w.otherfac()->click(); }},
      {"Smart Predict", [&] { w.cmdSmartPred()->click(); }},
      {"Consensus", [&] { w.RunReport(1); }},
      {"All Consensus", [&] { w.RunReport(3); }},
      {"Range Report", [&] { w.RunReport(4); }},
      {"a week chosen", [&] { SelectWeek(16); }},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.run);
    // Shown again by a run that worked on the formula.
    w.VSElastic2()->setChecked(false);
    w.oubut()->setChecked(false);
    w.otherfac()->setChecked(false);
    Refuse("1r5");
    r.start();
    ExpectRefused("1r5");
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_TRUE(grid().Redraw());
    EXPECT_TRUE(opened.empty());
    // Fixed, the next run works on the number the box shows.
    editor().txtFla(fpHomeFieldAdv)->setText("3");
    shell.host.messages.clear();
    w.refresh();
    ASSERT_GT(grid().Rows(), 0);
    EXPECT_TRUE(shell.host.messages.empty());
  }
  // A number typed and not yet left is the number the run works on.
  editor().txtFla(fpHomeFieldAdv)->setText("4");
  w.refresh();
  EXPECT_EQ(params()[fpHomeFieldAdv], 4);
  EXPECT_GT(grid().Rows(), 0);
}

TEST_F(RefusedEditorRuns, SingleGameAndTheTestFormulaWindowStartNothing) {
  // Single Game, a window of its own over the main window.
  std::unique_ptr<SingleGameWindow> single(dynamic_cast<SingleGameWindow*>(
      shell.windows.MakeWindow(SingleGameWindow::kName, *shell.main)));
  ASSERT_NE(single, nullptr);
  single->show();
  single->Combo1()->setCurrentText("Carolina");
  single->Combo2()->setCurrentText("New England");
  Refuse("2x");
  single->Command3d1()->click();
  ExpectRefused("2x");
  EXPECT_EQ(single->lblHome()->text(), "");
  editor().txtFla(fpHomeFieldAdv)->setText("3");
  shell.host.messages.clear();
  single->Command3d1()->click();
  EXPECT_NE(single->lblHome()->text(), "");
  EXPECT_TRUE(shell.host.messages.empty());
  single.reset();

  // Test Formula: neither Start nor "View All Formulas".
  shell.main->cToolbar1_ButtonClick(8);
  auto* test = dynamic_cast<TestWindow*>(shell.main->activeChild());
  ASSERT_NE(test, nullptr);
  for (QPushButton* button : {test->cmdStart(), test->cmdAllForm()}) {
    SCOPED_TRACE(button->text().toStdString());
    Refuse("2x");
    button->click();
    ExpectRefused("2x");
    EXPECT_FALSE(test->m_Timer()->isActive());
    EXPECT_FALSE(test->Running());
    EXPECT_TRUE(test->cmdStart()->isEnabled());
    EXPECT_TRUE(opened.empty());
  }
}

// Clicks around a refused box in the editor, the Predictions window in view:
// the editor says it once, and no click brings a run or a second message.
TEST_F(RefusedEditorRuns, ClicksInTheEditorAroundARefusedBoxBringOneMessage) {
  shell.main->cToolbar1_ButtonClick(12);
  QLineEdit* hfa = editor().txtFla(fpHomeFieldAdv);
  // The editor in front once the main window's own activation is over.
  ASSERT_TRUE(testing::WaitFor("the box focused in the active editor", [&] {
    if (QApplication::activeWindow() != &editor()) editor().activateWindow();
    QTest::mouseClick(hfa, Qt::LeftButton);
    testing::Settle();
    return QApplication::focusWidget() == hfa;
  }));
  hfa->clear();
  QTest::keyClicks(hfa, "1r5");
  shell.host.messages.clear();
  QWidget* clicked[] = {editor().txtFla(fpMultiplier), editor().DHL(),
                        editor().txtFla(fpTurnoverValue), editor().Combo1()};
  for (QWidget* control : clicked) {
    SCOPED_TRACE(control->objectName().toStdString());
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
    ASSERT_TRUE(testing::WaitFor("the focus back in the box",
                                 [&] { return QApplication::focusWidget() == hfa; }));
    QTest::qWait(20);
  }
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{"H.F.A. must be a number, not \"1r5\"."});
  EXPECT_EQ(grid().Rows(), 15);
  // Fixed and left, the predictions follow the number shown.
  hfa->setText("4");
  QTest::mouseClick(editor().DHL(), Qt::LeftButton, {}, QPoint(4, editor().DHL()->height() / 2));
  EXPECT_TRUE(testing::WaitFor("the new weight", [&] { return params()[fpHomeFieldAdv] == 4; }));
  EXPECT_EQ(shell.host.messages.size(), 1u);
}

}  // namespace
}  // namespace tavex
