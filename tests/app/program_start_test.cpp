#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "app/program_start.h"
#include "shell/ui/main_window.h"
#include "shell/ui/shell_fixture.h"
#include "shell/ui/splash_window.h"

namespace tavex {
namespace {

// When the splash window is closed while the program starts (a close posted,
// as a window manager that closes each new window at once sends it).
enum class Moment {
  SplashFirstEvent,      // at its first event, in its constructor
  SplashShown,           // as its load sequence shows it, before its round of events
  SplashPainted,         // as it is first painted
  MainWindowFirstEvent,  // as the main window is made, inside the first timer
};

// Closes the splash window at `moment`; once the main window is up (shown,
// its first window activated, the splash window gone, no hourglass of a
// window at work), closes it too, so that every run ends.
class Closer : public QObject {
 public:
  explicit Closer(Moment moment) : moment_(moment) {
    qApp->installEventFilter(this);
    QObject::connect(&look_, &QTimer::timeout, [this] { CloseTheMainWindowOnceUp(); });
    look_.start(10);
  }
  ~Closer() override { qApp->removeEventFilter(this); }

  bool main_window_made = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (auto* splash = qobject_cast<SplashWindow*>(object); splash && !splash_closed_) {
      if (moment_ == Moment::SplashFirstEvent ||
          (moment_ == Moment::SplashShown && event->type() == QEvent::Show) ||
          (moment_ == Moment::SplashPainted && event->type() == QEvent::Paint)) {
        splash_closed_ = true;
        QMetaObject::invokeMethod(splash, &QWidget::close, Qt::QueuedConnection);
      }
    }
    if (qobject_cast<MainWindow*>(object)) {
      main_window_made = true;
      if (moment_ == Moment::MainWindowFirstEvent && !splash_closed_) {
        splash_closed_ = true;
        for (QWidget* window : QApplication::topLevelWidgets())
          if (auto* splash = qobject_cast<SplashWindow*>(window))
            QMetaObject::invokeMethod(splash, &QWidget::close, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  void CloseTheMainWindowOnceUp() {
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
    main->close();
  }

  const Moment moment_;
  QTimer look_;
  bool splash_closed_ = false;
};

// Closing the splash window at any moment ends the program with status 0:
// at once before the main window is made, or with the main window's close.
TEST(ProgramStart, ASplashWindowClosedAtAnyMomentEndsTheProgramWithStatusZero) {
  const struct {
    Moment moment;
    const char* name;
    std::optional<bool> main_window_made;  // none: either, as the machine's speed has it
  } cases[] = {
      {Moment::SplashFirstEvent, "at its first event, in its constructor", false},
      {Moment::SplashShown, "as its load sequence shows it", false},
      {Moment::SplashPainted, "as it is first painted", std::nullopt},
      {Moment::MainWindowFirstEvent, "as the main window is made", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ShellFixture shell({2001});
    Closer closer(c.moment);
    // A program that does not end is ended with another status.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QApplication::exit(3); });
    limit.start(testing::kWaitMs);
    EXPECT_EQ(RunProgram(shell.state, shell.host, shell.windows), 0);
    if (c.main_window_made) {
      EXPECT_EQ(closer.main_window_made, *c.main_window_made);
    }
    EXPECT_EQ(shell.host.splash(), nullptr);
    EXPECT_TRUE(shell.host.messages.empty());
    QApplication::setQuitOnLastWindowClosed(true);
  }
}

}  // namespace
}  // namespace tavex
