// The program on a desktop with a window manager (openbox), at the screen
// size of its CTest entry: the main window's frame, every registered window
// and the message boxes as a person sees them. Screenshots go to
// build/screenshots/<window>-<size>.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "entry/ui/input_stats_window.h"
#include "entry/ui/other_factors_window.h"
#include "platform/document_command.h"
#include "platform/ui/message_host.h"
#include "shell/ui/display_support.h"
#include "standings/ui/standings_window.h"
#include "statistics/ui/statistics_window.h"
#include "statistics/ui/statistics_window_fixture.h"
#include "support/ui/caption_check.h"
#include "support/ui/caption_contrast.h"
#include "support/ui/screenshots.h"
#include "support/ui/when_shown.h"
#include "support/ui/xdotool.h"

namespace tavex {
namespace {

using testing::CaptionCheck;
using testing::FrameOf;
using testing::KeepScreenshot;
using testing::ScreenSize;

// Runs `open`, which shows a modal window and returns once it closes: the
// window, on the screen, framed and placed, is looked at by `inspect` and closed.
void InspectModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect) {
  testing::WhenShown<QWidget> shown([&](QWidget* modal) {
    EXPECT_TRUE(testing::WaitForFrame(modal));
    EXPECT_TRUE(testing::DisplayCaughtUp(*modal));
    inspect(modal);
    modal->close();
  });
  open();
  EXPECT_TRUE(shown.Acted()) << "no modal window showed";
}

class DesktopWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    ASSERT_TRUE(testing::StartOnTheDisplay(shell_, host_));
  }
  void TearDown() override { shell_.main.reset(); }

  testing::ShellFixture shell_{{2000, 2001}};
  testing::TestShellHost host_;
};

