#include <gtest/gtest.h>

#include <QDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include "fake_windows.h"
#include "season/team_tables.h"
#include "shell_fixture.h"
#include "standings/ui/standings_window.h"

namespace tavex {
namespace {

using testing::ShellFixture;

void Click(QToolBar* toolbar, int button) {
  QWidget* widget = toolbar->widgetForAction(toolbar->actions().at(button));
  ASSERT_NE(widget, nullptr) << button;
  QTest::mouseClick(widget, Qt::LeftButton);
}

QStringList Texts(QToolBar* toolbar, QString (QAction::*text)() const) {
  QStringList texts;
  for (QAction* action : toolbar->actions())
    if (!action->isSeparator()) texts << (action->*text)();
  return texts;
}

QList<bool> Enabled(QToolBar* toolbar) {
  QList<bool> enabled;
  for (QAction* action : toolbar->actions())
    if (!action->isSeparator()) enabled << action->isEnabled();
  return enabled;
}

TEST(Toolbars, ButtonsSeparatorsCaptionsAndOnlyExistingWindowsEnabled) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  QToolBar* tb1 = shell.main->cToolbar1();
  QToolBar* tb2 = shell.main->cToolbar2();
  for (QToolBar* toolbar : {tb1, tb2}) {
    ASSERT_EQ(toolbar->actions().size(), 14);
    for (int i = 0; i < 14; ++i)
      EXPECT_EQ(toolbar->actions()[i]->isSeparator(), i % 2 == 1);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  }
  EXPECT_EQ(Texts(tb1, &QAction::iconText),
            (QStringList{"Standings", "Lines", "Predict", "Statistics", "Test Formula",
                         "Power Ratings", "Formula"}));
  EXPECT_EQ(Texts(tb1, &QAction::toolTip),
            (QStringList{"Standings", "Enter Lines", "Predict Games", "View Stats", "Test Formula",
                         "Power Ratings", "Formula"}));
  EXPECT_EQ(Texts(tb2, &QAction::iconText),
            (QStringList{"Import Stats", "Input Stats", "Other Factors", "Single Game",
                         "Program Colors", "City / Name", "  Exit  "}));
  EXPECT_EQ(Texts(tb2, &QAction::toolTip),
            (QStringList{"Download and Import Stats", "Manually Input Stats", "Other Factors",
                         "Predict a Single Game", "Set program Colors",
                         "Change from City to NickName and back", "Exit Program"}));
  // Only the Standings and Predictions windows, the formula editor and the
  // single-game window exist so far; the commands work.
  EXPECT_EQ(Enabled(tb1), (QList<bool>{true, false, true, false, false, false, true}));
  EXPECT_EQ(Enabled(tb2), (QList<bool>{false, false, false, true, true, true, true}));
  EXPECT_FALSE(tb1->actions()[0]->icon().isNull());
  EXPECT_EQ(shell.main->picture1()->height(), 85);
}

TEST(Toolbars, ToolbarTextOffStartsWithoutCaptions) {
  ShellFixture shell({2001});
  Setting<bool>("Preference", "Toolbar Text", false).set(true);
  ASSERT_TRUE(shell.Start());
  EXPECT_EQ(shell.main->cToolbar1()->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(shell.main->cToolbar2()->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST(Toolbars, EachWindowButtonMakesItsWindowTheOneChildAndTheEditorStays) {
  ShellFixture shell({2001});
  testing::RegisterFakeWindows(shell.windows);
  ASSERT_TRUE(shell.Start());
  MainWindow& main = *shell.main;
  EXPECT_EQ(Enabled(main.cToolbar1()), QList<bool>(7, true));

  // The formula editor: modeless, owned by the main window, centred over it.
  Click(main.cToolbar1(), 12);
  QPointer<QWidget> editor = main.FormulaEditor(false);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->isWindow());
  EXPECT_EQ(editor->parentWidget(), &main);
  EXPECT_EQ(editor->size(), QSize(519, 249));
  EXPECT_EQ(editor->x(), main.x() + main.width() / 2 - 519 / 2);
  EXPECT_EQ(main.childWindows().size(), 1);  // nothing unloaded

  const struct {
    QToolBar* toolbar;
    int button;
    const char* name;
  } presses[] = {
      {main.cToolbar1(), 6, "FORM6"},    {main.cToolbar1(), 2, "lines"},
      {main.cToolbar1(), 4, "PREDICT"},  {main.cToolbar1(), 8, "frmTest"},
      {main.cToolbar1(), 10, "Power"},   {main.cToolbar2(), 2, "FORM2"},
      {main.cToolbar2(), 4, "INJURIES"}, {main.cToolbar1(), 0, "Form1"},
  };
  for (const auto& press : presses) {
    QPointer<ChildWindow> before = main.activeChild();
    ASSERT_NE(before, nullptr);
    Click(press.toolbar, press.button);
    ChildWindow* now = main.activeChild();
    ASSERT_NE(now, nullptr) << press.name;
    EXPECT_EQ(now->windowName(), press.name);
    EXPECT_EQ(main.windowTitle(), "Tavex 2001 - [" + now->title() + "]");
    EXPECT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }, 2000)) << press.name;
    EXPECT_EQ(main.childWindows().size(), 1) << press.name;
    EXPECT_FALSE(editor.isNull()) << press.name;
    EXPECT_TRUE(editor->isVisible()) << press.name;
  }
  // The active window's own button changes nothing.
  QPointer<ChildWindow> standings = main.activeChild();
  Click(main.cToolbar1(), 0);
  QTest::qWait(20);
  EXPECT_EQ(main.activeChild(), standings.data());
  EXPECT_EQ(main.windowTitle(), "Tavex 2001 - [Standings]");
  // The title of the statistics window, as the issue states it.
  Click(main.cToolbar1(), 6);
  EXPECT_EQ(main.windowTitle(), "Tavex 2001 - [Statistics]");
}

