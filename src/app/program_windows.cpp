#include "app/program_windows.h"

#include "standings/ui/standings_window.h"

namespace tavex {

WindowRegistry ProgramWindows() {
  WindowRegistry windows;
  windows.AddChild<StandingsWindow>();
  return windows;
}

}  // namespace tavex
