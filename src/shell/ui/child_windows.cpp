/*
 * Calls ForgetWindows before registering the one child, whose factory returns a new
 * StandingsWindow built on the main window it is given.
 */
#include "shell/ui/child_windows.h"

#include "shell/ui/main_window.h"
#include "standings/ui/standings_window.h"

namespace tavex {

void RegisterChildWindows() {
  MainWindow::ForgetWindows();
  MainWindow::RegisterChild("Form1", "Standings",
                            [](MainWindow& main) { return new StandingsWindow(main); });
}

}  // namespace tavex
