// Smart predictions: per game a quick search of the formula over the weeks
// before the selected one, then a prediction with the game's best formula.
#include <map>

#include "formula/formula_file.h"
#include "platform/file_io.h"
#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "predictions/predictions.h"
#include "predictions/report_common.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

constexpr const char* kSmartCaption = "Calculating Smart Predictions....";

// A team's tag: its name without points and blanks, cut to three characters.
std::string Tag(int team, Session& session) {
  int16_t year = 0;
  std::string tag;
  for (char c : TeamName(team, year, 3, session))
    if (c != '.' && c != ' ') tag += c;
  return tag.substr(0, 3);
}

// The search box of one game: the low ends and the high ends.
struct SearchBox {
  FormulaArray from{}, to{};
  void Set(int i, float low, float high) {
    from[i] = low;
    to[i] = high;
  }
  void Both(int i, float value) { Set(i, value, value); }
};

SearchBox BoxOf(bool totals, bool pool, const FormulaArray& fp, const EditorBoxes& editor,
                bool over_under, bool other_factors) {
  SearchBox b;
  if (totals) {
    b.Set(fpHomeFieldAdv, 3, 5);
    b.Set(fpMinPointDiff, 2, 4);
    b.Set(fpMaxPointDiff, 4, 8);
    b.Set(fpOffensePct, 40, 60);
    b.Set(fpDefensePct, 60, 40);
    b.Set(fpPassingPct, 60, 40);
    b.Set(fpRushingPct, 40, 60);
    b.Set(fpTurnoverValue, 6, 8);
    b.Set(fpRollingAverage, 4, 6);
    b.Both(fpSeparateHomeAway, fp[fpSeparateHomeAway]);
    b.Both(fpDiscardHighLow, fp[fpDiscardHighLow]);
    b.Both(fpSeasonToDate, fp[fpSeasonToDate]);
    b.Both(fpOtherFactors, fp[fpOtherFactors]);
    b.Both(fpPowerRatings, fp[fpPowerRatings]);
    b.Both(fpNoLine, fp[fpNoLine]);
  } else {
    b.Set(fpHomeFieldAdv, 3, 6);
    b.Set(fpMinPointDiff, 1, 5);
    b.Set(fpMaxPointDiff, 4, 10);
    b.Set(fpOffensePct, 30, 70);
    b.Set(fpDefensePct, 70, 30);
    b.Set(fpPassingPct, 70, 30);
    b.Set(fpRushingPct, 30, 70);
    b.Set(fpTurnoverValue, 4, 7);
    b.Set(fpRollingAverage, 3, 5);
    b.Both(fpSeparateHomeAway, editor.SeparateHomeAway ? 1 : 0);
    b.Both(fpDiscardHighLow, editor.DiscardHighLow ? 1 : 0);
    b.Both(fpSeasonToDate, 0);
    b.Both(fpOtherFactors, other_factors ? 1 : 0);
    b.Both(fpPowerRatings, editor.PowerRating ? 1 : 0);
    b.Both(fpNoLine, editor.NoLine ? 1 : 0);
  }
  b.Set(fpMultiplier, 0.8f, 1.2f);
  b.Both(fpTotalsMode, over_under ? 1 : 0);
  if (pool) {
    b.Both(fpMinPointDiff, 0);
    b.Both(fpMaxPointDiff, 99);
  }
  // The week window: three (totals) or four (sides) weeks before the selected one.
  const float w = fp[fpCurrentWeek];
  const int span = totals ? 3 : 4;
  if (w <= 1) {
    b.Both(fpCurrentWeek, w);
  } else {
    b.Set(fpCurrentWeek, w >= span + 1 ? w - span : 1, w - 1);
  }
  return b;
}

}  // namespace

std::vector<std::string> Predictions::SmartFileNames() {
  const FormulaArray& fp = session_.Formula.FormulaParams;
  const int week = static_cast<int>(rt::RoundHalfEven(fp[fpCurrentWeek]));
  std::vector<std::string> names;
  std::map<std::string, int> taken;
  for (const WeekGame& g : WeekGames(session_.Arrays, week)) {
    std::string stem = "W";
    stem += rt::CStr(rt::RoundHalfEven(fp[fpCurrentWeek]));
    stem += Tag(g.Home, session_);
    stem += Tag(g.Away, session_);
    const int count = ++taken[stem];
    names.push_back(stem + (count > 1 ? std::to_string(count) : "") + ".FLA");
  }
  return names;
}

