// The Test Formula window's test run: Start, the driver, Stop, the engine's
// progress and Done, and the enabling of the controls around a run.
#include <QApplication>
#include <new>

#include "components/ui/caption_fit.h"
#include "components/ui/prog_bar.h"
#include "formula/formula_settings.h"
#include "formulas/ui/test_window.h"
#include "platform/locale_numbers.h"
#include "platform/numbers.h"

namespace tavex {

void TestWindow::cmdStart_Click() {
  if (running_) return;
  // Not while a box of the formula editor holds no number.
  if (!context_.TakeEditorFormula()) return;
  TestFormula().StopRequested = 0;
  m_Timer_->start();
}

void TestWindow::cmdStop_Click() {
  // The engine ends after the formula whose event pump brought this click;
  // the controls come back when its call returns.
  RequestStop();
}

void TestWindow::RequestStop() {
  TestFormula().StopRequested = -1;
  engine_->report.RequestStop();
}

void TestWindow::SeasonChanging() {
  if (running_) RequestStop();
}

void TestWindow::RefreshAfterRun() {
  // A refresh that came during the run found it running and waited: after a
  // change of year the week and team boxes must name the loaded season.
  if (context_.state().session.Arrays.CurrentYear != LoadedYearIndex) Command1_Click();
}

void TestWindow::DisableControls() {
  picTab_[0]->setEnabled(false);
  cmdStart_->setEnabled(false);
  cmdOU_->setEnabled(false);
  cmdOtherFac_->setEnabled(false);
  cmdAllForm_->setEnabled(false);
  cmdStop_->setEnabled(true);
}

void TestWindow::EnableControls() {
  FormulaArray& f = TestFormula().FormulaParams;
  picTab_[0]->setEnabled(true);
  // Start waits for a running engine call to return.
  cmdStart_->setEnabled(!running_);
  f[fpCurrentWeek] = static_cast<float>(SelectedWeekPosition() + 1);
  cmdOU_->setEnabled(true);
  cmdOtherFac_->setEnabled(true);
  cmdAllForm_->setEnabled(!running_);
  cmdStop_->setEnabled(false);
  if (FormulaEditorValues* editor = context_.formulaEditor())
    ApplyEditorWeights(editor->Controls().txtFla, separator_, f);
}

void TestWindow::m_Timer_ThatTime() {
  // 1. Once, and never inside a running test.
  m_Timer_->stop();
  if (running_) return;
  const WhileLoaded<TestWindow> self(this);
  const std::shared_ptr<TestEngine> engine = engine_;
  CurrentFormula& formula = engine->formula;
  // 3. The controls rest while the engine runs.
  DisableControls();
  running_ = true;
  done_ = false;
  // 4 - 14. The controls into the formula, the upper range and the criteria.
  //         (The engine works on the seasons loaded now, whatever is loaded
  //         while it runs.)
  const SeasonArrays& seasons = context_.state().session.Arrays;
  TestRunFlags flags;
  const TestControls controls = Controls();
  // A box that holds no number is refused by name: no test runs on a number
  // other than the boxes show.
  const std::string refusal =
      MapTestControls(controls, separator_, seasons, formula, engine->m_UpperRange, flags);
  if (!refusal.empty()) {
    context_.host().ShowMessage(refusal, "", MsgIcon::Exclamation);
    running_ = false;
    EnableControls();
    return;
  }
  // What the page of this test's results states: the ranges as tested,
  // whatever the boxes show later.
  tested_ = TestResultPage{};
  tested_->year = seasons.CurrentYear;
  tested_->start_week = CboStartWeek_->currentText().toStdString();
  tested_->end_week = CboEndWeek_->currentText().toStdString();
  SetTestedRanges(formula.FormulaParams, engine->m_UpperRange, separator_, *tested_);
  shown_ranked_ = false;
  no_result_.clear();
  // 15. The bar, shown before the engine starts.
  pending_ = PendingProgress{};
  Stat1_->SetCaption("Progress");
  Stat1_->SetValue(0);
  Stat1_->show();
  Stat1_->raise();
  PumpEvents(true);
  if (!self) return;
  // 16. One engine call; its events arrive meanwhile. Memory that runs out
  //     ends the run as Stop does, and the program's message says so.
  engine->KvPredict1.Folder = Folder();
  try {
    const SeasonsHeld held(context_, title().toStdString());
    engine->KvPredict1.TestFormulas(flags.SortByWin, flags.HomeTeam, flags.AwayTeam,
                                    formula.FormulaParams, engine->m_UpperRange, flags.LogtoDisk,
                                    formula.FormulaCriteria, flags.WeeklyDisplay, flags.QuickMode);
  } catch (const std::bad_alloc&) {
    if (self) {
      running_ = false;
      Stat1_->hide();
      EnableControls();
      context_.GetFormulaSettings();
    }
    throw;
  }
  if (!self) return;
  running_ = false;
  FlushProgress();
  ShowRunWithoutShownResult();
  // 17. A stopped run raised no Done: the controls and the editor's formula
  //     come back now.
  Stat1_->hide();
  if (!done_) {
    EnableControls();
    context_.GetFormulaSettings();
  }
  cmdStart_->setEnabled(true);
  cmdAllForm_->setEnabled(true);
  // 18. The formula files the engine wrote, in the editor's list. Reloading
  //     its formula refreshes this window: the typed ranges stay.
  if (flags.LogtoDisk)
    if (FormulaEditorValues* editor = context_.formulaEditor()) {
      listing_files_ = true;
      editor->RefreshFileList();
      if (!self) return;
      listing_files_ = false;
    }
  if (!self) return;
  RefreshAfterRun();
}

// ---------------------------------------------------------------- progress

void TestWindow::KvPredict1_Progress(const FormulaRecord& ArrBest, const FormulaRecord& ArrWorst,
                                     const std::string& PercentDone,
                                     const std::string& sBreakDown) {
  // Kept until the screen next shows them: at most every ~20 ms, always at
  // the last event of a run.
  pending_.best = ArrBest;
  pending_.worst = ArrWorst;
  pending_.percent = PercentDone;
  if (engine_->KvPredict1.Ranked()) shown_ranked_ = true;
  pending_.stop_requested = TestFormula().StopRequested != 0;
  pending_.power_ratings = TestFormula().FormulaParams[fpPowerRatings] == 1;
  if (!sBreakDown.empty()) {
    pending_.breakdown = sBreakDown;
    pending_.breakdown_new = true;
  }
  pending_.waiting = true;
  if (!since_paint_.isValid() || since_paint_.elapsed() >= repaint_ms_ ||
      rt::Val(PercentDone) >= 100)
    FlushProgress();
}

void TestWindow::ShowRunWithoutShownResult() {
  if (shown_ranked_) return;
  const KvPredict& engine = engine_->KvPredict1;
  // A stop before the first event: the formulas it ranked, without the
  // breakdown no event brought.
  if (engine.Ranked()) {
    ShowResults(ResultBoxTexts(engine.ArrBest, separator_),
                ResultBoxTexts(engine.ArrWorst, separator_));
  } else {
    const NoResult why = NoResultOf(engine.FormulaCount);
    no_result_ = why.line;
    ShowResults(NoResultBoxes(), ResultBoxes{}, NoResultSummary(why));
  }
  vbaRE_->clear();
}

void TestWindow::ShowResults(const ResultBoxes& best, const ResultBoxes& worst,
                             std::optional<std::array<std::string, 3>> summary) {
  for (size_t i = 0; i < best.size(); ++i) {
    ShowText(best_[i], best[i]);
    ShowText(worst_[i], worst[i]);
  }
  if (!summary) summary = CurrentBestTexts(best, worst);
  for (size_t i = 0; i < summary->size(); ++i)
    ShowText(txtBest_[i], (*summary)[i]);
}

void TestWindow::FlushProgress() {
  if (!pending_.waiting) return;
  pending_.waiting = false;
  since_paint_.start();
  // 1. The bar.
  const TestProgressBar bar =
      TestProgressOf(pending_.percent, pending_.stop_requested, pending_.power_ratings, separator_);
  if (Stat1_->Caption() != bar.caption) Stat1_->SetCaption(bar.caption);
  if (bar.value_changed && Stat1_->Value() != bar.value) Stat1_->SetValue(bar.value);
  // 2 - 4. The best and worst boxes and the summary.
  ShowResults(ResultBoxTexts(pending_.best, separator_),
              ResultBoxTexts(pending_.worst, separator_));
  // 5. The breakdown page, when a new one came; its only periods are those of
  //    its percentages, shown with the user's separator.
  if (pending_.breakdown_new) {
    pending_.breakdown_new = false;
    vbaRE_->ShowBreakdown(rt::WithSeparator(pending_.breakdown, separator_),
                          ColorComponents(context_.state().theme.ThemeColor2));
  }
}

void TestWindow::ShowText(QLineEdit* box, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (box->text() == shown) return;
  box->setText(shown);
  // A whole season's record ("105-93-11") needs more room than the layout
  // gave it: a smaller font, never a cut figure.
  FitCaption(box);
  box->setCursorPosition(0);  // at the smallest font still too wide: its start
}

void TestWindow::PumpEvents(bool force) {
  if (!force && since_pump_.isValid() && since_pump_.elapsed() < repaint_ms_) return;
  FlushProgress();
  since_pump_.start();
  QApplication::processEvents();
}

void TestWindow::KvPredict1_Done() {
  if (AllFormulaMode_) return;
  done_ = true;
  FlushProgress();
  EnableControls();
  Stat1_->SetCaption("Progress");
  Stat1_->SetValue(0);
  Stat1_->hide();
}

}  // namespace tavex
