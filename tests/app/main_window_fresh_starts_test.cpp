// The main window's frame from the first paint on, over several fresh starts
// of the program on a desktop with openbox: at the start and at the first
// restore of a window that starts maximised, every paint shows the frame and
// its title bar inside the screen's available area.
#include <gtest/gtest.h>
#include <xcb/xproto.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <optional>
#include <vector>

#include "shell/ui/display_support.h"

namespace tavex {
namespace {

using testing::WindowManagerRuns;

QString RectText(const QRect& r) {
  return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A top-level X window's client area as the X server holds it now
// (xwininfo), grown by the frame the window manager says it draws
// (_NET_FRAME_EXTENTS); an empty rectangle where xwininfo tells nothing.
QRect FrameOnTheServer(WId window) {
  QProcess xwininfo;
  xwininfo.start("xwininfo", {"-id", QString::number(window)});
  xwininfo.waitForFinished(testing::kWaitMs);
  const QString info = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
  auto value = [&](const char* name) {
    const QRegularExpressionMatch match =
        QRegularExpression(QString("%1:\\s*(-?\\d+)").arg(name)).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  };
  const QRect client(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                     value("Height"));
  if (client.width() <= 0 || client.height() <= 0) return {};
  const std::optional<QMargins> frame = testing::FrameExtents(window);
  return frame ? client.marginsAdded(*frame) : client;
}

// The frame of the main window as the X server holds it whenever the window
// manager has configured the window or the server has exposed it, from the
// moment this is made; read as the event comes in, before the program acts
// on it.
class ShownFrames : public QAbstractNativeEventFilter {
 public:
  ShownFrames() { qApp->installNativeEventFilter(this); }
  ~ShownFrames() override { qApp->removeNativeEventFilter(this); }

  struct Shown {
    QRect frame;
    bool maximised;  // as the program has it
  };
  std::vector<Shown> frames;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t window = XCB_WINDOW_NONE;
    if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY)
      window = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
    else if ((event->response_type & 0x7f) == XCB_EXPOSE)
      window = reinterpret_cast<const xcb_expose_event_t*>(event)->window;
    else
      return false;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* main = qobject_cast<MainWindow*>(widget);
          main && main->internalWinId() == window && main->isVisible())
        frames.push_back({FrameOnTheServer(window), main->isMaximized()});
    return false;
  }
};

// Three fresh starts, each with the settings store empty: the frame at every
// configure and expose lies inside the available area, from the start on and,
// where the window starts maximised, from the first expose of its first
// restore until it has fitted itself to the window manager's frame, and a
// while after.
TEST(MainWindowFreshStarts, EveryPaintShowsTheFrameInsideTheScreenAtTheStartAndTheFirstRestore) {
  if (!WindowManagerRuns()) GTEST_SKIP() << "needs a window manager on an X display";
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(::testing::Message() << "start " << start);
    ShownFrames painted;
    testing::ShellFixture shell{{2000, 2001}};
    testing::TestShellHost host;
    ASSERT_TRUE(testing::StartOnTheDisplay(shell, host));
    MainWindow& main = *shell.main;
    const QRect available = main.screen()->availableGeometry();
    size_t restored = painted.frames.size();
    if (main.isMaximized()) {
      main.showNormal();
      ASSERT_TRUE(testing::WaitFor("the window restored and fitted to the manager's frame",
                                   [&] { return !main.isMaximized() && !main.Fitting(); }));
    } else {
      ASSERT_TRUE(testing::WaitFor("the start's fit", [&] { return !main.Fitting(); }));
      restored = 0;
    }
    // And the paints that come after the fit, if any: the display and the
    // window manager caught up with it.
    ASSERT_TRUE(testing::DisplayCaughtUp(main));
    ASSERT_GT(painted.frames.size(), restored) << "no paint shown normal";
    ASSERT_FALSE(painted.frames[restored].maximised);
    for (size_t i = 0; i < painted.frames.size(); ++i) {
      const QRect& frame = painted.frames[i].frame;
      EXPECT_TRUE(available.contains(frame))
          << "paint or configure " << i + 1 << " of " << painted.frames.size()
          << (painted.frames[i].maximised ? " (maximised)" : " (normal)") << ": frame "
          << RectText(frame).toStdString() << " in " << RectText(available).toStdString();
    }
    const QRect last = painted.frames.back().frame;
    EXPECT_EQ(last.width(), available.width());
    EXPECT_EQ(last.top(), available.top());
  }
}

}  // namespace
}  // namespace tavex
