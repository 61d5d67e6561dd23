// What the prediction core asks of the Predictions window: the formula
// editor's boxes, its formula, pending events and the progress bar; and the
// Smart Predict button that runs the core's smart predictions.
#include "platform/locale_numbers.h"
#include "platform/ui/decimal_separator.h"
#include "predictions/ui/predictions_window.h"

namespace tavex {

void PredictionsWindow::cmdSmartPred_Click() {
  ProgBar_->SetBarColor(context().state().theme.ThemeColor2);
  const bool shown = Run([this] {
    // The editor's formula, then a search and a prediction per game.
    context().GetFormulaSettings();
    return p_.SmartPredict();
  });
  if (shown) PumpEvents();
}

EditorBoxes PredictionsWindow::Editor() {
  EditorBoxes boxes;
  boxes.DecimalSeparator = SystemDecimalSeparator();
  if (FormulaEditorValues* editor = context().formulaEditor()) {
    const FormulaEditorControls c = editor->Controls();
    boxes.MinDiff = c.txtFla[fpMinPointDiff];
    boxes.MaxDiff = c.txtFla[fpMaxPointDiff];
    boxes.SeasonToDate = c.STD != 0;
    boxes.SeparateHomeAway = c.SHA != 0;
    boxes.DiscardHighLow = c.DHL != 0;
    boxes.PowerRating = c.ChkPowerRating != 0;
    boxes.NoLine = c.ChkNoLine != 0;
    return boxes;
  }
  // Without a formula editor the current formula stands for its boxes.
  const FormulaArray& fp = context().state().session.Formula.FormulaParams;
  boxes.MinDiff = rt::LocaleTextSingle(fp[fpMinPointDiff], boxes.DecimalSeparator);
  boxes.MaxDiff = rt::LocaleTextSingle(fp[fpMaxPointDiff], boxes.DecimalSeparator);
  boxes.SeasonToDate = fp[fpSeasonToDate] != 0;
  boxes.SeparateHomeAway = fp[fpSeparateHomeAway] != 0;
  boxes.DiscardHighLow = fp[fpDiscardHighLow] != 0;
  boxes.PowerRating = fp[fpPowerRatings] != 0;
  boxes.NoLine = fp[fpNoLine] != 0;
  return boxes;
}

void PredictionsWindow::GetFormulaSettings() {
  context().GetFormulaSettings();
}

void PredictionsWindow::PumpEvents() {
  context().host().PumpEvents();
}

void PredictionsWindow::ShowProgress(bool visible) {
  ProgBar_->setVisible(visible);
  if (visible) ProgBar_->raise();
}

void PredictionsWindow::SetProgress(int value, const std::string& caption) {
  ProgBar_->SetValue(value);
  ProgBar_->SetCaption(caption);
}

}  // namespace tavex
