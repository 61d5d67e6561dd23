/*
 * Starts the shell on one season in each test that needs a main window, presses the buttons of its
 * two toolbars and compares the outcome with the child windows, the session and the stored
 * settings. The helpers at the top address a button by its action position and collect texts or
 * enabled states with the separators left out. Anything a test registers or stores in advance goes
 * in before Start(), because the buttons take their state from it. Some tests replace the
 * program's windows with fakes, while the city name test needs the real standings grid.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLayout>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "fake_windows.h"
#include "season/team_tables.h"
#include "shell/ui/toolbar_pictures.h"
#include "shell_fixture.h"
#include "standings/ui/standings_window.h"

namespace tavex {
namespace {

using testing::ShellFixture;

// The position counts separators, so the buttons sit at even numbers: 0 is the first, 12 the
// seventh. A failed ASSERT leaves only this helper, and the calling test goes on.
void Click(QToolBar* toolbar, int button) {
  QWidget* widget = toolbar->widgetForAction(toolbar->actions().at(button));
  ASSERT_NE(widget, nullptr) << button;
  QTest::mouseClick(widget, Qt::LeftButton);
}

// The getter is passed as a member pointer, so the same walk yields captions with iconText and
// hints with toolTip.
QStringList Texts(QToolBar* toolbar, QString (QAction::*text)() const) {
  QStringList texts;
  for (QAction* action : toolbar->actions())
    if (!action->isSeparator()) texts << (action->*text)();
  return texts;
}

// Skipping separators changes the numbering: entry 5 of this list is the action at position 10.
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
    // Buttons and separators alternate and a separator comes last, so 14 actions are 7 buttons,
    // and position 13 is a separator.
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
  // A window's button is enabled exactly when the program registers that window; the
  // commands always work.
  const WindowRegistry windows = ProgramWindows();
  // The expected states come from the registry in button order, so registering a further window
  // does not break this test. The names must stay in the order of the captions above.
  QList<bool> expected1, expected2;
  for (const char* name : {"Form1", "lines", "PREDICT", "FORM6", "frmTest", "Power", "frmFormula"})
    expected1 << windows.Has(name);
  for (const char* name : {"frmDownload", "FORM2", "INJURIES", "Singleg"})
    expected2 << windows.Has(name);
  // Program Colors, City / Name and Exit open no registered window, hence the fixed values.
  expected2 << true << true << true;
  // Pins one entry, since a registry without any window would otherwise match a toolbar with its
  // window buttons disabled.
  EXPECT_TRUE(expected1[0]);
  EXPECT_EQ(Enabled(tb1), expected1);
  EXPECT_EQ(Enabled(tb2), expected2);
  // The band is 85 pixels high unless its buttons need more.
  QWidget* band = shell.main->picture1();
  EXPECT_EQ(band->height(), std::max(85, band->layout()->sizeHint().height()));
  for (QToolBar* toolbar : {tb1, tb2})
    EXPECT_LE(toolbar->geometry().bottom(), band->height());
}

TEST(Toolbars, PicturesComeFromTheDesktopsIconThemeAtTheStylesSize) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  // The expected size is asked of the running style, as it differs between desktops.
  const int size = shell.main->style()->pixelMetric(QStyle::PM_ToolBarIconSize);
  QSet<QString> names;
  int buttons = 0;
  for (QToolBar* toolbar : {shell.main->cToolbar1(), shell.main->cToolbar2()}) {
    EXPECT_EQ(toolbar->iconSize(), QSize(size, size));
    for (QAction* action : toolbar->actions()) {
      if (action->isSeparator()) continue;
      ++buttons;
      const QIcon icon = action->icon();
      ASSERT_FALSE(icon.isNull()) << action->text().toStdString();
      // A picture of the theme carries its freedesktop name; each button has its own.
      EXPECT_TRUE(QIcon::hasThemeIcon(icon.name())) << action->text().toStdString();
      names.insert(icon.name());
      EXPECT_FALSE(icon.pixmap(size, size).isNull());
    }
  }
  // The set drops duplicates, so two buttons sharing a picture would leave fewer names than
  // buttons.
  EXPECT_EQ(names.size(), buttons);
  // The program's own window icon, not the toolkit's.
  const QImage own = ProgramIcon().pixmap(32, 32).toImage();
  // Icons are compared by their rendered pixels because QIcon has no equality operator.
  EXPECT_EQ(shell.main->windowIcon().pixmap(32, 32).toImage(), own);
}

TEST(Toolbars, WithoutAnIconThemeThePicturesAreDrawn) {
  // The theme has to be chosen before its names are saved, so that the end of the test puts back
  // the desktop's theme. Both names are process-wide and would otherwise carry over into later
  // tests.
  UseDesktopIconTheme();
  const QString theme = QIcon::themeName();
  const QString fallback = QIcon::fallbackThemeName();
  QIcon::setThemeName("no-such-theme");
  // The fallback is replaced too, or Qt could still find the pictures there.
  QIcon::setFallbackThemeName("no-such-theme");
  for (int index = 0; index < 14; ++index) {
    const QIcon picture = ToolbarPicture(index);
    EXPECT_FALSE(picture.isNull()) << index;
    // An empty name tells a drawn picture from a themed one, which carries the name it was looked
    // up by.
    EXPECT_TRUE(picture.name().isEmpty()) << index;
  }
  // Drawn tiles differ from one another.
  EXPECT_NE(ToolbarPicture(0).pixmap(24, 24).toImage(), ToolbarPicture(1).pixmap(24, 24).toImage());
  QIcon::setThemeName(theme);
  QIcon::setFallbackThemeName(fallback);
}

TEST(Toolbars, ToolbarTextOffStartsWithoutCaptions) {
  ShellFixture shell({2001});
  // The stored flag works in reverse: true hides the captions, and the default false shows them
  // under the icons.
  Setting<bool>("Preference", "Toolbar Text", false).set(true);
  ASSERT_TRUE(shell.Start());
  EXPECT_EQ(shell.main->cToolbar1()->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(shell.main->cToolbar2()->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST(Toolbars, EachWindowButtonMakesItsWindowTheOneChildAndTheEditorStays) {
  ShellFixture shell({2001});
  // With the fakes registered before the start, all seven buttons of the first toolbar are enabled
  // and each press below can open something.
  testing::RegisterFakeWindows(shell.windows);
  ASSERT_TRUE(shell.Start());
  MainWindow& main = *shell.main;
  EXPECT_EQ(Enabled(main.cToolbar1()), QList<bool>(7, true));

  // The formula editor: modeless, owned by the main window, centred over it.
  Click(main.cToolbar1(), 12);
  // A QPointer turns null when its widget is deleted, which is how the loop below would notice the
  // editor being unloaded.
  QPointer<QWidget> editor = main.FormulaEditor(false);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->isWindow());
  EXPECT_EQ(editor->parentWidget(), &main);
  EXPECT_EQ(editor->size(), QSize(519, 249));
  // Integer division matters here: 519 / 2 is 259, so a main window at x 0 and 1000 wide puts the
  // editor at 241.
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
  // Each press must lead to a window other than the active one, or the wait for the old window
  // would time out. Form1 is active from the start, so it comes last, which also leaves the
  // standings active for the step after the loop.
  for (const auto& press : presses) {
    QPointer<ChildWindow> before = main.activeChild();
    ASSERT_NE(before, nullptr);
    Click(press.toolbar, press.button);
    // The new child is expected as soon as the click returns, while the old one may be deleted a
    // little later and is waited for.
    ChildWindow* now = main.activeChild();
    ASSERT_NE(now, nullptr) << press.name;
    EXPECT_EQ(now->windowName(), press.name);
    EXPECT_EQ(main.windowTitle(), "Tavex 2001 - [" + now->title() + "]");
    EXPECT_TRUE(testing::WaitFor("the window before closed", [&] { return before.isNull(); }))
        << press.name;
    EXPECT_EQ(main.childWindows().size(), 1) << press.name;
    EXPECT_FALSE(editor.isNull()) << press.name;
    EXPECT_TRUE(editor->isVisible()) << press.name;
  }
  // The active window's own button changes nothing.
  QPointer<ChildWindow> standings = main.activeChild();
  Click(main.cToolbar1(), 0);
  // That nothing happens cannot be waited for as a condition, so the events are left to settle
  // before the look.
  testing::Settle();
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
      // The timer fires once an event loop runs, which is the dialog's own when it is shown
      // modally. It counts the dialog only if it is modal, visible and has a parent, then accepts
      // it, since otherwise the click would not return.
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
  testing::Settle();
  EXPECT_FALSE(standings.isNull());
  EXPECT_EQ(shell.main->activeChild(), standings.data());
}

// The name the standings grid shows for Tennessee (team 12).
QString ShownName(MainWindow& main) {
  // The cast fails for a fake child, so tests using this helper keep the real standings window.
  // The texts in parentheses make a failed comparison say which step found nothing.
  auto* standings = dynamic_cast<StandingsWindow*>(main.activeChild());
  if (!standings) return "(no standings)";
  // A team's grid row is its division's first row plus its rank, counted from 0: with FirstRow 5,
  // the third team is in row 7.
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
  // Reads the settings store itself, so the checks below prove that the choice was saved and not
  // just shown.
  const Setting<bool> names{"Preference", "Names", true};
  QAction* city_name = shell.main->cityNameAction();
  EXPECT_TRUE(city_name->isChecked());  // city names unless chosen otherwise
  EXPECT_EQ(ShownName(*shell.main), "Tennessee");

  Click(shell.main->cToolbar2(), 10);
  EXPECT_FALSE(city_name->isChecked());
  EXPECT_FALSE(names.get());
  EXPECT_EQ(ShownName(*shell.main), "Titans");

  ASSERT_TRUE(shell.Restart());
  // The action is fetched anew, as city_name was taken before the restart.
  EXPECT_FALSE(shell.main->cityNameAction()->isChecked());
  EXPECT_FALSE(shell.state.session.CityNames);
  EXPECT_EQ(ShownName(*shell.main), "Titans");

  // Calls the handler without a mouse press, and the check mark has to flip all the same.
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
  testing::Settle();
  // This is the object name Qt itself gives the button that opens a toolbar's overflow menu.
  auto* chevron = tb2->findChild<QToolButton*>("qt_toolbar_ext_button");
  ASSERT_NE(chevron, nullptr);
  ASSERT_TRUE(chevron->isVisible());
  ASSERT_NE(chevron->menu(), nullptr);
  QAction* item = nullptr;
  for (QAction* action : chevron->menu()->actions())
    if (action->text() == "City / Name") item = action;
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isChecked());
  // Both directions are tried: the menu entry must change the button's action, and the press below
  // must change the menu entry.
  item->trigger();  // chosen from the menu
  EXPECT_FALSE(shell.main->cityNameAction()->isChecked());
  EXPECT_FALSE(shell.state.session.CityNames);
  shell.main->cToolbar2_ButtonClick(10);  // pressed on the toolbar
  EXPECT_TRUE(item->isChecked());
}

TEST(Toolbars, ExitSavesTheCurrentFormulaFileAndEnds) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  // The name is set in the session alone, so finding it in the store afterwards shows that Exit
  // wrote it.
  shell.state.session.Formula.FormulaFile = "Week 9 best.fla";
  QSignalSpy closed(shell.main.get(), &MainWindow::closed);
  Click(shell.main->cToolbar2(), 12);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(shell.main->isVisible());
  EXPECT_EQ(Setting<std::string>("Formula", "Current", "").get(), "Week 9 best.fla");
}

}  // namespace
}  // namespace tavex
