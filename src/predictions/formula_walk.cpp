// The walk over a consensus folder's formula files that every report shares.
#include "formula/formula_file.h"
#include "platform/numbers.h"
#include "predictions/predictions.h"

namespace tavex {

namespace {

// Puts the editor's formula back when the walk ends, however it ends.
class SettingsGuard {
 public:
  explicit SettingsGuard(PredictionsHost& host) : host_(host) {}
  ~SettingsGuard() { host_.GetFormulaSettings(); }
  SettingsGuard(const SettingsGuard&) = delete;
  SettingsGuard& operator=(const SettingsGuard&) = delete;

 private:
  PredictionsHost& host_;
};

// Sets a flag for the length of one engine call.
class ModeGuard {
 public:
  explicit ModeGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~ModeGuard() { flag_ = false; }
  ModeGuard(const ModeGuard&) = delete;
  ModeGuard& operator=(const ModeGuard&) = delete;

 private:
  bool& flag_;
};

// The first week (from 1) of the season of the selected week `week`: the
// first season whose first week index lies before it, else the last one.
float SeasonFirstWeekOf(const SeasonArrays& arrays, float week) {
  const auto& first = arrays.YearFirstWeek;
  if (first.empty()) return 1;
  size_t i = 0;
  while (i + 1 < first.size() && !(first[i] < week))
    ++i;
  return static_cast<float>(first[i] + 1);
}

}  // namespace

bool Predictions::WalkFormulas(const std::filesystem::path& folder,
                               const std::vector<std::string>& entries, Collect collect,
                               const std::function<void(const WalkedFormula&)>& each) {
  SettingsGuard settings(host_);
  CurrentFormula& cf = session_.Formula;
  FormulaArray& fp = cf.FormulaParams;
  const float week = fp[fpCurrentWeek];
  const bool season_to_date = host_.Editor().SeasonToDate;
  for (const std::string& entry : entries) {
    // A stop (another year about to be loaded, the window gone) ends the walk.
    if (stop_requested_) break;
    LastBreakdownRows.clear();
    WalkedFormula walked;
    walked.File = entry;
    walked.Name = entry.substr(0, entry.find('.'));
    // 1.-2. A cleared formula with the week, the mode and the options.
    fp.fill(0);
    fp[fpCurrentWeek] = week;
    fp[fpTotalsMode] = OverUnder ? 1 : 0;
    fp[fpSeasonToDate] = season_to_date ? 1 : 0;
    fp[fpOtherFactors] = OtherFactors ? 1 : 0;
    // 3. The listed file itself; one that cannot be read is not run.
    walked.Read = ReadFormulaFile(folder / entry, fp);
    if (collect == Collect::AllConsensus && fp[fpSeparateHomeAway] == -1)
      fp[fpSeparateHomeAway] = 0;
    walked.Formula = fp;
    if (walked.Read) {
      // 4. The run.
      if (collect == Collect::AllConsensus) {
        for (size_t i = 0; i < cf.FormulaParamsBackup.size(); ++i)
          cf.FormulaParamsBackup[i] = fp[i];
        cf.FormulaParamsBackup[fpCurrentWeek] = week;
        fp[fpCurrentWeek] = SeasonFirstWeekOf(session_.Arrays, week);
        FormulaArray to{};
        std::copy(cf.FormulaParamsBackup.begin(), cf.FormulaParamsBackup.end(), to.begin());
        ModeGuard mode(ConsensusMode);
        engine_.TestFormulas(false, 0, 0, fp, to, false, cf.FormulaCriteria, true, false);
        std::copy(to.begin(), to.begin() + cf.FormulaParamsBackup.size(),
                  cf.FormulaParamsBackup.begin());
      } else {
        ModeGuard mode(collect == Collect::Range ? RangeMode : ConsensusMode);
        run_formula_ = fp;
        engine_.TestFormulas(false, 0, 0, fp, fp, false, cf.FormulaCriteria, false, false);
      }
    }
    // 5. The formula's row; a run the stop ended collected nothing whole.
    if (stop_requested_) break;
    each(walked);
  }
  const bool whole = !stop_requested_;
  ClearStop();
  return whole;
}

}  // namespace tavex
