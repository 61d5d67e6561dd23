#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QThread>
#include <optional>

#include "fake_windows.h"
#include "platform/file_io.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/notice_window.h"
#include "shell_fixture.h"
#include "support/unwritable_folder.h"

namespace tavex {
namespace {

using testing::ShellFixture;

TEST(Startup, SplashShowsTheLoadThenTheMainWindowOpensOnTheNewestSeason) {
  ShellFixture shell({2000, 2001});
  ASSERT_TRUE(shell.Start());
  ASSERT_FALSE(shell.host.captions.empty());
  const QRegularExpression caption("^Loading Data for (2000|2001)\\.\\.\\.\\d+%$");
  for (const std::string& text : shell.host.captions)
    EXPECT_TRUE(caption.match(QString::fromStdString(text)).hasMatch()) << text;
  EXPECT_EQ(shell.host.captions.front().substr(0, 21), "Loading Data for 2000");
  EXPECT_EQ(shell.host.captions.back().substr(0, 21), "Loading Data for 2001");

  EXPECT_EQ(shell.YearBox(), (QStringList{"2000", "2001"}));
  EXPECT_EQ(shell.main->cboYears()->currentText(), "2001");
  EXPECT_EQ(shell.main->cboWeek()->count(), 42);
  EXPECT_EQ(shell.main->cboWeek()->itemText(0), "Wk 1 of 2000");
  // The clock (2026) has no week of its own: the newest season's last week.
  EXPECT_EQ(shell.main->cboWeek()->currentText(), "Wk 21 of 2001");
  EXPECT_EQ(shell.state.session.Formula.FormulaParams[fpCurrentWeek], 42);
  EXPECT_EQ(shell.state.LatestYear, 2001);
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Standings]");
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST(Startup, ChoosingAYearReloadsWithTheSplashWindow) {
  ShellFixture shell({2000, 2001});
  ASSERT_TRUE(shell.Start());
  shell.host.captions.clear();
  const int shown = shell.host.progress_shown;
  shell.main->cboYears()->setCurrentIndex(0);
  shell.main->cboYears_Click();
  EXPECT_EQ(shell.main->cboWeek()->count(), 21);  // 1999 has no file
  EXPECT_EQ(shell.main->cboWeek()->itemText(20), "Wk 21 of 2000");
  EXPECT_EQ(shell.state.session.Arrays.CurrentYear, 2000);
  EXPECT_EQ(shell.host.progress_shown, shown + 1);
  EXPECT_FALSE(shell.host.captions.empty());
  EXPECT_EQ(shell.host.splash(), nullptr);  // closed at the end of the load
  EXPECT_EQ(shell.state.LatestYear, 2001);
}

TEST(Startup, TheWeekBoxFollowsTheClockAndAYearChangeKeepsTheWeek) {
  const struct {
    rt::CivilDate today;
    const char* at_start;
    const char* after_1994;  // "Wk 17 of 2001" selected, then 1994 chosen
  } cases[] = {
      {{2001, 10, 9}, "Wk 6 of 2001", "Wk 6 of 1994"},
      {{2002, 1, 10}, "Wk 20 of 2001", "Wk 20 of 1994"},
      {{2026, 12, 12}, "Wk 21 of 2001", "Wk 17 of 1994"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at_start);
    ShellFixture shell({1993, 1994, 2000, 2001});
    shell.state.today = [&c] { return c.today; };
    ASSERT_TRUE(shell.Start());
    MainWindow& main = *shell.main;
    EXPECT_EQ(main.cboYears()->currentText(), "2001");
    EXPECT_EQ(main.cboWeek()->currentText(), c.at_start);
    EXPECT_EQ(main.selectedWeekLabel(), c.at_start);
    main.cboWeek()->setCurrentIndex(main.cboWeek()->findText("Wk 17 of 2001"));
    main.cboYears()->setCurrentIndex(main.cboYears()->findText("1994"));
    main.cboYears_Click();
    EXPECT_EQ(main.cboWeek()->currentText(), c.after_1994);
    const int selected = static_cast<int>(shell.state.session.Formula.FormulaParams[fpCurrentWeek]);
    EXPECT_EQ(main.cboWeek()->itemText(selected - 1), c.after_1994);
  }
}

TEST(Startup, YearToLoadChoosesTheNumberOfSeasons) {
  const struct {
    const char* ini;  // nullptr: no Tavex.ini
    int weeks;
  } cases[] = {{nullptr, 42}, {"0", 42}, {"abc", 42}, {"5", 105}};
  for (const auto& c : cases) {
    ShellFixture shell({1997, 1998, 1999, 2000, 2001}, c.ini);
    ASSERT_TRUE(shell.Start());
    EXPECT_EQ(shell.main->cboWeek()->count(), c.weeks) << (c.ini ? c.ini : "(none)");
  }
}

TEST(Startup, WithoutASeasonFileTheMessageSaysWhyAndTheSplashGoes) {
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "an empty folder" : "a folder that cannot be written");
    ShellFixture shell({});
    std::optional<testing::UnwritableFolder> locked;
    if (!writable) {
      locked.emplace(shell.folder.path());
      if (!locked->ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
    }
    shell.host.LoadSplash();
    ASSERT_TRUE(
        testing::WaitFor("the main window", [&] { return shell.main && shell.main->isVisible(); }));
    ASSERT_EQ(shell.host.messages.size(), 1u);
    const std::string& message = shell.host.messages[0];
    EXPECT_NE(message.find(shell.folder.path().string()), std::string::npos) << message;
    EXPECT_EQ(message.find("cannot be written") != std::string::npos, !writable) << message;
    EXPECT_EQ(message.find("No season file") != std::string::npos, writable) << message;
    // The splash window does not stay behind the empty window.
    EXPECT_EQ(shell.host.splash(), nullptr);
    EXPECT_EQ(shell.main->cboYears()->count(), 0);
    EXPECT_EQ(shell.main->cboWeek()->count(), 0);
  }
}

// A program folder that holds seasons but cannot be written: the seasons load
// and the start names the folder, once, rather than each save naming a
// temporary file the user never made.
TEST(Startup, AProgramFolderThatCannotBeWrittenIsNamedAtTheStart) {
  ShellFixture shell({2001});
  testing::UnwritableFolder locked(shell.folder.path());
  if (!locked.ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
  ASSERT_TRUE(shell.Start());
  EXPECT_EQ(shell.main->cboYears()->count(), 1);
  ASSERT_TRUE(testing::WaitFor("the message", [&] { return !shell.host.messages.empty(); }));
  QApplication::processEvents();
  ASSERT_EQ(shell.host.messages.size(), 1u);
  const std::string& message = shell.host.messages[0];
  EXPECT_TRUE(message.starts_with("The program folder " + shell.folder.path().string() +
                                  " cannot be written"))
      << message;
  EXPECT_NE(message.find("TAVEX_HOME"), std::string::npos) << message;
  // A writable folder starts without a word.
  ShellFixture writable({2001});
  ASSERT_TRUE(writable.Start());
  QApplication::processEvents();
  EXPECT_TRUE(writable.host.messages.empty());
  // The look at the folder leaves nothing behind.
  for (const auto& entry : std::filesystem::directory_iterator(writable.folder.path()))
    EXPECT_FALSE(IsProgramTemporaryName(entry.path().filename().string())) << entry.path();
}

// On a busy machine the process can be held up while the splash window still
// builds itself, after its 100 ms timer has started: the load starts once the
// splash window is up all the same, and the one splash window goes when the
// load ends, not after its 30 s.
TEST(Startup, OnASlowMachineTheLoadStartsOnceTheSplashWindowIsUp) {
  ShellFixture shell({2001});
  // Any event the splash window's building handles once its timer runs is
  // held up for 150 ms, so the timer is due within the building.
  struct HeldUp : QObject {
    bool building = false;
    bool eventFilter(QObject*, QEvent*) override {
      if (!building) return false;
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<SplashWindow*>(window);
            splash && splash->Timer1().isActive()) {
          building = false;
          QThread::msleep(150);
        }
      return false;
    }
  } held_up;
  qApp->installEventFilter(&held_up);
  std::vector<bool> splash_up_at_load;
  const auto load = shell.host.loadMain;
  shell.host.loadMain = [&] {
    splash_up_at_load.push_back(shell.host.splash() != nullptr);
    load();
  };
  held_up.building = true;
  ASSERT_NE(shell.host.LoadSplash(), nullptr);
  held_up.building = false;
  qApp->removeEventFilter(&held_up);
  ASSERT_TRUE(testing::WaitFor("the main window after the splash window", [&] {
    return shell.main && shell.main->isVisible() && !shell.host.splash();
  }));
  EXPECT_EQ(splash_up_at_load, std::vector<bool>{true});
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_NE(window->objectName(), "opening") << "a splash window left on the screen";
}

TEST(Startup, ASplashClosedDuringTheLoadIsNotCreatedAgain) {
  ShellFixture shell({2000, 2001});
  shell.host.close_splash_at_first_progress = true;
  ASSERT_TRUE(shell.Start());
  EXPECT_EQ(shell.host.captions.size(), 1u);  // no progress once it was closed
  EXPECT_EQ(shell.host.progress_shown, 1);    // asked once more, at 2001's first record
  EXPECT_EQ(shell.host.splash(), nullptr);
  EXPECT_EQ(shell.main->cboWeek()->count(), 42);
}

TEST(Startup, MainWindowWithItsFrameFitsTheScreensAvailableArea) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  const QRect available = QApplication::primaryScreen()->availableGeometry();
  const int width = QApplication::primaryScreen()->geometry().width();
  MainWindow& main = *shell.main;
  // The window with its frame lies inside the available area, its frame's corner at the area's.
  ASSERT_TRUE(testing::WaitFor("the frame inside the available area",
                               [&] { return available.contains(main.frameGeometry()); }))
      << main.frameGeometry().width() << "x" << main.frameGeometry().height() << " in "
      << available.width() << "x" << available.height();
  EXPECT_EQ(main.frameGeometry().topLeft(), available.topLeft());
  // As wide as the screen and width / 1.33 high, as far as the frame leaves room.
  const QRect frame = main.frameGeometry();
  const int sides = frame.width() - main.width();
  const int top_and_bottom = frame.height() - main.height();
  EXPECT_EQ(main.width(), std::min(width, available.width() - sides));
  EXPECT_EQ(main.height(),
            std::min(static_cast<int>(width / 1.33), available.height() - top_and_bottom));
}

