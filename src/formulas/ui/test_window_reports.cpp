// The Test Formula window's reports: the all-formula report, the printed
// test result and the test templates.
#include <memory>

#include "components/common_dialog.h"
#include "components/ui/mouse_pointer.h"
#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "components/ui/printer_lines.h"
#include "components/ui/prog_bar.h"
#include "formulas/test_result_print.h"
#include "formulas/test_template.h"
#include "formulas/ui/test_window.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/typed_text.h"
#include "shell/ui/rich_edit_window.h"

namespace tavex {

namespace {

constexpr const char* kTemplateFilter = "Formula Templates|*.ftp";
constexpr const char* kDefaultTemplate = "Default.ftp";

// A step of the printed result, as the error box names it.
enum PrintStep { kChoosePrinter = 1, kLayOutPage = 2, kEndDocument = 11, kTakeLowRanges = 12 };

}  // namespace

// ---------------------------------------------------------------- all formulas

void TestWindow::cmdAllForm_Click() {
  if (running_) return;
  // Not while a box of the formula editor holds no number.
  if (!context_.TakeEditorFormula()) return;
  const WhileLoaded<TestWindow> self(this);
  const std::shared_ptr<TestEngine> engine = engine_;
  Host& host = context_.host();
  FormulaEditorValues* editor = context_.formulaEditor();
  // 1, 2. The controls rest; the wait cursor until the report is shown.
  DisableControls();
  running_ = true;
  auto mouse = std::make_unique<CMouse>();
  mouse->SetPointer(kPointerHourglass);
  // 3 - 6. The report over the editor's formula files and this window's weeks.
  AllFormulaSettings settings;
  settings.totals = cmdOU_->isChecked();
  settings.other_factors = cmdOtherFac_->isChecked();
  settings.season_to_date = editor ? editor->Controls().STD : 0;
  settings.start_week = CboStartWeek_->currentIndex();
  settings.end_week = CboEndWeek_->currentIndex();
  settings.week_text = context_.selectedWeekLabel();
  settings.today = context_.today();
  settings.decimal_separator = separator_;
  const std::vector<std::string> files =
      editor ? editor->FormulaFiles() : std::vector<std::string>{};
  AllFormulaReport& report = engine->report;
  report.Bar = [self](const std::string& caption, int value, bool visible) {
    if (!self) return;
    self->Stat1_->SetCaption(caption);
    self->Stat1_->SetValue(value);
    self->Stat1_->setVisible(visible);
    self->Stat1_->raise();
  };
  report.PumpEvents = [self] {
    if (self) self->PumpEvents(true);
  };
  report.RestoreFormula = [self] {
    if (self) self->context_.GetFormulaSettings();
  };
  AllFormulaMode_ = true;
  AllFormulaReport::Outcome outcome;
  {
    const SeasonsHeld held(context_, title().toStdString());
    outcome = report.Run(Folder(), files, settings, host);
  }
  if (!self) return;
  AllFormulaMode_ = false;
  running_ = false;
  // Nothing is in progress any more, whatever the count of files left on the bar.
  Stat1_->hide();
  // 7. The report in the viewer, in front of the editor; then the controls.
  context_.HideFormulaEditor();
  mouse.reset();
  if (outcome.error.empty())
    ShowDocumentViewer(context_, outcome.path.string());
  else
    host.ShowMessage(outcome.error, "", MsgIcon::Exclamation);
  if (!self) return;
  EnableControls();
  RefreshAfterRun();
}

// ---------------------------------------------------------------- print

void TestWindow::Print_Click() {
  CMouse mouse;
  mouse.SetPointer(kPointerHourglass);
  // What the page shows: the season, weeks and ranges the shown results
  // tested, whatever the boxes show since; before a test, what the window
  // would test.
  TestResultPage page;
  if (tested_) {
    page = *tested_;
  } else {
    page.year = context_.state().session.Arrays.CurrentYear;
    page.start_week = CboStartWeek_->currentText().toStdString();
    page.end_week = CboEndWeek_->currentText().toStdString();
    for (int row = 1; row <= 9; ++row) {
      page.low[row] = Text1_[row]->text().toStdString();
      page.high[row] = Text2_[row]->text().toStdString();
    }
  }
  page.no_result = no_result_;
  for (size_t i = 0; i < page.best.size(); ++i) {
    page.best[i] = best_[i]->text().toStdString();
    page.worst[i] = worst_[i]->text().toStdString();
  }
  page.breakdown = vbaRE_->toPlainText().toStdString();

  // Every step's error goes to one box: OK tries the step again, Cancel ends.
  Printer& printer = Printer::Current();
  int step = kChoosePrinter;
  for (;;) {
    try {
      if (step == kChoosePrinter) {
        clsPrintDialog dialog;
        dialog.SetCancelError(true);
        dialog.ShowPrinter(context_.ownerWindow());
        step = kLayOutPage;
      }
      if (step == kLayOutPage) {
        PrinterLines pen(printer);
        PrintTestResultPage(pen, page, separator_);
        step = kEndDocument;
      }
      if (step == kEndDocument) {
        printer.EndDoc();
        step = kTakeLowRanges;
      }
      // The test's formula takes the low ends; the current formula stays as
      // it was, whatever window computes next.
      if (!ApplyLowRanges(Controls(), separator_, TestFormula().FormulaParams).empty())
        throw TypeMismatchError();
      return;
    } catch (const RunTimeError& error) {
      // A page that failed is thrown away: a retry lays it out afresh.
      if (step == kLayOutPage || step == kEndDocument) {
        printer.KillDoc();
        step = kLayOutPage;
      }
      const std::string text = "An error " + rt::Str(error.number()) + " - " + error.description() +
                               " has occered at line " + rt::Str(step);
      if (!context_.host().AskOkCancel(text, "Tavex Error", MsgIcon::None)) return;
    }
  }
}

// ---------------------------------------------------------------- templates

namespace {

// The lists a template's positions refer to.
TemplateLists ListsOf(const QComboBox& weeks, const QComboBox& teams, const SeasonArrays& arrays) {
  TemplateLists lists;
  lists.week_count = weeks.count();
  lists.newest_first_week = arrays.YearFirstWeek.empty() ? 0 : arrays.YearFirstWeek[0];
  for (int i = 0; i < teams.count(); ++i)
    lists.teams.push_back(teams.itemText(i).toStdString());
  return lists;
}

// A template dialog over the program folder.
void SetUpDialog(cCommonDialog& dialog, const std::filesystem::path& folder, QWidget* owner,
                 const char* title) {
  dialog.SetFilename(kDefaultTemplate);
  dialog.SetFilter(kTemplateFilter);
  dialog.SetCancelError(true);
  dialog.SetDialogTitle(title);
  dialog.SetInitDir(folder.string());
  dialog.SetHwnd(owner);
}

// The file a dialog chose: a name without a folder lies in the program folder.
std::filesystem::path ChosenPath(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path chosen(name);
  return chosen.is_absolute() ? chosen : folder / chosen;
}

}  // namespace

void TestWindow::mnuSTT_Click() {
  Host& host = context_.host();
  const TestControls controls = Controls();
  const TemplateLists lists = ListsOf(*CboStartWeek_, *Combo1_, context_.state().session.Arrays);
  // 2. The line first: a box it cannot keep is named before a file is chosen.
  std::string error;
  TemplateLine(controls, lists, separator_, error);
  if (!error.empty()) {
    host.ShowMessage(error, "Save Formula Template", MsgIcon::Exclamation);
    return;
  }
  // 1, 3. The dialog; Cancel ends the command silently.
  cCommonDialog dialog;
  SetUpDialog(dialog, Folder(), context_.ownerWindow(), "Save Formula Template");
  try {
    dialog.ShowSave();
  } catch (const RunTimeError& failure) {
    if (failure.number() != kErrDialogCancelled)
      host.ShowMessage("The dialog failed: error " + std::to_string(failure.number()),
                       "Save Formula Template", MsgIcon::Exclamation);
    return;
  }
  // 4, 5. The name with its extension; an existing file is replaced only when asked.
  const std::filesystem::path path = ChosenPath(Folder(), TemplateFileName(dialog.Filename()));
  if (std::filesystem::exists(path) &&
      !host.AskYesNo(
          VisibleText(path.filename().string()) + " already exists.\r\nDo you want to replace it?",
          "Save Formula Template", MsgIcon::Exclamation))
    return;
  error = WriteTemplateFile(path, controls, lists, separator_);
  if (!error.empty()) host.ShowMessage(error, "Save Formula Template", MsgIcon::Exclamation);
}

void TestWindow::mnuLTT_Click() {
  Host& host = context_.host();
  // 1. The dialog; Cancel ends the command silently.
  cCommonDialog dialog;
  SetUpDialog(dialog, Folder(), context_.ownerWindow(), "Select Formula Template");
  try {
    dialog.ShowOpen();
  } catch (const RunTimeError& failure) {
    if (failure.number() != kErrDialogCancelled)
      host.ShowMessage("The dialog failed: error " + std::to_string(failure.number()),
                       "Select Formula Template", MsgIcon::Exclamation);
    return;
  }
  // 2. The whole line is checked before any control changes.
  TestControls controls = Controls();
  const TemplateLists lists = ListsOf(*CboStartWeek_, *Combo1_, context_.state().session.Arrays);
  const std::string error =
      ReadTemplateFile(ChosenPath(Folder(), dialog.Filename()), lists, separator_, controls);
  if (!error.empty()) {
    host.ShowMessage(error, "Select Formula Template", MsgIcon::Exclamation);
    return;
  }
  // 3 - 6. The controls in field order, each with its own change handling.
  ApplyControls(controls);
}

}  // namespace tavex