TEST(Toolbars, ImportStatsAndSingleGameAreModalAndUnloadNothing) {
  ShellFixture shell({2001});
  int shown = 0;
  for (const char* name : {"frmDownload", "Singleg"})
    shell.windows.AddWindow(name, [&shown](ChildContext&) {
      auto* dialog = new QDialog;
      QTimer::singleShot(0, dialog, [dialog, &shown] {
        if (dialog->isModal() && dialog->isVisible() && dialog->parentWidget()) ++shown;
        dialog->accept();
      });
      return dialog;
    });
  ASSERT_TRUE(shell.Start());
  QPointer<ChildWindow> standings = shell.main->activeChild();
  EXPECT_TRUE(shell.main->cToolbar2()->actions()[0]->isEnabled());
  EXPECT_TRUE(shell.main->cToolbar2()->actions()[6]->isEnabled());
  Click(shell.main->cToolbar2(), 0);
  Click(shell.main->cToolbar2(), 6);
  EXPECT_EQ(shown, 2);
  QTest::qWait(20);
  EXPECT_FALSE(standings.isNull());
  EXPECT_EQ(shell.main->activeChild(), standings.data());
}

// The name the standings grid shows for Tennessee (team 12).
QString ShownName(MainWindow& main) {
  auto* standings = dynamic_cast<StandingsWindow*>(main.activeChild());
  if (!standings) return "(no standings)";
  for (const DivisionBlock& division : standings->table().Divisions)
    for (size_t rank = 0; rank < division.Rows.size(); ++rank)
      if (division.Rows[rank].Team == 12)
        return QString::fromStdString(standings->grdTeam()->CellText(
            division.FirstRow + int32_t(rank), division.FirstColumn));
  return "(not in the standings)";
}

TEST(Toolbars, CityNameSwitchesTheShownNamesAndSurvivesARestart) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  const Setting<bool> names{"Preference", "Names", true};
  QAction* city_name = shell.main->cityNameAction();
  EXPECT_TRUE(city_name->isChecked());  // city names unless chosen otherwise
  EXPECT_EQ(ShownName(*shell.main), "Tennessee");

  Click(shell.main->cToolbar2(), 10);
  EXPECT_FALSE(city_name->isChecked());
  EXPECT_FALSE(names.get());
  EXPECT_EQ(ShownName(*shell.main), "Titans");

  ASSERT_TRUE(shell.Restart());
  EXPECT_FALSE(shell.main->cityNameAction()->isChecked());
  EXPECT_FALSE(shell.state.session.CityNames);
  EXPECT_EQ(ShownName(*shell.main), "Titans");

  shell.main->cToolbar2_ButtonClick(10);
  EXPECT_TRUE(shell.main->cityNameAction()->isChecked());
  EXPECT_TRUE(names.get());
  EXPECT_EQ(ShownName(*shell.main), "Tennessee");
}

TEST(Toolbars, TheOverflowMenuSharesTheCityNameCheckWithTheButton) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  QToolBar* tb2 = shell.main->cToolbar2();
  tb2->setMaximumWidth(120);  // too narrow for its buttons
  QTest::qWait(50);
  auto* chevron = tb2->findChild<QToolButton*>("qt_toolbar_ext_button");
  ASSERT_NE(chevron, nullptr);
  ASSERT_TRUE(chevron->isVisible());
  ASSERT_NE(chevron->menu(), nullptr);
  QAction* item = nullptr;
  for (QAction* action : chevron->menu()->actions())
    if (action->text() == "City / Name") item = action;
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isChecked());
  item->trigger();  // chosen from the menu
  EXPECT_FALSE(shell.main->cityNameAction()->isChecked());
  EXPECT_FALSE(shell.state.session.CityNames);
  shell.main->cToolbar2_ButtonClick(10);  // pressed on the toolbar
  EXPECT_TRUE(item->isChecked());
}

TEST(Toolbars, ExitSavesTheCurrentFormulaFileAndEnds) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  shell.state.session.Formula.FormulaFile = "Week 9 best.fla";
  QSignalSpy closed(shell.main.get(), &MainWindow::closed);
  Click(shell.main->cToolbar2(), 12);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(shell.main->isVisible());
  EXPECT_EQ(Setting<std::string>("Formula", "Current", "").get(), "Week 9 best.fla");
}

}  // namespace
}  // namespace tavex
