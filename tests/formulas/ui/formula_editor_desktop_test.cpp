// The formula editor on a desktop with a window manager (openbox): real
// mouse clicks and keys through xdotool, the stacking order as the manager
// keeps it. Its own CTest entry runs it under scripts/with_openbox.sh.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QToolBar>
#include <algorithm>

#include "formulas/ui/formula_editor_window.h"
#include "platform/file_io.h"
#include "shell/ui/display_support.h"
#include "support/ui/desktop_boxes.h"
#include "support/ui/screenshots.h"
#include "support/ui/xdotool.h"

namespace tavex {
namespace {

using testing::ClickAt;
using testing::RealBoxesHost;
using testing::Xdo;

// The window the manager has made active, as it tells it on the root window.
WId ActiveWindow() {
  return testing::WindowProperty(0, "_NET_ACTIVE_WINDOW");
}

// Whether the manager keeps `upper` above `lower`.
bool Above(WId upper, WId lower) {
  const std::vector<WId> order = testing::Stacking();
  const auto u = std::find(order.begin(), order.end(), upper);
  const auto l = std::find(order.begin(), order.end(), lower);
  return u != order.end() && l != order.end() && u > l;
}

// The window a window is transient for, as the manager reads it; 0 for none.
WId TransientFor(WId window) {
  return testing::WindowProperty(window, "WM_TRANSIENT_FOR");
}

// The program on the desktop with the formula editor opened by a click on
// its toolbar button, framed by the manager.
class FormulaEditorOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    if (!testing::XdotoolFound()) GTEST_SKIP() << "needs xdotool";
    std::filesystem::copy_file(testing::SeasonDataFolder() / "default.fla",
                               shell.folder.path() / "default.fla");
    ASSERT_TRUE(testing::StartOnTheDisplay(shell, host));
    QToolBar* toolbar = shell.main->cToolbar1();
    QWidget* formula_button = toolbar->widgetForAction(toolbar->actions().at(12));
    ClickAt(formula_button->mapToGlobal(formula_button->rect().center()));
    ASSERT_TRUE(testing::WaitFor("the editor", [&] {
      formula = dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(false));
      return formula && formula->isVisible();
    }));
    ASSERT_TRUE(testing::WaitForFrame(formula));
  }
  void TearDown() override {
    shell.main.reset();
    host.UnloadSplash();
  }

  testing::ShellFixture shell{{2000, 2001}};
  RealBoxesHost host;
  FormulaEditorWindow* formula = nullptr;
};

TEST_F(FormulaEditorOnTheDesktop, SaveTakesTheFirstClickAndTheEditorStaysAboveTheMainWindow) {
  const WId main = shell.main->winId();
  EXPECT_EQ(TransientFor(formula->winId()), main);

  // The boxes that come up while Save runs: each seen over the editor, the
  // prompt answered with a name, "File saved" with Enter.
  struct Seen {
    QString title;
    bool over_editor = false;
    WId transient_for = 0;
  };
  std::vector<Seen> seen;
  testing::BoxesAnswered boxes([&](QWidget* box, int number) {
    seen.push_back(
        {box->windowTitle(), Above(box->winId(), formula->winId()), TransientFor(box->winId())});
    if (number == 1) {
      testing::KeepScreen("formula-editor-save-prompt.png");
      Xdo({"key", "ctrl+a"});
      Xdo({"type", "mine"});
    }
  });

  // Type into a value box, then one click on Save.
  ClickAt(formula->txtFla(0)->mapToGlobal(formula->txtFla(0)->rect().center()));
  ASSERT_TRUE(testing::WaitFor("the box's focus", [&] { return formula->txtFla(0)->hasFocus(); }));
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "4"});
  ASSERT_TRUE(testing::WaitFor("the typed 4", [&] { return formula->txtFla(0)->text() == "4"; }));
  ClickAt(formula->cmdSave()->mapToGlobal(formula->cmdSave()->rect().center()));
  ASSERT_TRUE(boxes.WaitForAnswers(2)) << seen.size();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(host.inputs_asked.size(), 1u);
  EXPECT_EQ(seen[0].title, "Filename");
  EXPECT_EQ(seen[1].title, "File saved");
  for (const Seen& box : seen) {
    EXPECT_TRUE(box.over_editor) << box.title.toStdString();
    EXPECT_EQ(box.transient_for, formula->winId()) << box.title.toStdString();
  }
  EXPECT_EQ(ReadFileBytes(shell.folder.path() / "mine.fla").value_or("").substr(0, 7), "4,1,10,");
  EXPECT_TRUE(testing::WaitFor("the editor above the main window once the boxes closed",
                               [&] { return Above(formula->winId(), main); }));

  // A click on the main window makes it active; the editor stays above it.
  ClickAt(shell.main->mapToGlobal(QPoint(shell.main->width() - 40, shell.main->height() - 40)));
  ASSERT_TRUE(
      testing::WaitFor("the main window active", [&] { return shell.main->isActiveWindow(); }));
  // The manager restacks as it activates a window.
  ASSERT_TRUE(testing::WaitFor("the manager's active window the main window",
                               [&] { return ActiveWindow() == main; }));
  EXPECT_TRUE(formula->isVisible());
  EXPECT_TRUE(Above(formula->winId(), main));
  testing::KeepScreen("formula-editor-above-main.png");
}

