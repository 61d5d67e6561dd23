#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/kv_predict.h"
#include "formulas/all_formula_report.h"
#include "formulas/test_controls.h"
#include "formulas/test_result_print.h"
#include "formulas/test_results.h"
#include "formulas/ui/breakdown_page.h"
#include "formulas/ui/tab_strip.h"
#include "shell/ui/child_window.h"

namespace tavex {

class ProgBar;
class cResizer;

// The Test Formula window `frmTest`: back-tests the current formula over a
// range of loaded weeks and searches ranges of its weights for the best and
// worst formulas with the window's own engine. The left column holds the
// week range and the nine ranges with the rolling average; four pages hold
// the options, the save criteria, the best and worst formulas and the best
// formula's weekly breakdown. Start runs one engine call; Stop asks the
// engine to end after its current formula.
class TestWindow : public ChildWindow {
  Q_OBJECT

 public:
  static constexpr ChildWindowTraits kTraits{"frmTest", "Test Formula", false, true, 3};

  explicit TestWindow(ChildContext& context);
  ~TestWindow() override;

  void refresh() override;
  QList<QMenu*> menus() override { return {file_, help_}; }
  // The theme's picture lies under the breakdown page.
  QWidget* themePictureTarget() override { return vbaRE_; }

  // ---- the test run ----
  void cmdStart_Click();
  void m_Timer_ThatTime();
  void cmdStop_Click();
  // A change of year ends a running test or report first, as Stop does.
  void SeasonChanging() override;
  void EnableControls();
  void DisableControls();
  // The engine's events.
  void KvPredict1_Progress(const FormulaRecord& ArrBest, const FormulaRecord& ArrWorst,
                           const std::string& PercentDone, const std::string& sBreakDown);
  void KvPredict1_Done();
  // Shows what the progress events brought since the screen last showed them.
  void FlushProgress();
  // How often a running test repaints and lets the event queue run, at most.
  void SetRepaintInterval(int milliseconds) { repaint_ms_ = milliseconds; }

  // ---- results ----
  void cmdBest_Click();
  void cmdWorst_Click();
  void vbaRE_SaveBreakdown();
  void vbaRE_LinkClick(int message, int first, int last, const QString& target);

  // ---- boxes, pages and switches ----
  void Text1_LostFocus(int index);
  void Text2_LostFocus(int index);
  void Tab1_TabClick(int tab);
  void cmdOU_Click();
  void chkLimitWeek_Click();
  void chkSingle_Click();

  // ---- refresh, log and housekeeping ----
  void Command1_Click();
  void cmdLog_Click();
  void Form_Resize();
  void Help_Click();
  void exit_Click();

  // ---- reports, print and templates ----
  void cmdAllForm_Click();
  void Print_Click();
  void mnuSTT_Click();
  void mnuLTT_Click();

  // The controls' values, and setting them in the order of a template's
  // fields, each control's own change handling running.
  TestControls Controls() const;
  void ApplyControls(const TestControls& controls);

