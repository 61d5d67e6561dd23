// The Predictions window's File menu: Export to HTML, HTML Print and Print
// of the grid.
#include "components/grid_html.h"
#include "platform/typed_text.h"
#include "predictions/ui/predictions_window.h"
#include "shell/home_page.h"
#include "shell/program_caption.h"

namespace tavex {

namespace {

constexpr char kPicksPage[] = "TavexPicks.htm";

}  // namespace

std::string PredictionsWindow::FormulaName() {
  if (FormulaEditorValues* editor = context().formulaEditor())
    return VisibleText(editor->FormulaName());
  return VisibleText(context().state().session.Formula.FormulaFile);
}

void PredictionsWindow::HTML_Click() {
  // The heading is written as HTML: the name is text in it.
  outputs_.ExportHtml(*Grid_, kPicksPage,
                      std::string(kProgramCaption) + " Picks for " + context().selectedWeekLabel() +
                          " - Printed:" + outputs_.TodayText("mm-dd-yyyy"),
                      "Predictions using " + HtmlEscape(FormulaName()), BroughtToYouBy("Picks"));
}

void PredictionsWindow::pHTML_Click() {
  outputs_.HtmlPrint(*Grid_,
                     "Predictions for " + context().selectedWeekLabel() + " using " + FormulaName(),
                     "", "");
}

void PredictionsWindow::Print_Click() {
  outputs_.Print(*Grid_,
                 "Predictions for " + context().selectedWeekLabel() + " using " + FormulaName(),
                 outputs_.TodayText());
}

}  // namespace tavex
