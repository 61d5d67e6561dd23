#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/engine_fixture.h"
#include "formula/formula_file.h"
#include "predictions/predictions.h"
#include "season/team_tables.h"

namespace tavex::testing {

// The formula of the prediction figures: HFA 3, point differences 1 to 10,
// multiplier 1, offense/defense 50/50, rolling average 4, rushing/passing
// 40/60, turnovers 1.
inline constexpr const char* kFormulaF = "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n";

inline FormulaArray FormulaF() {
  FormulaArray f{};
  EXPECT_TRUE(ParseFormulaText(kFormulaF, f));
  return f;
}

// A formula editor and main window: the editor's boxes, the editor's formula
// and the selected week, which GetFormulaSettings copies into FormulaParams
// (elements 14 and 15 stay, as the editor has no boxes for them).
class EditorHost : public PredictionsHost {
 public:
  explicit EditorHost(Session& session) : session_(session) {}

  EditorBoxes Editor() override { return boxes; }
  void GetFormulaSettings() override {
    ++settings_calls;
    FormulaArray& fp = session_.Formula.FormulaParams;
    for (int i = 0; i < kFormulaSize; ++i)
      if (i != fpTotalsMode && i != fpOtherFactors) fp[i] = formula[i];
    fp[fpSeasonToDate] = boxes.SeasonToDate ? 1 : 0;
    fp[fpCurrentWeek] = static_cast<float>(week);
  }
  void PumpEvents() override {
    if (on_pump) on_pump();
  }
  void ShowProgress(bool visible) override { progress_visible = visible; }
  void SetProgress(int value, const std::string& caption) override {
    progress.push_back({value, caption});
    if (on_progress) on_progress();
  }

  EditorBoxes boxes{"1", "10"};
  FormulaArray formula{};
  int week = 0;
  int settings_calls = 0;
  bool progress_visible = false;
  struct Step {
    int value;
    std::string caption;
  };
  std::vector<Step> progress;
  std::function<void()> on_progress;
  std::function<void()> on_pump;  // the events a run lets run

 private:
  Session& session_;
};

// Seasons loaded from the bundled files (or a given folder's), city names,
// formula F in the editor and the current formula, a week selected.
class PredictionsTest : public ::testing::Test {
 protected:
  // Loads `seasons` seasons ending with `year` from the bundled data.
  void Load(int year, int seasons) {
    LoadRealSeasons(session_, folder_, year, seasons);
    Start();
  }
  // Loads from season files already placed in the program folder.
  void LoadFolder(int year, int seasons) {
    session_.ProgramFolder = folder_.path();
    session_.Arrays.CurrentYear = static_cast<int16_t>(year);
    QuietHost quiet;
    LoadArray(session_, static_cast<int16_t>(seasons), quiet, rt::CivilDate{2026, 1, 1});
    Start();
  }
  void Start() {
    session_.CityNames = true;
    session_.Formula.FormulaFile = "F.fla";
    host_ = std::make_unique<EditorHost>(session_);
    host_->formula = FormulaF();
    predictions_ = std::make_unique<Predictions>(session_, *host_);
    predictions_->Clock = [] {
      std::tm t{};
      t.tm_year = 102, t.tm_mon = 0, t.tm_mday = 5;
      return t;
    };
  }
  // Selects week `week` of `year` in the main window and copies the editor.
  int Select(int year, int week) {
    host_->week = WeekIndexOf(session_.Arrays, year, week) + 1;
    EXPECT_GT(host_->week, 0);
    host_->GetFormulaSettings();
    return host_->week;
  }
  // The Predict button: clear the grid, run.
  std::string Predict() {
    predictions_->ClearRows();
    return predictions_->RunPredictions();
  }
  std::string Name(int team) {
    int16_t year = 0;
    return TeamName(team, year, 3, session_);
  }
  void WriteFormula(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  TempFolder folder_;
  Session session_;
  std::unique_ptr<EditorHost> host_;
  std::unique_ptr<Predictions> predictions_;
};

}  // namespace tavex::testing
