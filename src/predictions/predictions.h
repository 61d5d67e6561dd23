// predictions/: a week's predictions, smart and single-game predictions,
// pool picks and the consensus and range reports. May include platform/,
// formula/, season/, components/, engine/ and shell/.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "components/cls_html.h"
#include "engine/kv_predict.h"
#include "predictions/prediction_grid.h"
#include "predictions/weekly_collections.h"
#include "season/session.h"

namespace tavex {

// The formula editor's boxes that prediction runs read.
struct EditorBoxes {
  std::string MinDiff;            // "Min. Diff."
  std::string MaxDiff;            // "Max. Diff."
  char DecimalSeparator = '.';    // the user's, in which the two boxes are typed
  bool SeasonToDate = false;      // "Season To Date"
  bool SeparateHomeAway = false;  // "Separate Home / Away"
  bool DiscardHighLow = false;    // "Discard High / Low"
  bool PowerRating = false;       // "Use Power Rating"
  bool NoLine = false;            // "Don't use Line"
};

// What the prediction core asks of the windows around it.
class PredictionsHost {
 public:
  virtual ~PredictionsHost() = default;
  // The formula editor's boxes as they stand.
  virtual EditorBoxes Editor() = 0;
  // Copies the formula editor's values and the selected week into FormulaParams.
  virtual void GetFormulaSettings() = 0;
  // Lets pending window events run.
  virtual void PumpEvents() {}
  // The smart predictions' progress bar: shown or hidden, value and caption.
  virtual void ShowProgress(bool /*visible*/) {}
  virtual void SetProgress(int /*value*/, const std::string& /*caption*/) {}
};

// The computing part of the Predictions window: its engine, its option
// boxes, the rows its grid shows, the prediction run, and the members the
// reports and smart predictions share. The reports (consensus_report.h,
// all_consensus_report.h, range_report.h) work on it; the formula walk and
// smart predictions are its members below.
class Predictions {
 public:
  Predictions(Session& session, PredictionsHost& host);
  Predictions(const Predictions&) = delete;
  Predictions& operator=(const Predictions&) = delete;

  Session& session() { return session_; }
  PredictionsHost& host() { return host_; }
  KvPredict& Engine() { return engine_; }

  // ---- the window's option boxes ----
  bool PoolPicks = false;     // "Pool Picks"
  bool OverUnder = false;     // "Over / Under": totals
  bool OtherFactors = false;  // "Other Factors"
  bool SaveFormulas = false;  // "Save &Formulas" of the Smart Predict menu

  // ---- the grid ----
  // The grid's rows: row i is game slot i until the pool ordering sorts them.
  std::vector<PredictionRow> Rows;
  // Empties the grid (the Predict button, before a run).
  void ClearRows() { Rows.clear(); }

  // One prediction run of the selected week with the current formula: keeps
  // the weights and week in FormulaParamsBackup, clears FormulaCriteria,
  // takes the window of point differences from the editor (0 to 99 with Pool
  // Picks), Season To Date from the editor, runs the engine (whose Weekly
  // event writes Rows from slot 0), orders the rows by pool value with Pool
  // Picks, and puts the editor's point differences back. Returns the error to
  // show, empty when none; after an error in pool mode, elements 1 and 2
  // hold what they held before the run unless the editor's boxes gave them.
  std::string RunPredictions();

  // The option boxes: Other Factors sets element 15, Over / Under element 14
  // (1 totals), then each runs the prediction. Return RunPredictions' error.
  std::string SetOtherFactors(bool checked);
  std::string SetOverUnder(bool checked);

  // ---- members shared by the run, the reports and smart predictions ----
  int16_t StartSlot = 0;       // the first slot the Weekly event writes
  bool ConsensusMode = false;  // Weekly fills ConsensusPicks instead of Rows
  bool RangeMode = false;      // Weekly fills RangeTable instead of Rows
  bool SmartMode = false;      // a smart search is running
  std::vector<std::string> ConsensusPicks;
  RangeTableArray RangeTable{};
  std::string SmartFileName;  // the smart formula file of the game in hand
  clsHTML ReportWriter;       // the HTML reports' writer; keeps its colours
  // The week rows of the last final Progress that carried a breakdown
  // outside smart predictions (the all-consensus report's weekly table).
  std::vector<BreakdownEntry> LastBreakdownRows;
  // Today's date for report headings; the system clock when unset.
  std::function<std::tm()> Clock;
  // The user's decimal separator, in which the grid and the reports show numbers.
  char DecimalSeparator = '.';
  // The theme's background picture (need not exist).
  std::string ThemePictureFile;

