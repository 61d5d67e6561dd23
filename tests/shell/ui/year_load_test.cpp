#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "predictions/ui/single_game_window.h"
#include "shell_fixture.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

using testing::ShellFixture;

// The values of the season arrays' game slots that are filled.
long FilledValues(const ShellFixture& shell) {
  const std::vector<int16_t>& games = shell.state.session.Arrays.GameData;
  return std::count_if(games.begin(), games.end(), [](int16_t value) { return value != 0; });
}

// What the user meets at the moment a click comes during a season load.
struct AtTheClick {
  long filled = 0;  // values of the season arrays' games filled so far
  bool band = true, menu_bar = true, child_windows = true, formula_editor = true;
};

// Runs `act` once from the events a season load lets run: the first time a
// timer fires while the splash window shows the load's progress.
class DuringLoad {
 public:
  DuringLoad(ShellFixture& shell, std::function<void()> act) {
    shell.host.captions.clear();
    QObject::connect(&timer_, &QTimer::timeout, [this, &shell, act = std::move(act)] {
      if (acted || shell.host.captions.empty() || !shell.host.ProgressVisible()) return;
      acted = true;
      timer_.stop();
      MainWindow& main = *shell.main;
      seen.filled = FilledValues(shell);
      seen.band = main.picture1()->isEnabled();
      seen.menu_bar = main.menuBar()->isEnabled();
      seen.child_windows = main.mdiArea()->isEnabled();
      seen.formula_editor = main.FormulaEditor(false)->isEnabled();
      act();
    });
    timer_.start(0);
  }

  bool acted = false;
  AtTheClick seen;

 private:
  QTimer timer_;
};

// Clicks the button of `action` on its toolbar as the user would.
void ClickToolbarButton(QToolBar* toolbar, int action) {
  QWidget* button = toolbar->widgetForAction(toolbar->actions().value(action));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
}

// Another year chosen in the year box loads its season while the splash
// window shows the progress and lets events run. A click meanwhile would act
// on a season half loaded: the main window's band (the year and week boxes,
// both toolbars), its menu bar, the child windows and the formula editor rest
// until the load is complete, and the click does nothing. Afterwards all of
// them work again, and the year box has the keyboard back in its window.
TEST(YearLoad, ClicksDuringTheLoadOfAnotherYearDoNothing) {
  ShellFixture shell({2000, 2001});
  ASSERT_TRUE(shell.Start());
  MainWindow& main = *shell.main;
  ASSERT_NE(main.FormulaEditor(true), nullptr);
  const struct {
    const char* name;
    std::function<void()> click;
  } cases[] = {
      {"View Stats on the first toolbar", [&] { ClickToolbarButton(main.cToolbar1(), 6); }},
      {"Single Game on the second toolbar", [&] { ClickToolbarButton(main.cToolbar2(), 6); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString year = main.cboYears()->currentText() == "2001" ? "2000" : "2001";
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, testing::kWaitMs));
    main.cboYears()->setFocus(Qt::TabFocusReason);
    bool single_game_shown = false;
    testing::WhenShown<SingleGameWindow> user([&](SingleGameWindow* single) {
      single_game_shown = true;
      single->close();
    });
    DuringLoad during(shell, c.click);
    main.cboYears()->setCurrentIndex(main.cboYears()->findText(year));
    main.cboYears_Click();
    ASSERT_TRUE(during.acted);
    ASSERT_EQ(main.cboYears()->currentText(), year);
    // The click came with the season half loaded ...
    EXPECT_LT(during.seen.filled, FilledValues(shell));
    // ... on windows at rest, and did nothing.
    EXPECT_FALSE(during.seen.band);
    EXPECT_FALSE(during.seen.menu_bar);
    EXPECT_FALSE(during.seen.child_windows);
    EXPECT_FALSE(during.seen.formula_editor);
    testing::Settle();
    EXPECT_FALSE(single_game_shown);
    ASSERT_NE(main.activeChild(), nullptr);
    EXPECT_EQ(main.activeChild()->windowName().toStdString(), "Form1");
    EXPECT_EQ(main.childWindows().size(), 1);
    // Everything works again.
    EXPECT_TRUE(main.picture1()->isEnabled());
    EXPECT_TRUE(main.menuBar()->isEnabled());
    EXPECT_TRUE(main.mdiArea()->isEnabled());
    EXPECT_TRUE(main.FormulaEditor(false)->isEnabled());
    EXPECT_EQ(main.focusWidget(), main.cboYears());
    EXPECT_TRUE(shell.host.messages.empty());
  }
  ClickToolbarButton(main.cToolbar1(), 6);
  ASSERT_NE(main.activeChild(), nullptr);
  EXPECT_EQ(main.activeChild()->windowName().toStdString(), "FORM6");
}

}  // namespace
}  // namespace tavex
