#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <set>

#include "app/program_start.h"
#include "formulas/ui/test_window.h"
#include "predictions/ui/predictions_window.h"
#include "shell/ui/event_handlers.h"
#include "shell/ui/main_window.h"
#include "shell/ui/shell_fixture.h"
#include "shell/ui/splash_window.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

// When the program is told to end while it starts or works: the splash
// window or the main window closed (a close posted, as a window manager that
// closes each new window at once sends it), or Exit chosen.
enum class Moment {
  // The splash window closed:
  SplashFirstEvent,      // at its first event, in its constructor
  SplashShown,           // as its load sequence shows it, before its round of events
  SplashPainted,         // as it is first painted
  MainWindowFirstEvent,  // as the main window is made, inside the first timer
  // The main window closed:
  MainWindowShown,   // as it first shows
  WindowActivating,  // while a window's first refresh lets events run (its hourglass)
  FirstYearLoad,     // while the first season load lets events run
  LaterYearLoad,     // while a year chosen once the window is up loads
  // Exit while a run lets events run:
  ExitDuringPredictions,  // the Predictions window's File, Exit, while it predicts
  ExitDuringTestFormula,  // the toolbar's Exit button, while Test Formula tests a grid
};

// The main window that shows, or none.
MainWindow* ShownMainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<MainWindow*>(window); main && main->isVisible()) return main;
  return nullptr;
}

// The main window once made, or none.
MainWindow* MadeMainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<MainWindow*>(window)) return main;
  return nullptr;
}

// Ends the program at `moment`: closes the splash window or the main window,
// or chooses Exit, starting the work the moment needs once the main window is
// up (shown, its first window activated, the splash window gone, no hourglass
// of a window at work). A close of the splash window, and a moment that never
// comes, end with the main window's close once it is up; a moment of a run
// that never comes leaves the program to the test's limit. It notes what it
// saw in the same step as it saw it.
class Closer : public QObject {
 public:
  // `window`: the one of WindowActivating, loaded once the main window is up
  // (the Standings window is the first).
  Closer(Moment moment, const char* window, testing::TestShellHost& host)
      : moment_(moment), window_(window), host_(host) {
    qApp->installEventFilter(this);
    QObject::connect(&look_, &QTimer::timeout, [this] { LookAtTheMainWindow(); });
    look_.start(10);
  }
  ~Closer() override { qApp->removeEventFilter(this); }

