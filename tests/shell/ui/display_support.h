#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTest>

#include "shell_fixture.h"
#include "support/ui/window_frame.h"

namespace tavex::testing {

// The tests that run on a virtual X display with the xcb platform (their own CTest
// entries) start the real program on an X display and keep screenshots.

// build/screenshots, made when missing.
inline QString ScreenshotFolder() {
  const QString folder = QString(TAVEX_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  return folder;
}

// The screen's size, "1024x768".
inline QString ScreenSize() {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  return QString("%1x%2").arg(screen.width()).arg(screen.height());
}

// Keeps the screen as build/screenshots/<name>-<size>.png. The picture is for
// people to look at; no check reads it. The window manager redraws a title
// bar in its own time, with nothing to wait for: a moment lets the picture
// show the new title.
inline void KeepScreenshot(const QString& name) {
  QTest::qWait(100);
  QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(ScreenshotFolder() + "/" + name +
                                                                 "-" + ScreenSize() + ".png");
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
