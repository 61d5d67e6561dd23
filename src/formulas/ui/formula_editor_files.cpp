// The formula editor's load and formula list: loading the selected formula
// file, rebuilding the list, Save and Delete.

#include "formula/formula_file.h"
#include "formulas/formula_list.h"
#include "formulas/ui/formula_editor_window.h"
#include "platform/files.h"
#include "platform/typed_text.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/file_name_items.h"
#include "platform/ui/message_host.h"
#include "platform/ui/settings.h"
#include "season/season_loader.h"

namespace tavex {

namespace {

const Setting<std::string> kCurrentFormula{"Formula", "Current", "default.fla"};
const Setting<int> kExcludeGoodBad{"Formula", "GoodBad", 0};

constexpr const char* kDefaultFormula = "default.fla";

std::string Lower(const QString& text) {
  return text.toLower().toStdString();
}

}  // namespace

void FormulaEditorWindow::Form_Load() {
  if (loaded_) return;
  loaded_ = true;
  // 1. The number of seasons to load.
  txtYears_->setText(QString::number(GetYearsToLoad(Folder())));
  // 3. The rolling-average list, one item fewer than the weeks in the week box.
  Combo1_->blockSignals(true);
  Combo1_->clear();
  for (const std::string& item :
       RollingAverageItems(static_cast<int>(context_.state().session.Arrays.WeekLabels.size())))
    Combo1_->addItem(QString::fromStdString(item));
  Combo1_->setCurrentIndex(-1);
  Combo1_->blockSignals(false);
  // 4, 5. The remembered formula and the exclusion of the good and bad files.
  const std::string remembered = kCurrentFormula.get();
  SetCheckValue(chkExcludeBestWorst_, kExcludeGoodBad.get());
  // 6. The list, which loads its selected entry.
  RefreshFileList();
  // 7. No power ratings.
  Params()[fpPowerRatings] = 0;
  // 8. The remembered formula when its file exists, else the default one.
  const std::string name =
      FileExists((Folder() / remembered).string()) ? remembered : kDefaultFormula;
  // An entry added to an empty list is current without having been loaded:
  // it is selected all the same, so that its boxes show its zeros.
  const bool listed = Combo2_->count() > 0;
  const int entry = AddEntry(name);
  if (!listed || entry != Combo2_->currentIndex()) SelectFormula(entry);
  // 9. File1 follows the list's position.
  File1ListIndex_ = Combo2_->currentIndex();
  // 10. The captions of the value boxes and of the formula list.
  AddCaptionLabels();
  // A click on any other control waits for a refused box.
  for (QWidget* control : findChildren<QWidget*>())
    if (!TypedBox(control)) control->installEventFilter(this);
}

void FormulaEditorWindow::RefreshFile1() {
  File1_ = ListFormulaFiles(Folder(), false);
}

void FormulaEditorWindow::SelectFormula(int index) {
  Combo2_->setCurrentIndex(index);
  Combo2_Click();
}

void FormulaEditorWindow::RefreshFileList() {
  // 1. The name to select again.
  const std::string remembered = ListedName();
  // 2. File1 from the disk; the list empty.
  RefreshFile1();
  Combo2_->clear();
  // 3. The formula files, without the good and bad ones when they are excluded.
  const bool exclude = CheckValue(chkExcludeBestWorst_) == 1;
  std::vector<std::string> entries;
  for (const std::string& name : File1_) {
    if (exclude && GoodBadKindOf(name) != GoodBadKind::None) continue;
    entries.push_back(name);
  }
  AddFileNameItems(Combo2_, entries);
  // 4. The remembered entry, else the first; selecting it loads it.
  const int position = FormulaListSelection(entries, remembered);
  if (position >= 0) SelectFormula(position);
}

void FormulaEditorWindow::Combo2_Click() {
  FormulaArray& formula = Params();
  // 1. A formula of zeros.
  formula.fill(0);
  // 3. The current formula file, remembered.
  CurrentFormula& current = context_.state().session.Formula;
  current.FormulaFile = ListedName();
  kCurrentFormula.set(current.FormulaFile);
  // 4. Its fields up to the first missing one; a missing file leaves zeros.
  if (IsPlainFileName(current.FormulaFile))
    ReadFormulaFields(Folder() / current.FormulaFile, formula);
  // 5. File1 follows the list's position.
  File1ListIndex_ = Combo2_->currentIndex();
  // 6, 7. The formula into the controls; pending events.
  LoadFormulaControls();
  context_.host().PumpEvents();
  // 8. The active child with this formula; that copies the editor back into
  //    the formula, the selected week with it.
  context_.RefreshActiveChild(true);
  // 9, 10.
  context_.state().StartingUp = false;
  ShowNameOnBand();
}

void FormulaEditorWindow::Combo2_Change() {
  if (Combo2_->findText(Combo2_->currentText(), Qt::MatchExactly) >= 0) ShowNameOnBand();
}

int FormulaEditorWindow::ShownEntry() const {
  const QString text = Combo2_->currentText();
  const int current = Combo2_->currentIndex();
  if (current >= 0 && Combo2_->itemText(current) == text) return current;
  return Combo2_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

std::string FormulaEditorWindow::ListedName() const {
  const int entry = ShownEntry();
  return entry >= 0 ? FileNameAt(Combo2_, entry) : Combo2_->currentText().toStdString();
}

void FormulaEditorWindow::ShowNameOnBand() {
  // The band shows the name by its codes itself.
  const std::string name = ListedName();
  const size_t point = name.find('.');
  if (point == std::string::npos) return;
  context_.ShowFormulaName(name.substr(0, point));
}

void FormulaEditorWindow::cmdSave_Click() {
  // A box refused as the click on Save left it says so itself, once.
  if (refusal_pending_) return;
  Host& host = context_.host();
  const OwnedBoxes owned(host, this);
  // The value boxes, read as they show: a box that holds no number is
  // refused by name before a name is asked, and nothing is written.
  const FormulaEditorControls controls = Controls();
  const ValueBoxesRead boxes = ReadValueBoxes(controls.txtFla, SystemDecimalSeparator());
  if (!boxes.refusal.empty()) {
    RefuseBox(txtFla_[boxes.box], boxes.refusal);
    return;
  }
  // 2, 3. The name, proposed in lower case; nothing on Cancel. A proposal
  //       shown by its codes and taken as it is stands for the name itself,
  //       which the save then refuses by those codes.
  const std::string proposed = Lower(QString::fromStdString(ListedName()));
  const std::string shown = VisibleText(proposed);
  std::string typed = host.InputBox("Please enter a filename", "Filename", shown);
  if (typed.empty()) return;
  if (typed == shown) typed = proposed;
  // 4. ".fla" unless the name ends in it.
  const std::string name = FormulaFileName(typed);
  // 5. The editor's formula, its numbers as the boxes show them.
  FormulaArray& formula = Params();
  formula = FormulaToSave(controls, boxes.weights, formula);
  // 6 - 8. The file; the list gains its name, the current formula stays.
  const FormulaSaved outcome = SaveFormulaFile(Folder(), name, formula);
  if (outcome.bad_name) {
    host.ShowMessage(
        BadFormulaNameText(outcome, "You entered a bad filename, The formula was not saved!"),
        "Bad Filename", MsgIcon::Exclamation);
    return;
  }
  if (!outcome.saved) {
    host.ShowMessage("The formula was not saved!\r\n" + outcome.error, "Not saved",
                     MsgIcon::Exclamation);
    return;
  }
  if (outcome.error.empty())
    host.ShowMessage("File saved", "File saved", MsgIcon::Exclamation);
  else
    host.ShowMessage("File saved, but not yet safe on disk: " + outcome.error, "File saved",
                     MsgIcon::Exclamation);
  AddFormulaName(name);
}

void FormulaEditorWindow::AddFormulaName(const std::string& name) {
  RefreshFile1();
  AddEntry(name);
}

void FormulaEditorWindow::SelectFormulaFile(const std::string& name) {
  RefreshFile1();
  SelectFormula(AddEntry(name));
}

int FormulaEditorWindow::AddEntry(const std::string& name) {
  // File names differ by case here, so entries do too.
  const int found = FindFileName(Combo2_, name);
  if (found >= 0) return found;
  AddFileNameItem(Combo2_, name);
  return Combo2_->count() - 1;
}

void FormulaEditorWindow::cmdDelete_Click() {
  Host& host = context_.host();
  const OwnedBoxes owned(host, this);
  const std::string name = ListedName();
  // 1.
  if (!host.AskYesNo("Are you sure you want to delete " + VisibleText(name) + " ?", "Delete?",
                     MsgIcon::Question))
    return;
  // 2, 3. All good or all bad files.
  const GoodBadKind kind = GoodBadKindOf(name);
  bool all = false;
  if (kind == GoodBadKind::Good)
    all = host.AskYesNo("Would you like to delete all 'good' files?", "Delete all Good?",
                        MsgIcon::Question);
  else if (kind == GoodBadKind::Bad)
    all = host.AskYesNo("Would you like to delete all 'bad' files?", "Delete all Bad?",
                        MsgIcon::Question);
  if (all) {
    DeleteGoodBadFiles(Folder(), kind);
  } else {
    // 4. The one file, when it is a file of the program folder.
    const std::filesystem::path path = Folder() / name;
    std::error_code ec;
    if (IsPlainFileName(name) && FileExists(path.string()))
      std::filesystem::remove(path, ec);
    else
      host.ShowMessage(Folder().string() + "/" + VisibleText(name) + "not found.", "No file found",
                       MsgIcon::Critical);
  }
  // 5.
  RefreshFileList();
}

void FormulaEditorWindow::chkExcludeBestWorst_MouseUp() {
  if (chkExcludeBestWorst_->checkState() != Qt::PartiallyChecked)
    chkExcludeBestWorst_->setTristate(false);
  kExcludeGoodBad.set(CheckValue(chkExcludeBestWorst_));
  RefreshFileList();
}

}  // namespace tavex