TEST(Startup, WeekBoxRefreshesOnlyOnAChange) {
  ShellFixture shell({2000, 2001});
  testing::RegisterFakeWindows(shell.windows);
  ASSERT_TRUE(shell.Start());
  auto* standings = dynamic_cast<testing::FakeChild*>(shell.main->activeChild());
  ASSERT_NE(standings, nullptr);
  standings->refreshes = 0;
  shell.main->cboWeek()->setCurrentIndex(30);
  EXPECT_EQ(shell.state.session.Formula.FormulaParams[fpCurrentWeek], 31);
  EXPECT_EQ(standings->refreshes, 1);
  shell.main->cboWeek()->setCurrentIndex(30);
  EXPECT_EQ(standings->refreshes, 1);
  // Choosing a year refreshes once, forced; an unforced refresh leaves the standings alone.
  shell.main->cboYears_Click();
  EXPECT_EQ(standings->refreshes, 2);
  shell.main->RefreshActiveChild(false);
  EXPECT_EQ(standings->refreshes, 2);
  shell.main->RefreshActiveChild(true);
  EXPECT_EQ(standings->refreshes, 3);
}

TEST(Startup, SplashWindowLayoutAndAboutBox) {
  ShellFixture shell({2001});
  SplashWindow* splash = shell.host.LoadSplash();
  EXPECT_EQ(splash->windowTitle(), "Tavex 2001");
  EXPECT_TRUE(splash->lblResources(1)->text().startsWith("Build "));
  EXPECT_EQ(splash->ProgBar1()->Caption(), "Tavex 2001");
  EXPECT_EQ(splash->ProgBar1()->BorderStyle(), 4);
  EXPECT_EQ(splash->Timer1().interval(), 100);
  EXPECT_EQ(splash->Timer2().interval(), 30000);
  splash->Timer1().stop();  // keep the main window out of this test
  splash->ShowAbout();
  EXPECT_EQ(splash->ProgBar1()->Caption(), "OK");
  EXPECT_EQ(splash->ProgBar1()->BorderStyle(), 6);
  EXPECT_TRUE(splash->ProgBar1()->font().bold());
  emit splash->ProgBar1()->Click();
  EXPECT_TRUE(
      testing::WaitFor("the splash window closed", [&] { return shell.host.splash() == nullptr; }));
}

