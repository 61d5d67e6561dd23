#include "predictions/predictions.h"

#include "engine/formula_log.h"
#include "formula/formula_file.h"
#include "formula/formula_settings.h"
#include "platform/numbers.h"
#include "platform/typed_number.h"

namespace tavex {

Predictions::Predictions(Session& session, PredictionsHost& host)
    : session_(session), host_(host), engine_(session.Arrays, session.Formula) {
  engine_.Folder = session.ProgramFolder;
  engine_.Weekly = [this](WeeklyTable& Wkly) { OnWeekly(Wkly); };
  engine_.Progress = [this](FormulaRecord& best, FormulaRecord& worst, const std::string& percent,
                            const std::string& breakdown) {
    OnProgress(best, worst, percent, breakdown);
  };
  engine_.PumpEvents = [this] { host_.PumpEvents(); };
}

std::string Predictions::ReportDate() const {
  if (Clock) return LogDate(Clock());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LogDate(local);
}

std::string Predictions::WeekLabelOf(int week) const {
  const auto& labels = session_.Arrays.WeekLabels;
  if (week < 1 || week > static_cast<int>(labels.size())) return "";
  return labels[week - 1];
}

void Predictions::OnWeekly(WeeklyTable& Wkly) {
  // 1. ConsensusPicks is emptied at every event.
  ConsensusPicks.assign(Wkly.size(), "");
  // 2. Consensus: the picks' codes.
  if (ConsensusMode) {
    ConsensusPicks = ConsensusPicksFrom(Wkly, session_);
    return;
  }
  // 3. Range: the line bounds, by the formula the engine was called with.
  if (RangeMode) {
    FillRangeTable(RangeTable, Wkly, run_formula_);
    return;
  }
  // 4. The grid's rows.
  WriteWeeklyRows(Rows, Wkly, session_, StartSlot, DecimalSeparator);
}

void Predictions::OnProgress(FormulaRecord& ArrBest, FormulaRecord&, const std::string& PercentDone,
                             const std::string& sBreakDown) {
  const bool final = rt::Val(PercentDone) >= 100;
  // 1. A final breakdown outside smart predictions: the week rows.
  if (final && !SmartMode && !sBreakDown.empty()) LastBreakdownRows = engine_.BreakdownRows();
  // 2.-5. The end of a smart search.
  if (final && SmartMode) SmartSearchDone(ArrBest);
}

std::string Predictions::RunPredictions() {
  FormulaArray& fp = session_.Formula.FormulaParams;
  CurrentFormula& cf = session_.Formula;
  const EditorBoxes editor = host_.Editor();
  const float kept_min = fp[fpMinPointDiff], kept_max = fp[fpMaxPointDiff];
  const bool pool = PoolPicks;
  // The editor's window of point differences, read as its boxes show it: a
  // run of its own window refuses a box that holds no number, and runs not.
  const TypedNumber min_box =
      ReadTypedNumber(editor.MinDiff, EditorValueBox(fpMinPointDiff), editor.DecimalSeparator);
  const TypedNumber max_box =
      ReadTypedNumber(editor.MaxDiff, EditorValueBox(fpMaxPointDiff), editor.DecimalSeparator);
  const std::string refusal = !min_box.taken() ? min_box.refusal : max_box.refusal;
  if (!pool && !refusal.empty()) return refusal;
  std::string error;
  bool restored = !pool;
  try {
    // 2.-4. The first slot, the backup of weights and week, no criteria.
    StartSlot = 0;
    for (int i = 0; i <= fpMultiplier; ++i)
      cf.FormulaParamsBackup[i] = fp[i];
    cf.FormulaParamsBackup[fpCurrentWeek] = fp[fpCurrentWeek];
    cf.FormulaCriteria.fill(0);
    // 5. The window of point differences.
    if (!pool) {
      fp[fpMinPointDiff] = static_cast<float>(min_box.value);
      fp[fpMaxPointDiff] = static_cast<float>(max_box.value);
    } else {
      fp[fpMinPointDiff] = 0;
      fp[fpMaxPointDiff] = 99;
    }
    // 6. Season to date.
    fp[fpSeasonToDate] = editor.SeasonToDate ? 1 : 0;
    // 8. One formula over the selected week; Weekly writes the rows (none
    //    when another year is about to be loaded).
    run_formula_ = fp;
    if (!stop_requested_)
      engine_.TestFormulas(false, 0, 0, fp, fp, false, cf.FormulaCriteria, false, false);
    // 9. The pool ordering.
    if (pool) CalcPoolColumn(Rows);
    // 11. The editor's point differences again; a box that holds no number
    //     leaves its element as it was before the run, and is named.
    if (pool) {
      fp[fpMinPointDiff] = min_box.taken() ? static_cast<float>(min_box.value) : kept_min;
      fp[fpMaxPointDiff] = max_box.taken() ? static_cast<float>(max_box.value) : kept_max;
      restored = true;
      error = refusal;
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Whatever happened, a pool run leaves the window as it found it.
  if (!restored) {
    fp[fpMinPointDiff] = kept_min;
    fp[fpMaxPointDiff] = kept_max;
  }
  return error;
}

std::string Predictions::SetOtherFactors(bool checked) {
  OtherFactors = checked;
  session_.Formula.FormulaParams[fpOtherFactors] = checked ? 1 : 0;
  return RunPredictions();
}

std::string Predictions::SetOverUnder(bool checked) {
  OverUnder = checked;
  session_.Formula.FormulaParams[fpTotalsMode] = checked ? 1 : 0;
  return RunPredictions();
}

void LoadDefaultFormula(Session& session) {
  CurrentFormula& cf = session.Formula;
  if (!cf.FormulaFile.empty()) return;
  cf.FormulaFile = "default.fla";
  cf.FormulaParams[fpPowerRatings] = 0;
  ReadFormulaFile(session.ProgramFolder / cf.FormulaFile, cf.FormulaParams);
}

}  // namespace tavex