  // "mm-dd-yyyy" of today.
  std::string ReportDate() const;
  // The week box label of a week on the axis (from 1); empty off the axis.
  std::string WeekLabelOf(int week) const;

  // ---- the formula walk of the reports (formula_walk.cpp) ----

  // What the walk collects from each formula's run.
  enum class Collect {
    Consensus,     // the week's picks into ConsensusPicks
    Range,         // the week's line bounds into RangeTable
    AllConsensus,  // the season's weeks up to the selected one into LastBreakdownRows
  };
  // One listed formula file.
  struct WalkedFormula {
    std::string File;        // the listed name, "Best12.fla"
    std::string Name;        // the name up to its first point, "Best12"
    bool Read = false;       // false: the file could not be read and was not run
    FormulaArray Formula{};  // the formula as read, before the run changed anything
  };
  // Runs every listed formula file of `folder` on the selected week, one
  // after another, and calls `each` after each run (or failed read). Each
  // run starts from a cleared formula with the selected week, Over / Under,
  // the editor's Season To Date and Other Factors, then the file's 20
  // values; a file that cannot be read is not run. The all-consensus
  // collection runs from the first week of the selected week's season to the
  // selected week (FormulaParamsBackup the upper end) with the weekly
  // breakdown. GetFormulaSettings ends the walk, whatever happens. Returns
  // false when a stop request ended it: the formula in hand gets no call of
  // `each`, no later file is read or run, and the stop is forgotten.
  bool WalkFormulas(const std::filesystem::path& folder, const std::vector<std::string>& entries,
                    Collect collect, const std::function<void(const WalkedFormula&)>& each);

  // ---- smart predictions (smart_predictions.cpp) ----

  // Smart predictions of the selected week (totals when FormulaParams(14) is
  // 1): per game a quick search restricted to its two teams over the weeks
  // before, then a prediction with the best formula found, written into the
  // game's row; with Save Formulas each game's best formula goes into its
  // smart formula file. Afterwards FormulaParams is the editor's again (with
  // Over / Under and Other Factors). Returns the error to show (one per run),
  // empty when none. A stop request ends it after the formula in hand: no
  // game is searched, saved or predicted after it.
  std::string SmartPredict();

  // Asks the run in progress (a prediction, smart predictions or a report's
  // walk; its engine lets the host's events run) to end after the formula in
  // hand, before seasons of another year are loaded.
  void RequestStop();
  // Forgets a stop request that no engine call has taken up, once the run
  // has ended: the next run starts afresh.
  void ClearStop();

  // The smart formula file names of the selected week's games, in slot
  // order: "W" week, home tag, away tag, ".FLA"; a name taken by an earlier
  // game of the week gets "2", "3" ... before ".FLA".
  std::vector<std::string> SmartFileNames();

 private:
  void OnWeekly(WeeklyTable& Wkly);
  void OnProgress(FormulaRecord& ArrBest, FormulaRecord& ArrWorst, const std::string& PercentDone,
                  const std::string& sBreakDown);
  // The Progress step of a smart search's end: progress, file, best formula.
  void SmartSearchDone(const FormulaRecord& ArrBest);

  Session& session_;
  PredictionsHost& host_;
  KvPredict engine_;

  // Smart-run state read by the Progress event.
  int smart_week_ = 0;
  bool smart_no_line_ = false;
  std::string smart_error_;
  bool stop_requested_ = false;
  // The formula of the engine call in hand as it was called: the range
  // collection's window of point differences and mode, whatever the events
  // the call lets run do to FormulaParams meanwhile.
  FormulaArray run_formula_{};
};

// When no formula file has been loaded yet (FormulaFile empty): FormulaFile
// becomes "default.fla", element 16 is cleared and that file of the program
// folder is read into FormulaParams (a missing or unreadable one leaves the
// formula as it was). Otherwise nothing changes.
void LoadDefaultFormula(Session& session);

}  // namespace tavex