QString RectText(const QRect& r) {
  return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

TEST_F(DesktopWindows, MainWindowFrameWithItsTitleBarLiesInsideTheAvailableArea) {
  MainWindow& main = *shell_.main;
  const QRect available = main.screen()->availableGeometry();
  // The window manager has framed the window: a title bar above the client area.
  ASSERT_TRUE(testing::WaitFor("a title bar",
                               [&] { return main.geometry().top() > FrameOf(&main).top(); }));
  ASSERT_TRUE(testing::WaitFor("the frame inside the available area",
                               [&] { return available.contains(FrameOf(&main)); }))
      << "frame " << FrameOf(&main).x() << "," << FrameOf(&main).y() << " "
      << FrameOf(&main).width() << "x" << FrameOf(&main).height() << " in " << available.width()
      << "x" << available.height();
  // As wide as the screen leaves room for, its title bar at the top of the
  // area; width / 1.33 high, maximised where the area leaves less room than
  // that. Read as the window manager has it once the window has fitted.
  const int wanted = static_cast<int>(main.screen()->geometry().width() / 1.33);
  QRect frame;
  bool maximised = false, fills = false;
  int height = 0;
  EXPECT_TRUE(testing::WaitFor("the frame at the top of the area, as wide and as high",
                               [&] {
                                 frame = FrameOf(&main);
                                 maximised = main.isMaximized();
                                 height = main.height();
                                 fills = wanted >= available.height() - (frame.height() - height);
                                 return frame.top() == available.top() &&
                                        frame.width() == available.width() && maximised == fills &&
                                        (fills ? frame.height() == available.height()
                                               : height == wanted);
                               }))
      << "frame " << RectText(frame).toStdString() << (maximised ? " maximised" : " normal")
      << ", client area " << height << " high, width / 1.33 " << wanted << " in "
      << RectText(available).toStdString();
  KeepScreenshot("main-window");
}

// Restored from its first, maximised state (as the title bar's button asks
// the window manager), the main window fits the screen with its frame; sized
// and placed by the user, maximised and restored, it comes back there. The
// frame as the window manager tells it, checked again once it has settled.
TEST_F(DesktopWindows, MainWindowRestoresInsideTheScreenAndToTheUsersSizeAndPlace) {
  MainWindow& main = *shell_.main;
  const QRect available = main.screen()->availableGeometry();
  if (main.isMaximized()) {
    main.showNormal();
    ASSERT_TRUE(testing::WaitFor("the window restored", [&] { return !main.isMaximized(); }));
    EXPECT_TRUE(testing::WaitFor("the restored frame inside the available area",
                                 [&] { return available.contains(FrameOf(&main)); }))
        << "frame " << RectText(FrameOf(&main)).toStdString();
    // Once the window no longer follows the manager's frame, nothing moves it
    // again: its frame read then.
    QRect frame;
    ASSERT_TRUE(testing::WaitFor("the fit to the manager's frame ended", [&] {
      frame = FrameOf(&main);
      return !main.Fitting();
    }));
    EXPECT_TRUE(available.contains(frame))
        << RectText(frame).toStdString() << " in " << RectText(available).toStdString();
    EXPECT_EQ(frame.width(), available.width());
    EXPECT_EQ(frame.top(), available.top());
    EXPECT_GT(main.geometry().top(), frame.top()) << "no title bar";
    KeepScreenshot("main-window-restored");
  }
  // A size and place of the user's, inside the screen, once the window no
  // longer fits itself to the screen.
  ASSERT_TRUE(
      testing::WaitFor("the fit to the manager's frame ended", [&] { return !main.Fitting(); }));
  const QRect user(available.x() + available.width() * 3 / 8,
                   available.y() + available.height() * 2 / 5, available.width() / 2,
                   available.height() / 2);
  main.setGeometry(user);
  ASSERT_TRUE(testing::WaitFor("the user's size and place", [&] {
    return main.geometry() == user;
  })) << RectText(main.geometry()).toStdString();
  main.showMaximized();
  ASSERT_TRUE(testing::WaitFor("the window maximised over the available area", [&] {
    return main.isMaximized() && FrameOf(&main) == available;
  })) << RectText(FrameOf(&main)).toStdString();
  main.showNormal();
  EXPECT_TRUE(testing::WaitFor("the window back at the user's size and place", [&] {
    return !main.isMaximized() && main.geometry() == user;
  })) << RectText(main.geometry()).toStdString();
  // And it stays there: whatever the window manager had still to do is done.
  EXPECT_TRUE(testing::DisplayCaughtUp(main));
  EXPECT_EQ(main.geometry(), user) << RectText(main.geometry()).toStdString();
  EXPECT_TRUE(available.contains(FrameOf(&main))) << RectText(FrameOf(&main)).toStdString();
  KeepScreenshot("main-window-users-size");
}

// A double click on the title bar, as a user restores the window, from the
// maximised state it starts in where the screen is wide (or, where it starts
// normal, after a double click that maximises it): the window follows the
// window manager's frame events and, once it has fitted, its frame and
// title bar lie inside the available area, as wide as the area and down to
// its bottom where the area is not tall enough for width / 1.33. The frame
// is the manager's (_NET_FRAME_EXTENTS), read once the fit has ended.
TEST_F(DesktopWindows, MainWindowRestoredByItsTitleBarFitsTheAvailableArea) {
  if (!testing::XdotoolFound()) GTEST_SKIP() << "needs xdotool";
  MainWindow& main = *shell_.main;
  const QRect available = main.screen()->availableGeometry();
  auto double_click_title_bar = [&] {
    const QRect frame = FrameOf(&main);
    testing::ClickAt(QPoint(frame.center().x(), (frame.top() + main.geometry().top()) / 2), 2);
  };
  if (!main.isMaximized()) {
    ASSERT_TRUE(testing::WaitFor("the start's fit", [&] { return !main.Fitting(); }));
    double_click_title_bar();
    ASSERT_TRUE(testing::WaitFor("the window maximised", [&] { return main.isMaximized(); }));
  }
  double_click_title_bar();
  QRect frame;
  ASSERT_TRUE(testing::WaitFor("the window restored and fitted to the manager's frame", [&] {
    frame = FrameOf(&main);
    return !main.isMaximized() && !main.Fitting();
  }));
  EXPECT_TRUE(available.contains(frame))
      << RectText(frame).toStdString() << " in " << RectText(available).toStdString();
  EXPECT_GT(main.geometry().top(), frame.top()) << "no title bar";
  EXPECT_EQ(frame.top(), available.top());
  EXPECT_EQ(frame.width(), available.width());
  const int frame_height = frame.height() - main.height();
  if (main.screen()->geometry().width() / 1.33 >= available.height() - frame_height) {
    EXPECT_EQ(frame.bottom(), available.bottom());
  }
  KeepScreenshot("main-window-restored-by-its-title-bar");
}

// "Program Colors" opens its menu under its button, as a toolbar button's menu opens.
TEST_F(DesktopWindows, TheColoursMenuOpensUnderItsButton) {
  MainWindow& main = *shell_.main;
  QToolBar* toolbar = main.cToolbar2();
  QWidget* button = toolbar->widgetForAction(toolbar->actions()[8]);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(qobject_cast<QToolButton*>(button)->text(), "Program Colors");
  QMenu* menu = main.teamListMenu();
  QTest::mouseClick(button, Qt::LeftButton);
  // Where it shows, read as it shows: a popup may close again at any time.
  QPoint shown_at;
  ASSERT_TRUE(testing::WaitFor("the menu shown", [&] {
    shown_at = menu->geometry().topLeft();
    return menu->isVisible();
  }));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(menu, testing::kWaitMs));  // for the picture
  KeepScreenshot("colours-menu");
  const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
  EXPECT_LE((shown_at - under).manhattanLength(), 4)
      << "menu at " << shown_at.x() << "," << shown_at.y() << ", the button's bottom-left at "
      << under.x() << "," << under.y();
  menu->close();
}