std::string Predictions::SmartPredict() {
  CurrentFormula& cf = session_.Formula;
  FormulaArray& fp = cf.FormulaParams;
  const bool totals = fp[fpTotalsMode] == 1;
  const EditorBoxes editor = host_.Editor();
  // 3. The search box and the week window.
  SearchBox box = BoxOf(totals, PoolPicks, fp, editor, OverUnder, OtherFactors);
  smart_week_ = static_cast<int>(rt::RoundHalfEven(fp[fpCurrentWeek]));
  smart_no_line_ = editor.NoLine;
  smart_error_.clear();
  // 4. The progress bar.
  host_.SetProgress(0, std::string(kSmartCaption) + "Please be patient");
  host_.ShowProgress(true);
  // 5.-6. Each game of the selected week: the search, then the prediction.
  const std::vector<WeekGame> games = WeekGames(session_.Arrays, smart_week_);
  const std::vector<std::string> names = SmartFileNames();
  //     A stop (another year about to be loaded) ends the run: a stopped
  //     search saves no file, and no game after it is searched or predicted.
  try {
    for (size_t g = 0; g < games.size() && !stop_requested_; ++g) {
      SmartFileName = names[g];
      StartSlot = static_cast<int16_t>(g);
      SmartMode = true;
      engine_.TestFormulas(false, static_cast<uint8_t>(games[g].Home),
                           static_cast<uint8_t>(games[g].Away), box.from, box.to, false,
                           cf.FormulaCriteria, false, true);
      SmartMode = false;
      if (stop_requested_) break;
      engine_.TestFormulas(false, 0, 0, fp, fp, false, cf.FormulaCriteria, false, false);
    }
  } catch (const std::exception& e) {
    if (smart_error_.empty()) smart_error_ = e.what();
  }
  // 7.-8. The editor's formula with the window's mode and options.
  SmartMode = false;
  ClearStop();
  fp[fpTotalsMode] = OverUnder ? 1 : 0;
  fp[fpOtherFactors] = OtherFactors ? 1 : 0;
  host_.GetFormulaSettings();
  // 9. The progress bar goes; the pool ordering.
  host_.ShowProgress(false);
  if (PoolPicks) CalcPoolColumn(Rows);
  return smart_error_;
}

void Predictions::RequestStop() {
  stop_requested_ = true;
  session_.Formula.StopRequested = -1;
}

void Predictions::ClearStop() {
  if (!stop_requested_) return;
  stop_requested_ = false;
  session_.Formula.StopRequested = 0;
}

void Predictions::SmartSearchDone(const FormulaRecord& ArrBest) {
  FormulaArray& fp = session_.Formula.FormulaParams;
  // 3. Progress by the game's row.
  if (!Rows.empty()) {
    const double p = (StartSlot + 1.0) / static_cast<double>(Rows.size()) * 100;
    host_.SetProgress(static_cast<int>(rt::RoundHalfEven(p)),
                      std::string(kSmartCaption) +
                          rt::WithSeparator(rt::Format(p, "0.0"), DecimalSeparator) + "%");
  }
  // 4. The game's formula file: the best formula's first 14 values.
  if (SaveFormulas) {
    const float values[14] = {
        ArrBest[0], ArrBest[1],           ArrBest[2],   ArrBest[8],        ArrBest[3],
        ArrBest[4], ArrBest[14],          ArrBest[6],   ArrBest[5],        fp[fpSeparateHomeAway],
        ArrBest[7], fp[fpDiscardHighLow], fp[fpNoLine], fp[fpPowerRatings]};
    std::string line;
    for (int i = 0; i < 14; ++i) {
      if (i > 0) line += ',';
      line += rt::CStrSingle(values[i]);
    }
    const std::string error =
        WriteFileAtomically(session_.ProgramFolder / SmartFileName, line + "\r\n");
    if (!error.empty() && smart_error_.empty()) smart_error_ = error;
  }
  // 5. The game's best formula becomes the current one.
  for (int i = 0; i <= fpMultiplier; ++i)
    fp[i] = ArrBest[i];
  fp[fpRollingAverage] = ArrBest[14];
  fp[fpCurrentWeek] = static_cast<float>(smart_week_);
  fp[fpNoLine] = smart_no_line_ ? 1 : 0;
}

}  // namespace tavex