  // ---- controls ----
  QPushButton* cmdStart() const { return cmdStart_; }
  QPushButton* cmdStop() const { return cmdStop_; }
  QPushButton* cmdOtherFac() const { return cmdOtherFac_; }
  QPushButton* cmdOU() const { return cmdOU_; }
  QPushButton* cmdAllForm() const { return cmdAllForm_; }
  QPushButton* Command1() const { return Command1_; }
  QComboBox* CboStartWeek() const { return CboStartWeek_; }
  QComboBox* CboEndWeek() const { return CboEndWeek_; }
  QLineEdit* txtrola(int index) const { return txtrola_[index]; }
  QLineEdit* Text1(int row) const { return Text1_[row]; }
  QLineEdit* Text2(int row) const { return Text2_[row]; }
  QLineEdit* txtBest(int index) const { return txtBest_[index]; }
  QRadioButton* SortByW() const { return SortByW_; }
  QRadioButton* sortbyu() const { return sortbyu_; }
  ProgBar* Stat1() const { return Stat1_; }
  TabStrip* Tab1() const { return Tab1_; }
  QWidget* picTab(int index) const { return picTab_[index]; }
  BreakdownPage* vbaRE() const { return vbaRE_; }
  QCheckBox* chkUsePowerRatings() const { return chkUsePowerRatings_; }
  QCheckBox* chkDonTUseLine() const { return chkDonTUseLine_; }
  QCheckBox* chkSeparateHomeAway() const { return chkSeparateHomeAway_; }
  QCheckBox* chkDiscardHighLow() const { return chkDiscardHighLow_; }
  QCheckBox* chkHome() const { return chkHome_; }
  QCheckBox* chkAway() const { return chkAway_; }
  QCheckBox* chkFav() const { return chkFav_; }
  QCheckBox* chkDog() const { return chkDog_; }
  QCheckBox* chkLimitWeek() const { return chkLimitWeek_; }
  QGroupBox* fraLimitWeeks() const { return fraLimitWeeks_; }
  QComboBox* cboLimitStart() const { return cboLimitStart_; }
  QComboBox* cboLimitEnd() const { return cboLimitEnd_; }
  QCheckBox* chkSingle() const { return chkSingle_; }
  QGroupBox* fraSingleGame() const { return fraSingleGame_; }
  QComboBox* Combo1() const { return Combo1_; }
  QComboBox* Combo2() const { return Combo2_; }
  QCheckBox* chkFast() const { return chkFast_; }
  QCheckBox* chkLinear() const { return chkLinear_; }
  QCheckBox* ChkSaveFormulas() const { return ChkSaveFormulas_; }
  QLineEdit* txtUnitLower() const { return txtUnitLower_; }
  QLineEdit* txtUnitUpper() const { return txtUnitUpper_; }
  QLineEdit* txtPercentLower() const { return txtPercentLower_; }
  QLineEdit* txtPercentUpper() const { return txtPercentUpper_; }
  QLineEdit* txtMin() const { return txtMin_; }
  QPushButton* cmdLog() const { return cmdLog_; }
  QLineEdit* best(int index) const { return best_[index]; }
  QLineEdit* worst(int index) const { return worst_[index]; }
  QPushButton* cmdBest() const { return cmdBest_; }
  QPushButton* cmdWorst() const { return cmdWorst_; }
  QAction* mnuLTT() const { return mnuLTT_; }
  QAction* mnuSTT() const { return mnuSTT_; }
  QAction* Print() const { return Print_; }
  QAction* exit() const { return exit_; }
  QAction* Help() const { return Help_; }
  QTimer* m_Timer() const { return m_Timer_; }

  // The window's engine, the formula its tests run with (the low ends, the
  // options, the criteria and the stop request of a test) and the "to" formula.
  KvPredict& KvPredict1() { return engine_->KvPredict1; }
  CurrentFormula& TestFormula() const { return engine_->formula; }
  FormulaArray& m_UpperRange() { return engine_->m_UpperRange; }
  // Whether a test or the all-formula report is running.
  bool Running() const { return running_; }
  // Whether the all-formula report is running a file's formula.
  bool AllFormulaMode() const { return AllFormulaMode_; }

 protected:
  void Form_Unload() override;
  void ThemeApplied() override;

 private:
  // What a running test needs beyond the window, kept alive by the run: a
  // window closed while the engine runs goes, its engine stays until the
  // engine's call returns.
  struct TestEngine {
    TestEngine(const SeasonArrays& arrays, const CurrentFormula& current)
        : formula(current),
          KvPredict1(arrays, formula),
          report(KvPredict1, formula, m_UpperRange) {}
    // The test's own formula, criteria and stop request: the windows that
    // compute meanwhile or afterwards read the current formula, never this.
    CurrentFormula formula;
    KvPredict KvPredict1;
    FormulaArray m_UpperRange{};
    AllFormulaReport report;
  };

  // What the progress events brought, shown at most every ~20 ms.
  struct PendingProgress {
    FormulaRecord best{}, worst{};
    std::string percent;
    std::string breakdown;
    bool breakdown_new = false;
    bool stop_requested = false;
    bool power_ratings = false;
    bool waiting = false;
  };