// The "Formula" button shows the editor, a window of its own: once the
// editor is in front, the button looks as it did before the mouse came.
TEST_F(DesktopWindows, TheFormulaButtonDoesNotStayHighlightedWhileTheEditorIsActive) {
  MainWindow& main = *shell_.main;
  QToolBar* toolbar = main.cToolbar1();
  auto* formula = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->actions()[12]));
  ASSERT_NE(formula, nullptr);
  ASSERT_EQ(formula->text(), "Formula");
  QCursor::setPos(main.mapToGlobal(QPoint(main.width() / 2, main.height() - 20)));
  ASSERT_TRUE(
      testing::WaitFor("the pointer away from the button", [&] { return !formula->underMouse(); }));
  const QImage plain = formula->grab().toImage();
  // The pointer over the button, as a person moves it there, then a click.
  QCursor::setPos(formula->mapToGlobal(formula->rect().center()));
  ASSERT_TRUE(
      testing::WaitFor("the pointer over the button", [&] { return formula->underMouse(); }));
  ASSERT_TRUE(testing::WaitFor("the highlight under the pointer",
                               [&] { return formula->grab().toImage() != plain; }));
  QTest::mouseClick(formula, Qt::LeftButton);
  QWidget* editor = main.FormulaEditor(false);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(testing::WaitFor("the editor active", [&] { return editor->isActiveWindow(); }));
  // The button goes back to its look once the editor has taken the focus;
  // a highlight that stays is the fault.
  EXPECT_TRUE(testing::WaitFor("the button as it looked before",
                               [&] { return formula->grab().toImage() == plain; }));
  KeepScreenshot("formula-button");
  editor->hide();
  QCursor::setPos(main.mapToGlobal(QPoint(main.width() / 2, main.height() - 20)));
}