  bool main_window_made = false;
  // The main window's close came while a handler let events run, and while
  // the season load ran.
  std::optional<bool> close_in_a_handler;
  std::optional<bool> close_during_load;
  // Exit came while the run went on; the run's progress events after it.
  std::optional<bool> exit_during_run;
  int progress_after_exit = 0;
  // The most event handlers that ran as a child window was deleted: 1 is
  // the delete's own, from an event loop; more, a handler under it.
  int deepest_window_deletion = 0;
  int windows_deleted = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    WatchLifetime(object);
    if (auto* splash = qobject_cast<SplashWindow*>(object); splash && !acted_) {
      if (moment_ == Moment::SplashFirstEvent ||
          (moment_ == Moment::SplashShown && event->type() == QEvent::Show) ||
          (moment_ == Moment::SplashPainted && event->type() == QEvent::Paint)) {
        acted_ = true;
        QMetaObject::invokeMethod(splash, &QWidget::close, Qt::QueuedConnection);
      }
    }
    if (auto* main = qobject_cast<MainWindow*>(object)) {
      main_window_made = true;
      if (moment_ == Moment::MainWindowFirstEvent && !acted_) {
        acted_ = true;
        for (QWidget* window : QApplication::topLevelWidgets())
          if (auto* splash = qobject_cast<SplashWindow*>(window))
            QMetaObject::invokeMethod(splash, &QWidget::close, Qt::QueuedConnection);
      }
      if (moment_ == Moment::MainWindowShown && event->type() == QEvent::Show && !acted_)
        CloseLater(main);
      if (event->type() == QEvent::Close && !close_in_a_handler) {
        // Its own delivery, and the call or timer that closed it: more is a
        // handler under them.
        close_in_a_handler = HandlersRunning() > 2;
        close_during_load = !main->picture1()->isEnabled();
      }
    }
    if (!acted_) ActAtTheMoment();
    return false;
  }

 private:
  // Made, a window's deletion is watched for the handlers under it.
  void WatchLifetime(QObject* object) {
    auto* child = qobject_cast<ChildWindow*>(object);
    if (!child || watched_.count(child)) return;
    watched_.insert(child);
    QObject::connect(child, &QObject::destroyed, [this](QObject* gone) {
      watched_.erase(gone);
      ++windows_deleted;
      deepest_window_deletion = std::max(deepest_window_deletion, HandlersRunning());
    });
  }

  void CloseLater(MainWindow* main) {
    acted_ = true;
    QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
  }

  // The moments that come inside the main window's work.
  void ActAtTheMoment() {
    switch (moment_) {
      case Moment::WindowActivating:
        if (MainWindow* main = ShownMainWindow()) {
          ChildWindow* child = main->activeChild();
          if (child && child->windowName() == window_ && child->activated() &&
              QGuiApplication::overrideCursor())
            CloseLater(main);
        }
        break;
      case Moment::FirstYearLoad:
      case Moment::LaterYearLoad:
        // A progress step of the load the moment names, while it runs (the
        // first: made, the main window is loading).
        if (host_.captions.size() > captions_before_) {
          MainWindow* main =
              moment_ == Moment::FirstYearLoad ? MadeMainWindow() : loading_main_.data();
          if (main && !main->picture1()->isEnabled()) CloseLater(main);
        }
        break;
      case Moment::ExitDuringPredictions:
        if (MainWindow* main = ShownMainWindow()) {
          auto* predictions = dynamic_cast<PredictionsWindow*>(main->activeChild());
          if (predictions && predictions->Running()) {
            acted_ = true;
            QMetaObject::invokeMethod(
                predictions,
                [this, predictions] {
                  exit_during_run = predictions->Running();
                  predictions->mnuExit()->trigger();
                },
                Qt::QueuedConnection);
          }
        }
        break;
      default:
        break;
    }
  }

  void LookAtTheMainWindow() {
    MainWindow* main = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<SplashWindow*>(window)) return;
      if (auto* shown = qobject_cast<MainWindow*>(window); shown && shown->isVisible())
        main = shown;
    }
    if (!main || !main->activeChild() || !main->activeChild()->activated() ||
        QGuiApplication::overrideCursor())
      return;
    look_.stop();
    if (!acted_ && StartTheWork(*main)) return;
    main->close();
  }

  // Starts the work at whose moment the program ends, once the main window
  // is up; false when the moment has no work to start.
  bool StartTheWork(MainWindow& main) {
    switch (moment_) {
      case Moment::WindowActivating:
        if (main.activeChild()->windowName() == window_) return false;
        QTimer::singleShot(0, &main, [this, &main] { main.SwitchTo(window_); });
        break;
      case Moment::LaterYearLoad:
        // The year chosen again loads its seasons again.
        captions_before_ = host_.captions.size();
        loading_main_ = &main;
        QTimer::singleShot(0, &main, [&main] { main.cboYears_Click(); });
        break;
      case Moment::ExitDuringPredictions:
        QTimer::singleShot(0, &main, [&main] { main.SwitchTo("PREDICT"); });
        break;
      case Moment::ExitDuringTestFormula:
        QTimer::singleShot(0, &main, [this, &main] { StartTestFormula(main); });
        break;
      default:
        return false;
    }
    return true;
  }

  // Tests the benchmark's grid (576,000 formulas) over weeks 3 to 17 on one
  // thread: at its first progress event, the window's pump that follows at
  // once brings the toolbar's Exit.
  void StartTestFormula(MainWindow& main) {
    auto* window = dynamic_cast<TestWindow*>(main.SwitchTo("frmTest"));
    if (!window) return;
    window->txtrola(0)->setText("3");
    window->txtrola(1)->setText("8");
    const char* ranges[10][2] = {{}, {"0", "3"},   {"7", "14"}, {"0", "5"}, {"40", "60"},
                                 {}, {"40", "60"}, {},          {"0", "3"}, {"0.8", "1.2"}};
    for (int row = 1; row <= 9; ++row) {
      if (!ranges[row][0]) continue;
      window->Text1(row)->setText(testing::UsersDecimal(ranges[row][0]));
      window->Text2(row)->setText(testing::UsersDecimal(ranges[row][1]));
    }
    window->CboStartWeek()->setCurrentIndex(window->CboStartWeek()->findText("Wk 3 of 2001"));
    window->CboEndWeek()->setCurrentIndex(window->CboEndWeek()->findText("Wk 17 of 2001"));
    window->KvPredict1().Threads = 1;
    auto progress = window->KvPredict1().Progress;
    const QPointer<TestWindow> shown(window);
    const QPointer<MainWindow> owner(&main);
    window->KvPredict1().Progress = [this, progress, shown, owner](
                                        FormulaRecord& best, FormulaRecord& worst,
                                        const std::string& percent, const std::string& breakdown) {
      if (acted_) {
        ++progress_after_exit;
      } else if (shown && owner) {
        acted_ = true;
        shown->SetRepaintInterval(0);
        QMetaObject::invokeMethod(
            owner,
            [this, shown, owner] {
              exit_during_run = shown && shown->Running();
              owner->cToolbar2_ButtonClick(12);
            },
            Qt::QueuedConnection);
      }
      progress(best, worst, percent, breakdown);
    };
    window->cmdStart()->click();
  }

  const Moment moment_;
  const QString window_;
  testing::TestShellHost& host_;
  QTimer look_;
  bool acted_ = false;
  QPointer<MainWindow> loading_main_;
  size_t captions_before_ = 0;
  std::set<QObject*> watched_;
};

