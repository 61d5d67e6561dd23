#pragma once

#include <QDir>
#include <QString>
#include <QTest>

#include "shell_fixture.h"

namespace tavex::testing {

// The tests that run under xvfb-run with the xcb platform (their own CTest
// entries) start the real program on an X display and keep screenshots.

// build/screenshots, made when missing.
inline QString ScreenshotFolder() {
  const QString folder = QString(TAVEX_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  return folder;
}

// Starts the program as main() does, with a host of its own: the splash
// window, whose timer loads the main window. Returns whether it is shown.
inline bool StartOnTheDisplay(ShellFixture& shell, TestShellHost& host) {
  host.program_folder = shell.host.program_folder;
  host.loadMain = [&] {
    if (shell.main) return;
    shell.main = std::make_unique<MainWindow>(shell.state, host, shell.windows);
    host.set_owner(shell.main.get());
    shell.main->Load();
    shell.main->show();
  };
  host.LoadSplash();
  if (!QTest::qWaitFor([&] { return shell.main && !host.splash(); }, 60000)) return false;
  if (!QTest::qWaitForWindowExposed(shell.main.get(), 30000)) return false;
  QTest::qWait(500);
  return true;
}

}  // namespace tavex::testing