// Opens each registered window as the toolbars do, keeps its screenshot and
// checks that every caption fits its control and reads over the background.
TEST_F(DesktopWindows, EveryRegisteredWindowShowsEveryCaptionWhole) {
  MainWindow& main = *shell_.main;
  QStringList faults;
  // What a window shows wrong as it is laid out now.
  auto faults_of = [](const QString& name, QWidget* window) {
    QStringList faults;
    CaptionCheck check;
    check.Window(window);
    for (Grid* grid : window->findChildren<Grid*>())
      if (grid->isVisible()) check.Grid(*grid);
    for (const QString& fault : check.faults)
      faults << name + ": " + fault;
    // And readable over the theme at this size.
    for (const QString& fault : testing::UnreadableCaptions(window))
      faults << name + ": " + fault;
    // Check and option boxes draw their indicators as large as their captions' letters.
    for (QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
      const bool check = qobject_cast<QCheckBox*>(box) != nullptr;
      if (!box->isVisible() || !(check || qobject_cast<QRadioButton*>(box))) continue;
      QStyleOptionButton option;
      option.initFrom(box);
      const int indicator = box->style()
                                ->subElementRect(check ? QStyle::SE_CheckBoxIndicator
                                                       : QStyle::SE_RadioButtonIndicator,
                                                 &option, box)
                                .height();
      const int letters = QFontMetrics(box->font()).height();
      if (indicator < letters * 6 / 10)
        faults << QString("%1: %2 \"%3\": indicator %4 high beside letters %5 high")
                      .arg(name, box->objectName(), box->text())
                      .arg(indicator)
                      .arg(letters);
    }
    return faults;
  };
  // Looked at until its layout has come (a fault stays until the limit).
  auto check = [&](const QString& name, QWidget* window) {
    QStringList found;
    testing::WaitUntilNoneFound(
        name.toStdString() + " laid out with every caption whole",
        [&] { return faults_of(name, window); }, found);
    faults << found;
    KeepScreenshot(name);
  };
  for (const ChildWindowTraits& traits : shell_.windows.Children()) {
    SCOPED_TRACE(traits.name);
    ChildWindow* window = main.SwitchTo(traits.name);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testing::WaitFor("the window activated", [&] { return window->activated(); }));
    check(traits.name, window);
    if (QString(traits.name) == "frmTest") {
      // Its ranking's option captions as large as the caption beside them.
      const QLabel* rank = nullptr;
      for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->text().trimmed() == "Rank on:") rank = label;
      ASSERT_NE(rank, nullptr);
      for (const char* option : {"SortByW", "sortbyu"}) {
        auto* box = window->findChild<QRadioButton*>(option);
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->font().pointSizeF(), rank->font().pointSizeF() * 0.8) << option;
      }
    }
  }
  // The windows of the main window's own, each by its toolbar button.
  const struct {
    const char* name;
    int toolbar;
    int button;
    bool modal;
  } owned[] = {
      {"frmFormula", 1, 12, false},
      {"Singleg", 2, 6, true},
      {"frmDownload", 2, 0, true},
  };
  QStringList opened;
  for (const auto& window : owned) {
    SCOPED_TRACE(window.name);
    opened << window.name;
    auto press = [&] {
      if (window.toolbar == 1)
        main.cToolbar1_ButtonClick(window.button);
      else
        main.cToolbar2_ButtonClick(window.button);
    };
    if (window.modal) {
      InspectModal(press, [&](QWidget* shown) {
        EXPECT_EQ(shown->objectName(), window.name);
        check(window.name, shown);
      });
      continue;
    }
    press();
    QWidget* shown = main.FormulaEditor(false);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(testing::WaitForFrame(shown));
    check(window.name, shown);
    shown->hide();
  }
  EXPECT_EQ(opened, shell_.windows.OwnedWindows()) << "a registered window the test does not open";
  EXPECT_TRUE(faults.isEmpty()) << ScreenSize().toStdString() << "\n"
                                << faults.join("\n").toStdString();
}