TEST(Startup, MissingStatsNoticeClosesItself) {
  ShellFixture shell({2001});
  shell.host.ShowNotice("There appears to be missing stats for Wk 3 of 2001\r\nmore",
                        "Missing Stats", 1);
  ASSERT_NE(shell.host.notice(), nullptr);
  EXPECT_EQ(shell.host.notice()->windowTitle(), "Missing Stats");
  EXPECT_EQ(shell.host.notice()->text(),
            "There appears to be missing stats for Wk 3 of 2001\nmore");
  // It closes after its one second.
  EXPECT_TRUE(
      testing::WaitFor("the notice closed", [&] { return shell.host.notice() == nullptr; }));
}

TEST(Startup, F1OpensTheHelpPageAndShutdownClosesIt) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  EXPECT_TRUE(std::filesystem::exists(shell.folder.path() / "Tavex.html"));
  shell.main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(shell.main.get(), testing::kWaitMs));
  QTest::keyClick(shell.main.get(), Qt::Key_F1);
  ASSERT_NE(HelpViewer(), nullptr);
  EXPECT_TRUE(HelpViewer()->isVisible());
  auto* browser = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().fragment(), "standings");
  EXPECT_TRUE(browser->toPlainText().contains("Standings"));
  shell.main->close();
  EXPECT_TRUE(testing::WaitFor("the help page closed", [] { return HelpViewer() == nullptr; }));
}

}  // namespace
}  // namespace tavex
