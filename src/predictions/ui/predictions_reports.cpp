// The Predictions window's report menu: the consensus, all-consensus and
// range reports over the formula files of the consensus list, opened as
// pages or printed.
#include <QCursor>
#include <QPointer>

#include "components/ui/mouse_pointer.h"
#include "components/ui/print_dialog.h"
#include "components/ui/printer_lines.h"
#include "platform/files.h"
#include "platform/run_time_error.h"
#include "platform/ui/open_document.h"
#include "predictions/all_consensus_report.h"
#include "predictions/consensus_report.h"
#include "predictions/range_report.h"
#include "predictions/ui/predictions_window.h"
#include "predictions/ui/report_printer.h"

namespace tavex {

namespace {

constexpr int kShowDefault = -1;

// The wait cursor of a report.
class Waiting {
 public:
  Waiting() { mouse_.SetPointer(kPointerHourglass); }

 private:
  CMouse mouse_;
};

}  // namespace

void PredictionsWindow::CmdConsensus_Click() {
  if (running_) return;
  // Form_Activate builds the menu only after a run that succeeded, so the button may come first.
  if (!cPop_) BuildReportMenu();
  // Below the button, centred on it.
  const QPoint at(CmdConsensus_->x() + CmdConsensus_->width() / 2,
                  CmdConsensus_->y() + CmdConsensus_->height());
  // exec() returns null when the menu is dismissed. Events run while it is open, so RunReport
  // tests running_ again.
  QAction* chosen = cPop_->exec(mapToGlobal(at));
  // The position is the action's index plus one: "Print Consensus" at index 1 gives 2. The cases
  // of RunReport must therefore keep the order of BuildReportMenu.
  if (chosen) RunReport(static_cast<int>(cPop_->actions().indexOf(chosen)) + 1);
}

void PredictionsWindow::RunReport(int position) {
  if (running_) return;
  switch (position) {
    case 1:
      ConsensusHTML();
      break;
    case 2:
      PrintConsensus();
      break;
    case 3:
      AllConsensusHTML();
      break;
    case 4:
      RangeReportHTML();
      break;
    case 5:
      PrintRangeReport();
      break;
    default:
      break;
  }
}

FormulaList PredictionsWindow::ConsensusList() const {
  return {File1()->Folder(), File1()->Entries()};
}

void PredictionsWindow::PrepareReport() {
  // The selected week and the editor's formula as they stand.
  context().GetFormulaSettings();
  p_.ThemePictureFile = context().state().theme.ThemePictureFile;
  const rt::CivilDate today = context().today();
  // The date is captured by value, so a report that runs past midnight keeps one date. std::tm
  // counts years from 1900 and months from 0: 5 March 2024 is stored as 124, 2, 5.
  p_.Clock = [today] {
    std::tm t{};
    t.tm_year = today.year - 1900;
    t.tm_mon = today.month - 1;
    t.tm_mday = today.day;
    return t;
  };
}

// The walk runs under RunAlone with the buttons disabled; `then` follows once running_ is false
// again. A stopped walk skips `then` but still lets a held-back refresh through.
void PredictionsWindow::Report(const std::function<bool()>& walk,
                               const std::function<void()>& then) {
  const WhileLoaded<PredictionsWindow> self(this);
  bool whole = false;
  const bool ran = RunAlone([&] {
    PrepareReport();
    whole = walk();
  });
  if (!ran) return;
  if (whole) then();
  // The refresh starts a new run, so it comes after the report is opened or printed. `then` can
  // show messages, hence the second test that the window is still there.
  if (self) RefreshHeldBack();
}

void PredictionsWindow::OpenReport(const ReportResult& result, int show) {
  if (!result.Error.empty()) {
    ShowError(result.Error);
    return;
  }
  context().HideFormulaEditor();
  // The quotes keep a path with spaces in one piece.
  OpenDocument('"' + result.File.string() + '"', show, context().host());
}

bool PredictionsWindow::AskPrinter() {
  clsPrintDialog dialog;
  // Makes a cancelled dialog arrive as kErrCancel, which ends in false without a message; other
  // errors are shown first.
  dialog.SetCancelError(true);
  try {
    dialog.ShowPrinter(context().ownerWindow());
  } catch (const RunTimeError& e) {
    if (e.number() != kErrCancel) ShowError(e.description());
    return false;
  }
  return true;
}

void PredictionsWindow::PrintLines(const PrintDocument& document) {
  Printer& printer = Printer::Current();
  try {
    PrintReportLines(printer, document);
    printer.EndDoc();
  } catch (const RunTimeError& e) {
    // Drops the unfinished document, whether a line or EndDoc failed.
    printer.KillDoc();
    if (e.number() != kErrCancel) ShowError(e.description());
  }
}

void PredictionsWindow::ViewReport(const std::function<ReportResult()>& write, int show,
                                   const std::function<void()>& before) {
  Waiting wait;
  // Both lambdas hold this by reference, which works because Report calls them before it returns.
  ReportResult result;
  Report(
      [&] {
        result = write();
        // A result with an Error that was not stopped still counts as whole, so OpenReport gets to
        // show its message.
        return !result.Stopped;
      },
      [&] {
        if (before) before();
        OpenReport(result, show);
      });
}

void PredictionsWindow::ConsensusHTML() {
  // The tavex:: prefix is needed: the member of the same name would otherwise hide the free
  // function.
  ViewReport([this] { return tavex::ConsensusHTML(p_, ConsensusList()); }, kShowNormalNoActivate);
}

void PredictionsWindow::PrintConsensus() {
  Waiting wait;
  // Tested before the dialog so that none opens during a run; RunAlone tests again afterwards.
  if (running_ || !AskPrinter()) return;
  PrintDocument document;
  Report(
      [&] {
        Printer& printer = Printer::Current();
        const int lines = ReportLinesPerPage(printer, 10);
        PrinterLines measure(printer);
        document = tavex::PrintConsensus(p_, ConsensusList(), measure, lines);
        return !document.Stopped;
      },
      [&] { PrintLines(document); });
}

void PredictionsWindow::AllConsensusHTML() {
  ViewReport([this] { return tavex::AllConsensusHTML(p_, ConsensusList()); }, kShowDefault);
}

void PredictionsWindow::RangeReportHTML() {
  const auto write = [this] {
    FormulaList list = RangeFormulaList(p_);
    return tavex::RangeReportHTML(p_, list);
  };
  // The list shows the folder the report walked.
  ViewReport(write, kShowDefault, [this] { PointFileLists(); });
}

void PredictionsWindow::PrintRangeReport() {
  Waiting wait;
  if (running_ || !AskPrinter()) return;
  PrintDocument document;
  Report(
      [&] {
        // The list is made inside the walk, after PrepareReport has brought the formula settings
        // up to date.
        FormulaList list = RangeFormulaList(p_);
        const int lines = ReportLinesPerPage(Printer::Current(), 10);
        document = tavex::PrintRangeReport(p_, list, lines);
        return !document.Stopped;
      },
      [&] {
        // The lists are pointed first, so they are right even when printing fails.
        PointFileLists();
        PrintLines(document);
      });
}

}  // namespace tavex