// Every grid's text fits its rows and columns, the team schedule's included,
// and Input Stats' boxes grow with its headings: at 2560 x 1440 as on the
// smaller screens.
TEST_F(DesktopWindows, GridTextFitsItsCellsAndInputStatsBoxesGrowWithTheirHeadings) {
  MainWindow& main = *shell_.main;
  ASSERT_TRUE(shell_.SelectWeek("Wk 17 of 2001"));
  QStringList faults;
  // Looked at until the grids are laid out (a fault stays until the limit).
  auto grids = [&](const QString& where, QWidget* window) {
    QStringList found;
    testing::WaitUntilNoneFound(
        where.toStdString() + " laid out with every text whole",
        [&] {
          QStringList now;
          for (Grid* grid : window->findChildren<Grid*>()) {
            if (!grid->isVisible()) continue;
            CaptionCheck check;
            check.Grid(*grid);
            for (const QString& fault : check.faults)
              now << where + ": " + fault;
          }
          return now;
        },
        found);
    faults << found;
  };
  for (const ChildWindowTraits& traits : shell_.windows.Children()) {
    SCOPED_TRACE(traits.name);
    ChildWindow* window = main.SwitchTo(traits.name);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testing::WaitFor("the window activated", [&] { return window->activated(); }));
    grids(traits.name, window);
    if (auto* standings = qobject_cast<StandingsWindow*>(window)) {
      // A team's schedule, over the standings.
      const DivisionBlock& first = standings->table().Divisions.at(0);
      standings->grdTeam_CellSelected(first.FirstRow, first.FirstColumn);
      ASSERT_TRUE(standings->grdSched()->isVisible());
      grids("team schedule", window);
      KeepScreenshot("team-schedule");
      const QFontMetrics letters(ToQFont(standings->grdSched()->CellFont(1, 1)));
      EXPECT_LE(letters.height(), standings->grdSched()->rowHeight(0));
    }
    if (auto* input = qobject_cast<InputStatsWindow*>(window)) {
      // Every box as tall as its digits and its digits about as large as the headings'.
      const QLabel* heading = nullptr;
      for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == "Score") heading = label;
      ASSERT_NE(heading, nullptr);
      const int heading_letters = QFontMetrics(heading->font()).height();
      for (int box = 0; box < kEntryBoxes; ++box) {
        const QLineEdit* text = input->txtData(box);
        const int digits = QFontMetrics(text->font()).height();
        if (digits * 10 < heading_letters * 8 || text->height() < digits)
          faults << QString("FORM2 %1: digits %2 high in a box %3 high beside headings %4 high")
                        .arg(text->objectName())
                        .arg(digits)
                        .arg(text->height())
                        .arg(heading_letters);
      }
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << ScreenSize().toStdString() << "\n"
                                << faults.mid(0, 40).join("\n").toStdString();
}

// Whether a grid shows every row whole, from the first, without a scroll bar.
QString RowsHidden(Grid& grid) {
  int last = grid.Rows() - 1;
  while (last >= 0 && grid.isRowHidden(last))
    --last;
  if (last < 0) return {};
  const int bottom = grid.rowViewportPosition(last) + grid.rowHeight(last);
  if (grid.rowViewportPosition(0) == 0 && bottom <= grid.viewport()->height() &&
      !grid.verticalScrollBar()->isVisible() && !grid.horizontalScrollBar()->isVisible())
    return {};
  return QString("%1: %2 rows end at %3 in a view %4 high%5%6")
      .arg(grid.objectName())
      .arg(grid.Rows())
      .arg(bottom)
      .arg(grid.viewport()->height())
      .arg(grid.verticalScrollBar()->isVisible() ? ", vertical scroll bar" : "")
      .arg(grid.horizontalScrollBar()->isVisible() ? ", horizontal scroll bar" : "");
}

ChildWindow* Activate(MainWindow& main, const char* name) {
  ChildWindow* window = main.SwitchTo(name);
  if (!window || !testing::WaitFor("the window activated", [&] { return window->activated(); }))
    return nullptr;
  return window;
}

// Waits until a grid shows every row whole (its layout comes in its own
// time); the fault of the last look, if it does not.
QString RowsHiddenOnceLaidOut(Grid& grid) {
  QStringList found;
  testing::WaitUntilNoneFound(
      grid.objectName().toStdString() + " showing every row",
      [&] {
        const QString fault = RowsHidden(grid);
        return fault.isEmpty() ? QStringList{} : QStringList{fault};
      },
      found);
  return found.join("");
}