// A box left without a number, with real clicks on the editor's other
// controls: the message comes once, the box keeps the focus and the keys,
// and no click acts until the box holds a number; a run started from the
// main window meanwhile is refused by name.
TEST_F(FormulaEditorOnTheDesktop, ARefusedBoxIsToldOnceAndNoClickElsewhereActs) {
  QToolBar* toolbar = shell.main->cToolbar1();
  testing::BoxesAnswered answerer;
  QLineEdit* hfa = formula->txtFla(fpHomeFieldAdv);
  auto centre = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
  ClickAt(centre(hfa));
  ASSERT_TRUE(testing::WaitFor("the box's focus", [&] { return hfa->hasFocus(); }));
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "1e3x"});
  ASSERT_TRUE(testing::WaitFor("every key typed", [&] { return hfa->text() == "1e3x"; }));
  const FormulaArray formula_before = shell.state.session.Formula.FormulaParams;
  // Four clicks elsewhere in the editor: a check box, another value box, the
  // rolling-average list, the check box again.
  QWidget* clicked[] = {formula->DHL(), formula->txtFla(fpMultiplier), formula->Combo1(),
                        formula->DHL()};
  for (QWidget* control : clicked) {
    SCOPED_TRACE(control->objectName().toStdString());
    ClickAt(centre(control));
    ASSERT_TRUE(answerer.WaitForAnswers(1));
    ASSERT_TRUE(testing::WaitFor("the editor active with the box focused",
                                 [&] { return formula->isActiveWindow() && hfa->hasFocus(); }));
    // Whatever the click still brings has come.
    EXPECT_TRUE(testing::DisplayCaughtUp(*formula));
  }
  EXPECT_EQ(answerer.count(), 1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "H.F.A. must be a number, not \"1e3x\".");
  EXPECT_EQ(formula->DHL()->checkState(), Qt::Unchecked);
  EXPECT_EQ(shell.state.session.Formula.FormulaParams, formula_before);
  // The keys still reach the box (its text selected, as it took the focus back).
  Xdo({"key", "End", "BackSpace"});
  ASSERT_TRUE(testing::WaitFor("the key in the box", [&] { return hfa->text() == "1e3"; }))
      << hfa->text().toStdString();
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "x"});
  // A run from the main window meanwhile: Predict Games is refused by name
  // and the editor comes back with the box focused.
  QWidget* predict = toolbar->widgetForAction(toolbar->actions().at(4));
  ClickAt(centre(predict));
  ASSERT_TRUE(answerer.WaitForAnswers(2));
  EXPECT_EQ(host.messages.back().rfind("H.F.A. must be a number, not \"x\".\r\nNothing is", 0), 0u)
      << host.messages.back();
  ASSERT_TRUE(testing::WaitFor("the editor active with the box focused again",
                               [&] { return formula->isActiveWindow() && hfa->hasFocus(); }));
  testing::KeepScreen("formula-editor-refused-run.png");
  // A number: the next click acts.
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "4"});
  ClickAt(centre(formula->DHL()));
  EXPECT_TRUE(testing::WaitFor("the check box ticked",
                               [&] { return formula->DHL()->checkState() == Qt::Checked; }));
  EXPECT_EQ(shell.state.session.Formula.FormulaParams[fpHomeFieldAdv], 4);
  EXPECT_EQ(answerer.count(), 2);
}

}  // namespace
}  // namespace tavex
