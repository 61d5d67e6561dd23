// The Test Formula window's commands on its results: Save Best, Save Worst,
// the breakdown page's save and its links.
#include <QPointer>

#include "formula/formula_file.h"
#include "formulas/breakdown_document.h"
#include "formulas/ui/test_window.h"
#include "platform/ui/open_document.h"
#include "shell/ui/rich_edit_window.h"

namespace tavex {

void TestWindow::cmdBest_Click() {
  SaveShownFormula(best_, "Best", "File Saved !");
}

void TestWindow::cmdWorst_Click() {
  SaveShownFormula(worst_, "Worst", "File saved !");
}

void TestWindow::SaveShownFormula(const std::array<QLineEdit*, 13>& boxes, const char* which,
                                  const char* saved_message) {
  Host& host = context_.host();
  // No formula shown (no test yet, or one that ranked none): nothing to save.
  if (boxes[9]->text().isEmpty() || !no_result_.empty()) {
    host.ShowMessage("There is no formula to save: no test has ranked one.", "",
                     MsgIcon::Exclamation);
    return;
  }
  // The shown formula with the window's options, read as the boxes show it:
  // a box that holds no number is refused by name before a name is asked.
  ResultBoxes shown;
  for (size_t i = 0; i < shown.size(); ++i)
    shown[i] = boxes[i]->text().toStdString();
  FormulaEditorValues* editor = context_.formulaEditor();
  const int season_to_date = editor ? editor->Controls().STD : 0;
  FormulaArray read = Formula().FormulaParams;
  if (const std::string refusal =
          FormulaFromResultBoxes(shown, which, season_to_date, Controls(), separator_, read);
      !refusal.empty()) {
    host.ShowMessage(refusal, "", MsgIcon::Exclamation);
    return;
  }
  // 1, 2. The name; nothing on Cancel.
  SaveFormulaName = host.InputBox("Please enter a filename", "Filename", "File1");
  if (SaveFormulaName.empty()) return;
  const std::string name = FormulaFileName(SaveFormulaName);
  // 4. The file, in the program folder.
  const FormulaSaved outcome = SaveFormulaFile(Folder(), name, read);
  if (outcome.bad_name) {
    host.ShowMessage(
        BadFormulaNameText(outcome, "You entered a bad filename, The formula was not saved !"), "",
        MsgIcon::None);
    return;
  }
  if (!outcome.saved) {
    host.ShowMessage("The formula was not saved !\r\n" + outcome.error, "", MsgIcon::None);
    return;
  }
  // 5, 6.
  std::string saved = saved_message;
  if (!outcome.error.empty()) saved += "\r\nIt is not yet safe on disk: " + outcome.error;
  host.ShowMessage(saved, "", MsgIcon::None);
  // 3, 6. The saved formula becomes the current one through the editor, its
  //       source: the editor shows it and the band names it, so that what is
  //       predicted next comes from the formula named. The ranges typed here stay.
  if (!editor) {
    Formula().FormulaParams = read;
    return;
  }
  const WhileLoaded<TestWindow> self(this);
  listing_files_ = true;
  editor->SelectFormulaFile(name);
  if (self) listing_files_ = false;
}

void TestWindow::vbaRE_SaveBreakdown() {
  std::string error;
  const std::filesystem::path path = SaveBreakdown(Folder(), vbaRE_->Contents(), error);
  if (path.empty()) {
    context_.host().ShowMessage("Error saving or opening the file",
                                "Error with " + (Folder() / kBreakdownFileName).string(),
                                MsgIcon::Critical);
    return;
  }
  ShowDocumentViewer(context_, path.string());
}

void TestWindow::vbaRE_LinkClick(int message, int first, int last, const QString& target) {
  if (message != kLeftButtonDownMessage) return;
  // The address the text names: "www.x.com" as written would be taken for a
  // program file (".com") and refused.
  const QString address = target.isEmpty() ? vbaRE_->TextBetween(first, last) : target;
  OpenDocument(address.toStdString(), kShowNormalNoActivate, context_.host());
}

}  // namespace tavex