// The grids whose Parts give them a fixed number of rows show them all, at
// every screen size: a team's totals and averages (8 rows), a statistic's
// ranking of the teams, the standings, the week's lines and predictions.
TEST_F(DesktopWindows, GridRowsAllShownWhereTheirNumberIsFixed) {
  MainWindow& main = *shell_.main;
  ASSERT_TRUE(shell_.SelectWeek("Wk 17 of 2001"));
  QStringList faults;
  auto* stats = qobject_cast<StatisticsWindow*>(Activate(main, "FORM6"));
  ASSERT_NE(stats, nullptr);
  Grid& grid = *stats->grdStats();
  for (const char* view : {"TTS", "TAS"}) {
    SCOPED_TRACE(view);
    const auto chooser = testing::ChooseTeamInPopup(18, stats->teamList());
    stats->item(view)->trigger();
    ASSERT_TRUE(testing::WaitFor("the team's table",
                                 [&] { return grid.Columns() == 3 && grid.Rows() == 8; }));
    if (const QString fault = RowsHiddenOnceLaidOut(grid); !fault.isEmpty())
      faults << view + (": " + fault);
    KeepScreenshot(QString("team-view-") + view);
  }
  // A ranking of one statistic: the "P%" heading of the league table.
  stats->refresh();
  ASSERT_EQ(grid.Columns(), 16);
  QHeaderView* header = grid.horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(11) + 5, header->height() / 2));
  ASSERT_EQ(stats->heading(), "OFFENSIVE PASSING PERCENTAGE");
  if (const QString fault = RowsHiddenOnceLaidOut(grid); !fault.isEmpty())
    faults << "ranking: " + fault;
  for (const char* name : {"Form1", "lines", "PREDICT"}) {
    SCOPED_TRACE(name);
    ChildWindow* window = Activate(main, name);
    ASSERT_NE(window, nullptr);
    for (Grid* shown : window->findChildren<Grid*>()) {
      if (!shown->isVisible()) continue;
      EXPECT_GT(shown->Rows(), 0) << shown->objectName().toStdString();
      if (const QString fault = RowsHiddenOnceLaidOut(*shown); !fault.isEmpty())
        faults << QString(name) + ": " + fault;
    }
    KeepScreenshot(QString("rows-") + name);
  }
  EXPECT_TRUE(faults.isEmpty()) << ScreenSize().toStdString() << "\n"
                                << faults.join("\n").toStdString();
}

// The Predictions, Enter Lines and Power Ratings grids write their texts in
// the largest font their rows and columns hold, as the other grids grow theirs
// with the screen: every text whole, and half a point more would not be.
TEST_F(DesktopWindows, GridTextAsLargeAsThePredictionsLinesAndPowerCellsHold) {
  MainWindow& main = *shell_.main;
  ASSERT_TRUE(shell_.SelectWeek("Wk 17 of 2001"));
  for (const char* name : {"PREDICT", "lines", "Power"}) {
    SCOPED_TRACE(name);
    ChildWindow* window = Activate(main, name);
    ASSERT_NE(window, nullptr);
    Grid* grid = nullptr;
    for (Grid* shown : window->findChildren<Grid*>())
      if (shown->isVisible()) grid = shown;
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->Rows(), 0);
    // Looked at once laid out: every text whole.
    QStringList found;
    EXPECT_TRUE(testing::WaitUntilNoneFound(
        "the grid laid out with every text whole",
        [&] {
          CaptionCheck whole;
          whole.Grid(*grid);
          if (!grid->TextsFit()) whole.faults << "a text does not fit";
          return whole.faults;
        },
        found))
        << found.join("\n").toStdString();
    KeepScreenshot(QString("grid-font-") + name);
    // Either the letters take what the rows give them, or a larger font
    // would leave a text cut.
    const GridFont shown = grid->Font();
    EXPECT_LE(shown.size, grid->RowFontSize());
    if (shown.size < grid->RowFontSize()) {
      GridFont larger = shown;
      larger.size += 0.5;
      grid->SetFont(larger);
      EXPECT_FALSE(grid->TextsFit())
          << shown.size << " points in rows " << grid->rowHeight(0) << " high";
      grid->SetFont(shown);
    }
    EXPECT_GT(shown.size, GridFont{}.size * (grid->rowHeight(0) / 26.0) * 0.6)
        << "the rows grew with the screen, the letters hardly";
    // The header shows its captions whole in that font.
    const QFontMetrics letters(ToQFont(shown));
    EXPECT_GE(grid->horizontalHeader()->height(), letters.height());
  }
}

// The names of Other Factors' factors, in the order of kFactors.
constexpr const char* kFactorNames[] = {"Injuries", "Weather", "Situation", "Psychological"};

