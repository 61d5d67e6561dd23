#include "app/program_windows.h"

#include "standings/ui/standings_window.h"
#include "statistics/ui/statistics_window.h"

namespace tavex {

WindowRegistry ProgramWindows() {
  WindowRegistry windows;
  windows.AddChild<StandingsWindow>();
  windows.AddChild<StatisticsWindow>();
  return windows;
}

}  // namespace tavex
