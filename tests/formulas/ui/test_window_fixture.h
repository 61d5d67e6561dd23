#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "components/ui/prog_bar.h"
#include "formulas/ui/test_window.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/settings.h"
#include "shell/ui/shell_fixture.h"
#include "support/ui/users_decimal.h"
#include "support/ui/when_shown.h"

namespace tavex::testing {

// The benchmark's prediction formula, as a formula file's line.
inline constexpr const char* kBenchFormula = "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0";

// The program on 2000 and 2001 with `bench.fla` the current formula, and its
// Test Formula window opened from the toolbar over a chosen week.
class TestWindowHarness {
 public:
  TestWindowHarness() { shell.folder.Write("bench.fla", std::string(kBenchFormula) + "\r\n"); }

  // Starts the program with a current formula, selects the week and opens the window.
  void Open(const QString& week = "Wk 17 of 2001", const std::string& formula = "bench.fla") {
    Setting<std::string>("Formula", "Current", "").set(formula);
    ASSERT_TRUE(shell.Start());
    shell.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.main.get(), kWaitMs));
    SelectWeek(week);
    shell.main->cToolbar1_ButtonClick(8);
    Settle();
    window = dynamic_cast<TestWindow*>(shell.main->activeChild());
    ASSERT_NE(window, nullptr);
    // Every Done of the window's engine is counted before the window hears it.
    auto done = window->KvPredict1().Done;
    window->KvPredict1().Done = [this, done] {
      ++dones;
      done();
    };
  }

  void SelectWeek(const QString& week) {
    ASSERT_TRUE(shell.SelectWeek(week)) << week.toStdString();
    Settle();
  }

  // Gives a box the focus as a click does, types into it as the user does
  // (the whole text selected and deleted first) and leaves it with Enter.
  void Type(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    Settle();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keys);
    QTest::keyClick(box, Qt::Key_Return);
    Settle();
  }

  // Types the ranges of the benchmark grid into the boxes, weeks 3 to 17 of 2001.
  void TypeBenchmarkGrid() {
    TestWindow& w = *window;
    Type(w.txtrola(0), "3");
    Type(w.txtrola(1), "8");
    // Rows 5 and 7 follow rows 4 and 6. Typed with the user's separator.
    const char* ranges[10][2] = {{}, {"0", "3"},   {"7", "14"}, {"0", "5"}, {"40", "60"},
                                 {}, {"40", "60"}, {},          {"0", "3"}, {"0.8", "1.2"}};
    for (int row = 1; row <= 9; ++row) {
      if (!ranges[row][0]) continue;
      Type(w.Text1(row), UsersDecimal(ranges[row][0]));
      Type(w.Text2(row), UsersDecimal(ranges[row][1]));
    }
    w.CboStartWeek()->setCurrentIndex(w.CboStartWeek()->findText("Wk 3 of 2001"));
    w.CboEndWeek()->setCurrentIndex(w.CboEndWeek()->findText("Wk 17 of 2001"));
  }

  // Tests the benchmark grid, ranked on win % with the fast option, and
  // waits for the result.
  void TestBenchmarkGrid() {
    TypeBenchmarkGrid();
    window->SortByW()->setChecked(true);
    window->chkFast()->setChecked(true);
    RunTest();
  }

  // Counts the window's progress events in `progress_events`; at the `at`th
  // the next pump of the event queue comes at once and runs `action`.
  // Returns the window's own handler, which still hears every event.
  using ProgressEvent = decltype(KvPredict::Progress);
  ProgressEvent AtProgressEvent(int at, std::function<void()> action) {
    TestWindow* w = window;
    ProgressEvent handler = w->KvPredict1().Progress;
    w->KvPredict1().Progress = [this, w, at, action, handler](
                                   FormulaRecord& best, FormulaRecord& worst,
                                   const std::string& percent, const std::string& breakdown) {
      if (++progress_events == at) {
        w->SetRepaintInterval(0);
        QTimer::singleShot(0, action);
      }
      handler(best, worst, percent, breakdown);
    };
    return handler;
  }

  // Presses Start and waits until the engine's call has returned. The
  // largest run a test starts, the benchmark grid, ends within 0.2 s on an
  // 8-core machine.
  void RunTest() {
    window->cmdStart()->click();
    ASSERT_TRUE(window->Running() || window->m_Timer()->isActive());
    ASSERT_TRUE(WaitFor("the test run to end",
                        [this] { return !window->Running() && !window->m_Timer()->isActive(); }));
  }

  // Box texts.
  std::string Best(int box) const { return window->best(box)->text().toStdString(); }
  std::string Worst(int box) const { return window->worst(box)->text().toStdString(); }
  std::string Summary(int box) const { return window->txtBest(box)->text().toStdString(); }

  FormulaArray& params() { return shell.state.session.Formula.FormulaParams; }
  CurrentFormula& formula() { return shell.state.session.Formula; }

  // Closes the next modal window (the document viewer) once it shows,
  // remembering its title.
  void CloseNextModal() {
    close_next_modal_ = std::make_unique<WhenShown<QWidget>>([this](QWidget* modal) {
      modal_titles.push_back(modal->windowTitle().toStdString());
      modal->close();
    });
  }

  ShellFixture shell{{2000, 2001}};
  TestWindow* window = nullptr;
  int dones = 0;
  int progress_events = 0;
  std::vector<std::string> modal_titles;

 private:
  std::unique_ptr<WhenShown<QWidget>> close_next_modal_;
};

class TestWindowTest : public ::testing::Test, public TestWindowHarness {};

}  // namespace tavex::testing
