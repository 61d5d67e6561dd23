#include "app/program_windows.h"

#include "formulas/ui/formula_editor_window.h"
#include "predictions/ui/predictions_window.h"
#include "predictions/ui/single_game_window.h"
#include "standings/ui/standings_window.h"

namespace tavex {

WindowRegistry ProgramWindows() {
  WindowRegistry windows;
  windows.AddChild<StandingsWindow>();
  windows.AddChild<PredictionsWindow>();
  windows.AddWindow("frmFormula",
                    [](ChildContext& context) { return new FormulaEditorWindow(context); });
  windows.AddWindow(SingleGameWindow::kName,
                    [](ChildContext& context) { return new SingleGameWindow(context); });
  return windows;
}

}  // namespace tavex