// What Other Factors' -7 to 7 buttons show wrong as the window is laid out
// now, at the layout's font factor, which it tells: the window's size over
// its design size (636 x 347 pixels), the smaller of the two, never below 1.
QStringList OtherFactorsFaults(OtherFactorsWindow& w, double& factor) {
  factor = std::max(1.0, std::min(w.width() / 636.0, w.height() / 347.0));
  QStringList faults;
  for (size_t f = 0; f < kFactors.size(); ++f) {
    const QLabel* name = nullptr;
    for (const QLabel* label : w.findChildren<QLabel*>())
      if (label->text() == kFactorNames[f]) name = label;
    if (!name) {
      faults << QString("no caption \"%1\"").arg(kFactorNames[f]);
      continue;
    }
    for (FactorSide side : {FactorSide::Away, FactorSide::Home})
      for (int n = 1; n <= kFactorBoxes; ++n) {
        QPushButton* box = w.Box(kFactors[f], side, n);
        QFont layout = box->font();
        layout.setPointSizeF(8.25 * factor);
        const int digits = QFontMetrics(box->font()).tightBoundingRect(box->text()).height();
        const int wanted = QFontMetrics(layout).tightBoundingRect(box->text()).height();
        if (digits < wanted)
          faults << QString("%1: digits %2 px high, the layout's %3")
                        .arg(box->objectName())
                        .arg(digits)
                        .arg(wanted);
        const int offset = box->geometry().center().y() - name->geometry().center().y();
        if (std::abs(offset) > 1)
          faults << QString("%1: %2 px off the middle of \"%3\"")
                        .arg(box->objectName())
                        .arg(offset)
                        .arg(kFactorNames[f]);
      }
  }
  CaptionCheck whole;
  whole.Window(&w);
  faults << whole.faults;
  return faults;
}

// Other Factors' -7 to 7 buttons carry digits as large as the layout makes
// every caption of the design's 8.25 points at this window's size, and each
// row of buttons stands level with its factor's name: looked at once laid out.
TEST_F(DesktopWindows, OtherFactorsButtonCaptionsGrowWithTheLayout) {
  auto* w = qobject_cast<OtherFactorsWindow*>(Activate(*shell_.main, "INJURIES"));
  ASSERT_NE(w, nullptr);
  double factor = 1;
  QStringList faults;
  EXPECT_TRUE(testing::WaitUntilNoneFound(
      "the buttons laid out", [&] { return OtherFactorsFaults(*w, factor); }, faults))
      << ScreenSize().toStdString() << " factor " << factor << "\n"
      << faults.mid(0, 20).join("\n").toStdString();
  KeepScreenshot("other-factors");
}

// The program's message boxes and its input box: as wide as their titles
// need beside the buttons of the title bar, and every caption whole, once
// the window manager has framed and placed them.
void CheckTitleAndCaptions(QWidget* shown) {
  // The title bar's text, in the bold font window managers give it, beside
  // its icon and its three buttons, each about as wide as the bar is high.
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int title = QFontMetrics(bold).horizontalAdvance(shown->windowTitle());
  int width = 0, bar = 0;
  EXPECT_TRUE(testing::WaitFor("the title beside the title bar's buttons",
                               [&] {
                                 const QRect frame = FrameOf(shown);
                                 bar = shown->geometry().top() - frame.top();
                                 width = frame.width();
                                 return width >= title + 6 * bar;
                               }))
      << shown->windowTitle().toStdString() << ": " << title << " beside a bar " << bar
      << " high in " << width;
  QStringList faults;
  EXPECT_TRUE(testing::WaitUntilNoneFound(
      "every caption whole",
      [&] {
        CaptionCheck check;
        check.Window(shown);
        return check.faults;
      },
      faults))
      << faults.join("\n").toStdString();
  KeepScreenshot(QString("message-%1").arg(shown->windowTitle().remove(' ').remove('!')));
}