// Whether a case expects something: none, either, as the machine's speed has it.
using Either = std::optional<bool>;

// Ending the program at any moment of its start or of a run ends it with
// status 0, never with a window deleted under a handler still at work: at
// once before the main window is made, or with the main window's close, or
// after the run that Exit ends.
TEST(ProgramStart, ClosedOrExitedAtAnyMomentTheProgramEndsWithStatusZero) {
  const struct {
    Moment moment;
    const char* window;  // of WindowActivating
    const char* name;
    Either main_window_made;
    Either close_in_a_handler;  // the main window's close came while a handler let events run
    Either close_during_load;
    Either exit_during_run;
  } cases[] = {
      {Moment::SplashFirstEvent,
       nullptr,
       "the splash window at its first event, in its constructor",
       false,
       {},
       {},
       {}},
      {Moment::SplashShown,
       nullptr,
       "the splash window as its load sequence shows it",
       false,
       {},
       {},
       {}},
      {Moment::SplashPainted, nullptr, "the splash window as it is first painted", {}, {}, {}, {}},
      {Moment::MainWindowFirstEvent,
       nullptr,
       "the splash window as the main window is made",
       true,
       {},
       false,
       {}},
      {Moment::MainWindowShown, nullptr, "the main window as it first shows", true, {}, {}, {}},
      {Moment::WindowActivating,
       "Form1",
       "the main window during the Standings window's activation",
       true,
       true,
       false,
       {}},
      {Moment::WindowActivating,
       "FORM6",
       "the main window during the Statistics window's activation",
       true,
       true,
       false,
       {}},
      {Moment::FirstYearLoad,
       nullptr,
       "the main window during the first season load",
       true,
       true,
       true,
       {}},
      {Moment::LaterYearLoad,
       nullptr,
       "the main window during a later season load",
       true,
       true,
       true,
       {}},
      {Moment::ExitDuringPredictions, nullptr, "Exit while the Predictions window predicts", true,
       true, false, true},
      {Moment::ExitDuringTestFormula, nullptr, "Exit while Test Formula tests", true, true, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ShellFixture shell({2000, 2001});
    Closer closer(c.moment, c.window, shell.host);
    // A program that does not end is ended with another status.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QApplication::exit(3); });
    limit.start(testing::kWaitMs);
    EXPECT_EQ(RunProgram(shell.state, shell.host, shell.windows), 0);
    const auto expect = [](const char* what, const Either& expected, const Either& seen) {
      if (expected) {
        EXPECT_EQ(seen, expected) << what;
      }
    };
    expect("the main window made", c.main_window_made, closer.main_window_made);
    expect("the close in a handler", c.close_in_a_handler, closer.close_in_a_handler);
    expect("the close during the load", c.close_during_load, closer.close_during_load);
    expect("Exit during the run", c.exit_during_run, closer.exit_during_run);
    // Exit ended the run: its formula in hand at most, not its grid.
    EXPECT_LE(closer.progress_after_exit, 1);
    EXPECT_LE(closer.deepest_window_deletion, 1);
    EXPECT_EQ(shell.host.splash(), nullptr);
    EXPECT_TRUE(shell.host.messages.empty());
    QApplication::setQuitOnLastWindowClosed(true);
  }
}

}  // namespace
}  // namespace tavex