  // Asks a running test or report to end.
  void RequestStop();
  // Once a run has ended: the refresh that a change of year asked for meanwhile.
  void RefreshAfterRun();
  // Once a run has ended: when no event showed a formula it ranked, its
  // formulas as the engine ended with them, or that it ranked none.
  void ShowRunWithoutShownResult();
  void BuildControls();
  void BuildOptionsPage();
  void BuildSavePage();
  void BuildResultsPage();
  void BuildMenus();
  // Puts each frame's switch over the blanks that start the frame's caption.
  void PlaceFrameSwitches();
  void ConnectHandlers();
  void ConnectBoxes();
  void AddCaptionLabels();
  void Form_Load();
  void ReadPreferences();
  void FillWeekBoxes();
  void FillTeamBoxes();
  void SetSituationBoxes(const std::array<int, 4>& values);
  void SetRangeTexts(const TestControls& controls);
  // The best and worst boxes and the summary (by default theirs).
  void ShowResults(const ResultBoxes& best, const ResultBoxes& worst,
                   std::optional<std::array<std::string, 3>> summary = std::nullopt);
  // A box's text when it changes: writing the same text again costs nothing.
  static void ShowText(QLineEdit* box, const std::string& text);
  // Lets the event queue run, at most every ~20 ms unless forced.
  void PumpEvents(bool force);
  // The option boxes: ClearBest, and a ticked box clears its partner.
  void Pair_Click(QCheckBox* box, QCheckBox* partner);
  void SavePreference(const char* key, QCheckBox* box);
  // Save Best and Save Worst.
  void SaveShownFormula(const std::array<QLineEdit*, 13>& boxes, const char* which,
                        const char* saved_message);
  // The selected week of the main window, from 0; -1 for none.
  int SelectedWeekPosition() const;
  CurrentFormula& Formula() const;
  std::filesystem::path Folder() const;

  ChildContext& context_;
  char separator_;
  std::shared_ptr<TestEngine> engine_;
  bool running_ = false;
  bool done_ = false;
  bool AllFormulaMode_ = false;
  PendingProgress pending_;
  // What the shown results tested, for the printed page: the season then
  // loaded, the week lists' texts and the ranges.
  std::optional<TestResultPage> tested_;
  // Whether an event of the running or last test showed a formula it ranked.
  bool shown_ranked_ = false;
  // What the printed page says when the last test ranked no formula.
  std::string no_result_;
  // While the editor lists the files a test saved, or loads the formula
  // Save Best saved: its refresh of this window is no change of the user's,
  // and the typed ranges stay.
  bool listing_files_ = false;
  QElapsedTimer since_paint_;
  QElapsedTimer since_pump_;
  // About as often as a screen shows a new picture.
  int repaint_ms_ = 20;
  int16_t LoadedYearIndex = 0;
  std::string SaveFormulaName;
  bool loading_ = true;

  QPushButton* cmdStart_;
  QPushButton* cmdStop_;
  QPushButton* cmdOtherFac_;
  QPushButton* cmdOU_;
  QPushButton* cmdAllForm_;
  QPushButton* Command1_;
  QComboBox* CboStartWeek_;
  QComboBox* CboEndWeek_;
  std::array<QLineEdit*, 2> txtrola_{};
  std::array<QLineEdit*, 10> Text1_{};  // rows 1 to 9
  std::array<QLineEdit*, 10> Text2_{};
  std::array<QLineEdit*, 3> txtBest_{};
  QRadioButton* SortByW_;
  QRadioButton* sortbyu_;
  ProgBar* Stat1_;
  TabStrip* Tab1_;
  std::array<QWidget*, 3> picTab_{};
  BreakdownPage* vbaRE_;
  QGroupBox* fraFormulaOptions_;
  QCheckBox* chkUsePowerRatings_;
  QCheckBox* chkDonTUseLine_;
  QCheckBox* chkSeparateHomeAway_;
  QCheckBox* chkDiscardHighLow_;
  QGroupBox* fraSituationOptions_;
  QCheckBox* chkHome_;
  QCheckBox* chkAway_;
  QCheckBox* chkFav_;
  QCheckBox* chkDog_;
  QCheckBox* chkLimitWeek_;
  QGroupBox* fraLimitWeeks_;
  QComboBox* cboLimitStart_;
  QComboBox* cboLimitEnd_;
  QCheckBox* chkSingle_;
  QGroupBox* fraSingleGame_;
  QComboBox* Combo1_;
  QComboBox* Combo2_;
  QGroupBox* fraSpeedOptions_;
  QCheckBox* chkFast_;
  QCheckBox* chkLinear_;
  QCheckBox* ChkSaveFormulas_;
  QLineEdit* txtUnitLower_;
  QLineEdit* txtUnitUpper_;
  QLineEdit* txtPercentLower_;
  QLineEdit* txtPercentUpper_;
  QLineEdit* txtMin_;
  QPushButton* cmdLog_;
  std::array<QLineEdit*, 13> best_{};
  std::array<QLineEdit*, 13> worst_{};
  QPushButton* cmdBest_;
  QPushButton* cmdWorst_;
  QMenu* file_;
  QMenu* help_;
  QAction* mnuLTT_;
  QAction* mnuSTT_;
  QAction* Print_;
  QAction* exit_;
  QAction* Help_;
  QTimer* m_Timer_;
  cResizer* m_Resizer_ = nullptr;
};

}  // namespace tavex
