#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <memory>

#include "shell/ui/display_support.h"
#include "statistics_window_fixture.h"
#include "support/ui/screenshots.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

// Runs on a virtual X display with the xcb platform (its own CTest entry):
// the program on a real X display, used with the mouse and the keyboard, with
// screenshots kept in the build folder.

using testing::ScreenshotFolder;

// The screen, drawn a moment after the last change: the pictures are for
// people, no check reads them.
QImage Screen() {
  QTest::qWait(200);
  return testing::ScreenPicture();
}

// Clicks a menu of the main window's menu bar, then, once it shows, an item
// of it: the menu is looked for while the returned object lives.
[[nodiscard]] std::unique_ptr<testing::WhenShown<QMenu>> ClickMenu(QMenuBar* bar,
                                                                   const QString& menu,
                                                                   const QString& item) {
  for (QAction* action : bar->actions()) {
    if (action->text() != menu) continue;
    auto click = std::make_unique<testing::WhenShown<QMenu>>(
        [item](QMenu* popup) {
          for (QAction* entry : popup->actions())
            if (entry->text() == item)
              QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
        },
        action->menu());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    return click;
  }
  ADD_FAILURE() << menu.toStdString();
  return nullptr;
}

TEST(StatisticsUnderXvfb, TheLeagueTableARankingAndBoxScoresAsAUserSeesThem) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::ShellFixture shell({2000, 2001});
  ASSERT_TRUE(shell.Start());
  ASSERT_TRUE(testing::WaitForFrame(shell.main.get()));
  // The toolbar's Statistics button, then the last week of the season.
  shell.main->cToolbar1_ButtonClick(6);
  auto* w = dynamic_cast<StatisticsWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  shell.main->cboWeek()->setCurrentIndex(shell.main->cboWeek()->findText("Wk 18 of 2001"));
  ASSERT_TRUE(testing::WaitFor("Statistics activated", [w] { return w->activated(); }));
  const QImage league = Screen();
  league.save(ScreenshotFolder() + "/statistics-league-table.png");
  EXPECT_EQ(w->grdStats()->Columns(), 16);
  EXPECT_EQ(w->grdStats()->CellText(1, 1), "N.Y. Jets");

  // A click on the "P%" heading ranks the completion percentages.
  QHeaderView* header = w->grdStats()->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(11) + 5, header->height() / 2));
  Screen().save(ScreenshotFolder() + "/statistics-ranking.png");
  EXPECT_EQ(w->heading(), "OFFENSIVE PASSING PERCENTAGE");

  // Boxscores > Week > "Week 21" with the mouse.
  QMenuBar* bar = shell.main->menuBar();
  testing::WhenShown<QMenu> week(
      [](QMenu* weeks) {
        QAction* week21 = weeks->actions()[20];
        QTest::mouseClick(weeks, Qt::LeftButton, {}, weeks->actionGeometry(week21).center());
      },
      w->WEEKNUM());
  auto menu = ClickMenu(bar, "&Boxscores", "&Week");
  ASSERT_TRUE(
      testing::WaitFor("the week's box scores", [w] { return w->grdStats()->Columns() == 11; }));
  Screen().save(ScreenshotFolder() + "/statistics-week-21.png");
  EXPECT_EQ(w->heading(), "BOXSCORES FOR Wk 21 of 2001");
  EXPECT_EQ(w->grdStats()->CellText(1, 1), "St.Louis");

  // Boxscores > Team: the popup over the toolbar band, its AFC teams open,
  // New England chosen with the keyboard.
  QImage popup;
  testing::WhenShown<QMenu> team(
      [&popup](QMenu* top) {
        QAction* afc = top->actions()[0];
        top->setActiveAction(afc);
        QTest::keyClick(top, Qt::Key_Right);
        QMenu* teams = afc->menu();
        QTest::qWait(300);  // the submenu drawn, for the picture only
        popup = testing::ScreenPicture();
        for (QAction* team : teams->actions())
          if (team->data().toInt() == 18) teams->setActiveAction(team);
        QTest::keyClick(teams, Qt::Key_Return);
      },
      w->teamList());
  menu = ClickMenu(bar, "&Boxscores", "&Team");
  ASSERT_TRUE(
      testing::WaitFor("the team's box scores", [w] { return w->grdStats()->Rows() == 128; }));
  ASSERT_FALSE(popup.isNull());
  popup.save(ScreenshotFolder() + "/statistics-team-popup.png");
  Screen().save(ScreenshotFolder() + "/statistics-team-boxscores.png");
  EXPECT_EQ(w->heading(), "New England BOXSCORES");

  // Averages > Team for the same team.
  const auto chosen = testing::ChooseTeamInPopup(18, w->teamList());
  menu = ClickMenu(bar, "&Averages", "&Team");
  ASSERT_TRUE(
      testing::WaitFor("the team's averages", [w] { return w->grdStats()->Columns() == 3; }));
  Screen().save(ScreenshotFolder() + "/statistics-team-averages.png");
  EXPECT_EQ(w->grdStats()->CellText(1, 2), "23.2");
  shell.main.reset();
}

}  // namespace
}  // namespace tavex
