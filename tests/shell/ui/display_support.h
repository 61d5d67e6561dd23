#pragma once

#include <QDir>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include "shell_fixture.h"

namespace tavex::testing {

// The tests that run on a virtual X display with the xcb platform (their own CTest
// entries) start the real program on an X display and keep screenshots.

// build/screenshots, made when missing.
inline QString ScreenshotFolder() {
  const QString folder = QString(TAVEX_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  return folder;
}

// Whether a window manager runs on the display: it names itself on the root
// window (scripts/with_openbox.sh starts a test once it has).
inline bool WindowManagerRuns() {
  static const bool runs = [] {
    QProcess xprop;
    xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    xprop.waitForFinished(kWaitMs);
    return xprop.readAllStandardOutput().contains("window id");
  }();
  return runs;
}

// The frame, title bar included, of a window on the desktop, as the window
// manager tells it (_NET_FRAME_EXTENTS: left, right, top, bottom); the
// client area alone while it tells none.
inline QRect FrameOf(QWidget* window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window->winId()), "_NET_FRAME_EXTENTS"});
  xprop.waitForFinished(kWaitMs);
  const QString answer = QString::fromLocal8Bit(xprop.readAllStandardOutput());
  const QStringList widths = answer.section('=', 1).split(',', Qt::SkipEmptyParts);
  if (widths.size() != 4) return window->geometry();
  const int left = widths[0].trimmed().toInt(), right = widths[1].trimmed().toInt();
  const int top = widths[2].trimmed().toInt(), bottom = widths[3].trimmed().toInt();
  return window->geometry().adjusted(-left, -top, right, bottom);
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

// Starts the program as main() does, with a host of its own: the splash
// window, whose timer loads the main window. Returns once the main window is
// on the screen, framed where a window manager runs, at the size it takes
// there, and its first window activated at that size.
inline ::testing::AssertionResult StartOnTheDisplay(ShellFixture& shell, TestShellHost& host) {
  host.program_folder = shell.host.program_folder;
  host.loadMain = [&] {
    if (shell.main) return;
    shell.main = std::make_unique<MainWindow>(shell.state, host, shell.windows);
    host.set_owner(shell.main.get());
    shell.main->Load();
    shell.main->show();
  };
  host.LoadSplash();
  if (auto shown = WaitFor("the main window after the splash window",
                           [&] { return shell.main && !host.splash(); });
      !shown)
    return shown;
  if (auto framed = WaitForFrame(shell.main.get()); !framed) return framed;
  if (auto sized = WaitFor("the main window's size", [&] { return shell.main->HasItsSize(); });
      !sized)
    return sized;
  if (ChildWindow* child = shell.main->activeChild())
    return WaitFor("the first window activated", [child] { return child->activated(); });
  return ::testing::AssertionSuccess();
}

}  // namespace tavex::testing
