/*
 * Fills a WindowRegistry in two ways: most windows are added by type alone through AddChild, the
 * rest by a name with a function that makes the window. The code here constructs no window itself,
 * since that needs a ChildContext.
 */
#include "app/program_windows.h"

#include "entry/ui/enter_lines_window.h"
#include "entry/ui/input_stats_window.h"
#include "entry/ui/other_factors_window.h"
#include "formulas/ui/formula_editor_window.h"
#include "formulas/ui/test_window.h"
#include "predictions/ui/predictions_window.h"
#include "predictions/ui/single_game_window.h"
#include "shell/ui/download_window.h"
#include "standings/ui/power_window.h"
#include "standings/ui/standings_window.h"
#include "statistics/ui/statistics_window.h"

namespace tavex {

WindowRegistry ProgramWindows() {
  WindowRegistry windows;
  windows.AddChild<StandingsWindow>();
  windows.AddChild<PowerWindow>();
  windows.AddChild<StatisticsWindow>();
  windows.AddChild<EnterLinesWindow>();
  windows.AddChild<InputStatsWindow>();
  windows.AddChild<OtherFactorsWindow>();
  windows.AddChild<PredictionsWindow>();
  windows.AddChild<TestWindow>();
  // Each of these functions returns a raw pointer from new, so its caller must take over the
  // window. The ChildContext arrives by reference and belongs to the caller.
  windows.AddWindow("frmFormula",
                    [](ChildContext& context) { return new FormulaEditorWindow(context); });
  windows.AddWindow(SingleGameWindow::kName,
                    [](ChildContext& context) { return new SingleGameWindow(context); });
  windows.AddWindow("frmDownload",
                    [](ChildContext& context) { return new DownloadWindow(context); });
  return windows;
}

}  // namespace tavex
