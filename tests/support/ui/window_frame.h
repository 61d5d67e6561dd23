#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/ui/frame_events.h"
#include "support/ui/wait_for.h"
#include "support/ui/x_property.h"

namespace tavex::testing {

// Whether a window manager frames this program's windows: it runs on an X
// display and names itself on the root window (scripts/with_openbox.sh starts
// a test once it has). Never offscreen.
inline bool WindowManagerRuns() {
  static const bool runs = [] {
    if (QGuiApplication::platformName() != "xcb") return false;
    return WindowProperty(0, "_NET_SUPPORTING_WM_CHECK") != 0;
  }();
  return runs;
}

// The widths of the frame the window manager tells it draws around a window
// (_NET_FRAME_EXTENTS: left, right, top, bottom); none while it tells none.
inline std::optional<QMargins> FrameExtents(WId window) {
  const QString answer = XProperty(window, "_NET_FRAME_EXTENTS");
  const QStringList widths = answer.section('=', 1).split(',', Qt::SkipEmptyParts);
  if (widths.size() != 4) return std::nullopt;
  return QMargins(widths[0].trimmed().toInt(), widths[2].trimmed().toInt(),
                  widths[1].trimmed().toInt(), widths[3].trimmed().toInt());
}

// The frame, title bar included, of a window on the desktop, as the window
// manager tells it; the client area alone while it tells none. (Qt's
// frameGeometry() can keep the frame it read before the window manager had
// drawn one.) Without a window manager, the window's geometry.
inline QRect FrameOf(QWidget* window) {
  if (!WindowManagerRuns()) return window->frameGeometry();
  const std::optional<QMargins> frame = FrameExtents(window->winId());
  return frame ? window->geometry().marginsAdded(*frame) : window->geometry();
}

// Waits until the window manager, where one runs, has framed a window shown
// on the screen: a title bar above its client area.
inline ::testing::AssertionResult WaitForFrame(QWidget* window) {
  const std::string name =
      (window->objectName().isEmpty() ? window->windowTitle() : window->objectName()).toStdString();
  if (!QTest::qWaitForWindowExposed(window, kWaitMs))
    return ::testing::AssertionFailure()
           << "waited " << kWaitMs / 1000 << " s for \"" << name << "\" on the screen";
  if (!WindowManagerRuns()) return ::testing::AssertionSuccess();
  return WaitFor("the window manager's frame around \"" + name + "\"",
                 [&] { return window->geometry().top() > FrameOf(window).top(); });
}

// Waits until the display and the window manager have done what the program
// asked of them so far, and the program has taken in what they sent back:
// the events waiting are handled, the manager answers a request of its own
// (the frame it would draw around a new window: it answers once it has done
// all it was asked before), and the display's events up to that answer are
// handled. `window` gives the display's pixel ratio. Where no manager runs,
// the display's events alone. For a check that nothing more comes (a window
// that stays where it is, no second message box).
inline ::testing::AssertionResult DisplayCaughtUp(const QWidget& window) {
  QGuiApplication::sync();
  if (WindowManagerRuns() && AskFrameExtents(window, kWaitMs).isNull())
    return ::testing::AssertionFailure()
           << "waited " << kWaitMs / 1000 << " s for the window manager's answer";
  QGuiApplication::sync();
  return ::testing::AssertionSuccess();
}

}  // namespace tavex::testing
