#include "app/program_windows.h"

#include "standings/ui/power_window.h"
#include "standings/ui/standings_window.h"

namespace tavex {

WindowRegistry ProgramWindows() {
  WindowRegistry windows;
  windows.AddChild<StandingsWindow>();
  windows.AddChild<PowerWindow>();
  return windows;
}

}  // namespace tavex
