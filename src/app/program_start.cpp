#include "app/program_start.h"

#include <QApplication>
#include <memory>

#include "shell/ui/main_window.h"

namespace tavex {

int RunProgram(AppState& state, ShellHost& host, const WindowRegistry& windows) {
  // The program ends when the main window closes; the splash window closing at
  // the end of the first load, before the main window shows, must not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  std::unique_ptr<MainWindow> main;
  // From here on the main window ends the program; it may run events as it is
  // made and loaded, before `main` holds it.
  bool main_begun = false;
  host.loadMain = [&] {
    if (main_begun) return;
    main_begun = true;
    main = std::make_unique<MainWindow>(state, host, windows);
    QObject::connect(main.get(), &MainWindow::closed, qApp, &QApplication::quit);
    host.set_owner(main.get());
    main->Load();
    // Closed in its load (which lets events run), it stays hidden.
    if (!main->hasClosed()) main->show();
  };
  // Closing the splash window before the main window loads ends the program,
  // also when it closes before the event loop runs (in its load sequence).
  bool ended = false;
  host.splashClosed = [&] {
    if (main_begun) return;
    ended = true;
    QApplication::quit();
  };
  host.LoadSplash();
  const int result = ended ? 0 : QApplication::exec();
  host.splashClosed = nullptr;
  host.loadMain = nullptr;
  main.reset();
  return result;
}

}  // namespace tavex