// With no program for a page or a mail address, the message keeps the
// command to type on one line.
TEST_F(DesktopWindows, TheNoProgramMessageKeepsTheCommandOnOneLine) {
  MessageHost messages(shell_.main.get());
  const DocumentCommand page{(shell_.folder.path() / "TavexStandings.htm").string(), "", ""};
  const DocumentCommand mail{"mailto:support@tavex.example", "", ""};
  for (const DocumentCommand& document : {page, mail}) {
    const std::string text = OpenDocumentFailureText(document.file, document);
    const QString command = QString::fromStdString(text.substr(text.rfind('\n') + 1));
    ASSERT_TRUE(command.startsWith("xdg-settings set ")) << text;
    SCOPED_TRACE(command.toStdString());
    InspectModal([&] { messages.ShowMessage(text, "", MsgIcon::None); },
                 [&](QWidget* shown) {
                   auto* label = shown->findChild<QLabel*>("qt_msgbox_label");
                   ASSERT_NE(label, nullptr);
                   // The command's line fits the width the label breaks its
                   // lines at, in a box inside the screen, once laid out and placed.
                   const int needed = label->fontMetrics().horizontalAdvance(command);
                   int width = 0;
                   QRect frame;
                   EXPECT_TRUE(testing::WaitFor(
                       "the command on one line inside the screen",
                       [&] {
                         width = label->contentsRect().width();
                         frame = FrameOf(shown);
                         return width >= needed &&
                                shown->screen()->availableGeometry().contains(frame);
                       }))
                       << width << " for " << needed << ", frame " << RectText(frame).toStdString();
                   KeepScreenshot(QString("no-program-%1").arg(command.section(' ', 2, 2)));
                 });
  }
}

TEST_F(DesktopWindows, MessageBoxesShowTheirTitlesWhole) {
  MessageHost messages(shell_.main.get());
  const struct {
    const char* text;
    const char* title;
  } boxes[] = {
      {"File saved", "File saved"},
      {"Import Complete!", "Import Complete!"},
      {"Please Enter a Date", "Dates"},
      {"That name is not valid.", "Select Formula Template"},
      {"There is currently no log. It will be created when you run a test with the log option "
       "turned on.",
       "No Log Yet"},
      {"OK", ""},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.title);
    InspectModal([&] { messages.ShowMessage(box.text, box.title, MsgIcon::Exclamation); },
                 CheckTitleAndCaptions);
  }
  SCOPED_TRACE("input box");
  InspectModal([&] { messages.InputBox("Please enter a filename", "Filename", "File1"); },
               CheckTitleAndCaptions);
}

// A paste of 200 KB into a team box of Input Stats: the refusal quotes one
// short line of it, so its message box, OK button and all, lies inside the
// screen.
TEST_F(DesktopWindows, AHugePasteIntoATeamBoxGivesAMessageBoxInsideTheScreen) {
  ChildWindow* input = shell_.main->SwitchTo("FORM2");
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(testing::WaitFor("Input Stats activated", [&] { return input->activated(); }));
  auto* away = input->findChild<QComboBox*>("cboAway");
  ASSERT_NE(away, nullptr);
  away->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(testing::WaitFor("the team box focused", [&] { return away->hasFocus(); }));
  away->lineEdit()->selectAll();
  QApplication::clipboard()->setText(QString(200 * 1024, 'H'));
  QTest::keySequence(away->lineEdit(), QKeySequence::Paste);
  QTest::keyClick(away->lineEdit(), Qt::Key_Tab);
  ASSERT_TRUE(testing::WaitFor("the refusal", [&] { return !host_.messages.empty(); }));
  const std::string refusal = host_.messages.back();
  EXPECT_LT(refusal.size(), 200u) << refusal.substr(0, 200);
  MessageHost messages(shell_.main.get());
  InspectModal(
      [&] { messages.ShowMessage(refusal, "", MsgIcon::Exclamation); },
      [](QWidget* box) {
        // Inside the screen once placed, its buttons and all.
        const QRect screen = box->screen()->availableGeometry();
        QStringList found;
        EXPECT_TRUE(testing::WaitUntilNoneFound(
            "the box and its buttons inside the screen",
            [&] {
              QStringList outside;
              if (!screen.contains(FrameOf(box)))
                outside << QString("the box, %1 px tall in %2")
                               .arg(FrameOf(box).height())
                               .arg(screen.height());
              for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
                if (button->isVisible() &&
                    !screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                  outside << "the button " + button->text();
              return outside;
            },
            found))
            << found.join("\n").toStdString();
        KeepScreenshot("huge-paste-message");
      });
}

}  // namespace
}  // namespace tavex
