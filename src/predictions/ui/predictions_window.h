#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <memory>

#include "components/ui/grid.h"
#include "components/ui/prog_bar.h"
#include "components/ui/resizer.h"
#include "predictions/predictions.h"
#include "predictions/report_common.h"
#include "predictions/ui/consensus_frame.h"
#include "shell/ui/child_window.h"
#include "shell/ui/grid_outputs.h"

namespace tavex {

class KvGet;

// The Predictions window `PREDICT`: the selected week's games with their
// predicted scores, picks and results in the grid `Grid`, over a strip of
// buttons and option boxes ("Smart Predict", "Pool Picks", "Other Factors",
// "Over / Under", "Consensus", "Web Info."), the smart predictions' progress
// bar and the consensus set-up frame. The computing is the core's
// Predictions; the window gives it the formula editor's boxes and shows its
// rows.
class PredictionsWindow : public ChildWindow, private PredictionsHost {
  Q_OBJECT

 public:
  static constexpr ChildWindowTraits kTraits{"PREDICT", "Predictions", false, true, 2};

  explicit PredictionsWindow(ChildContext& context);
  ~PredictionsWindow() override;

  // The shell's refresh: presses the hidden Predict button `cmdpred`; during
  // a run, once the run has ended.
  void refresh() override;
  // A change of year ends a running prediction, smart run or report first.
  void SeasonChanging() override;
  // So does a switch to another window, which then finds the editor's formula
  // current, not the one the run had in hand.
  void SwitchingAway() override;
  // Whether a run of the window's engine is in progress: a prediction, smart
  // predictions or a report. One runs at a time: meanwhile the buttons that
  // start one (Predict, Smart Predict, the three option boxes, Consensus)
  // are disabled, and a call that would start one does nothing.
  bool Running() const { return running_; }
  QList<QMenu*> menus() override { return {mnuFile_, Consen_, sPred_, Help_}; }
  QWidget* themePictureTarget() override { return Grid_; }

  // ---- handlers ----
  // Predict: clears the grid, then a run.
  void cmdpred_Click();
  // A prediction run of the selected week, shown in the grid; its error, if
  // any, in a message box. The grid draws once, after the run. False when
  // the window went meanwhile.
  bool RunPredictions();
  void VSElastic2_Click();
  void otherfac_Click();
  void oubut_Click();
  void Grid_HeaderClick(int32_t column);
  void HTML_Click();
  void pHTML_Click();
  void Print_Click();
  void exit_Click();
  void Help_Click();
  void sFomulas_Click();
  void SUConsensus_Click();
  void CmdClose_Click();
  // A drop from the other list: File2's files copied into the consensus
  // folder of the mode, File1's deleted from it.
  void File1_DragDrop(const QString& source, const std::vector<std::string>& names);
  void File2_DragDrop(const QString& source, const std::vector<std::string>& names);
  // The Consensus button: the report menu below it, then the chosen report.
  void CmdConsensus_Click();
  // Runs report `position` of the report menu (1 to 5); others do nothing.
  void RunReport(int position);
  void cmdSmartPred_Click();
  // "Web Info.": fetches the published predictions into "tavex.rtf"; the
  // download control's events finish it.
  void CmdWeb_Click();
  void KvGet_DocReceived();
  void KvGet_Error(const QString& description);

  // ---- the reports of the report menu ----
  void ConsensusHTML();
  void PrintConsensus();
  void AllConsensusHTML();
  void RangeReportHTML();
  void PrintRangeReport();

  // ---- controls ----
  Grid* grid() const { return Grid_; }
  ProgBar* progBar() const { return ProgBar_; }
  QPushButton* cmdpred() const { return cmdpred_; }
  QPushButton* oubut() const { return oubut_; }
  QPushButton* otherfac() const { return otherfac_; }
  QPushButton* VSElastic2() const { return VSElastic2_; }
  QPushButton* cmdSmartPred() const { return cmdSmartPred_; }
  QPushButton* CmdConsensus() const { return CmdConsensus_; }
  QPushButton* CmdWeb() const { return CmdWeb_; }
  ConsensusFrame* fraFileBox() const { return fraFileBox_; }
  FormulaFileList* File1() const { return fraFileBox_->File1(); }
  FormulaFileList* File2() const { return fraFileBox_->File2(); }
  QMenu* mnuFile() const { return mnuFile_; }
  QMenu* mnuConsensus() const { return Consen_; }
  QMenu* mnuSmartPredict() const { return sPred_; }
  QMenu* mnuHelp() const { return Help_; }
  QAction* mnuPrint() const { return Print_; }
  QAction* mnuHTMLPrint() const { return pHTML_; }
  QAction* mnuExport() const { return HTML_; }
  QAction* mnuExit() const { return exit_; }
  QAction* mnuSetUpConsensus() const { return SUConsensus_; }
  QAction* mnuSaveFormulas() const { return sFomulas_; }
  // The report menu the Consensus button shows.
  QMenu* reportMenu() const { return cPop_; }
  // The computing behind the window.
  Predictions& predictions() { return p_; }

 protected:
  void Form_Activate() override;
  void Form_Unload() override;
  void ThemeApplied() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // ---- PredictionsHost ----
  EditorBoxes Editor() override;
  void GetFormulaSettings() override;
  void PumpEvents() override;
  void ShowProgress(bool visible) override;
  void SetProgress(int value, const std::string& caption) override;

  void Form_Load();
  void BuildControls();
  void BuildMenus();
  void BuildReportMenu();
  void CentreGrid();
  // Shows the core's rows in the grid.
  void ShowRows();
  // The formula editor's formula name ("default.fla"), as titles show it:
  // a character that does not show by its code.
  std::string FormulaName();
  // Points File1 at the consensus folder of the mode, File2 at the program folder.
  void PointFileLists();
  // The formula files File1 lists, as the reports walk them.
  FormulaList ConsensusList() const;
  // The reports' date and picture from the program's clock and theme.
  void PrepareReport();
  // Opens a written report, or shows why it was not written.
  void OpenReport(const ReportResult& result, int show);
  // The printer dialog; false when the user cancelled it.
  bool AskPrinter();
  // Prints a report's lines and ends the document.
  void PrintLines(const PrintDocument& document);
  void ShowError(const std::string& error);
  // Runs the core with the wait cursor and the grid's redraw off, shows its
  // rows, then its error. False when the window went while the run let
  // events run (the run ended after its formula in hand), or when another
  // run was in progress (nothing ran).
  bool Run(const std::function<std::string()>& run);
  // Runs `work` on the window's engine as its one run: the run buttons rest
  // meanwhile. False when another run was in progress (nothing ran) or when
  // the window went while the work let events run (the unload's stop ended
  // it; the core it ran on outlives the window).
  bool RunAlone(const std::function<void()>& work);
  // A report's walk as the window's one run, with the reports' date and
  // picture; `walk` returns whether it ran whole. `then` (opening or
  // printing the report) follows only a whole walk of a window still there.
  void Report(const std::function<bool()>& walk, const std::function<void()>& then);
  // A report shown as a page: written by `write` as the window's one run,
  // then (after `before`, when given) opened with `show`.
  void ViewReport(const std::function<ReportResult()>& write, int show,
                  const std::function<void()>& before = {});
  // The buttons that start a run, disabled while one is in progress.
  void EnableRunButtons(bool enabled);
  // The refresh a run held back: the rows of the week and year now selected.
  void RefreshHeldBack();

  // The computing behind the window with a host that outlives it: a window
  // unloaded while a run lets events run goes, the run ends on these.
  struct Core;
  std::shared_ptr<Core> core_;
  Predictions& p_;
  bool running_ = false;
  // A refresh that came during a run, done once the run has ended.
  bool refresh_pending_ = false;
  GridOutputs outputs_;
  cResizer* Resize_ = nullptr;
  Grid* Grid_;
  ProgBar* ProgBar_;
  QPushButton* cmdpred_;
  QPushButton* oubut_;
  QPushButton* otherfac_;
  QPushButton* VSElastic2_;
  QPushButton* cmdSmartPred_;
  QPushButton* CmdConsensus_;
  QPushButton* CmdWeb_;
  KvGet* KvGet_;
  QString web_address_;  // where "Web Info." fetches from
  ConsensusFrame* fraFileBox_;
  QMenu* mnuFile_;
  QAction* Print_;
  QAction* pHTML_;
  QAction* HTML_;
  QAction* exit_;
  QMenu* Consen_;
  QAction* SUConsensus_;
  QMenu* sPred_;
  QAction* sFomulas_;
  QMenu* Help_;
  QMenu* cPop_ = nullptr;
};

}  // namespace tavex
