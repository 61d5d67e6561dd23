#include <gtest/gtest.h>

#include <QPointer>
#include <regex>

#include "components/ui/caption_fit.h"
#include "formulas/formula_list.h"
#include "formulas/ui/formula_editor_window.h"
#include "formulas/ui/test_window_fixture.h"
#include "predictions/ui/predictions_window.h"
#include "shell/ui/download_window.h"
#include "support/ui/print_into_pdf.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

using testing::TestWindowTest;
using testing::UsersDecimal;
using testing::UsersDecimalText;

// The benchmark grid through the window: 576,000 formulas over weeks 3 to 17
// of 2001 (the figures were checked apart from this program).
TEST_F(TestWindowTest, TheBenchmarkGridOnEachRankingAndInQuickMode) {
  Open();
  TestWindow& w = *window;
  TypeBenchmarkGrid();
  // The partner rows followed what was typed.
  EXPECT_EQ(w.Text1(5)->text(), "60");
  EXPECT_EQ(w.Text2(5)->text(), "40");
  EXPECT_EQ(w.Text2(7)->text(), "40");
  w.chkFast()->setChecked(true);
  w.SortByW()->setChecked(true);
  RunTest();
  EXPECT_EQ(dones, 1);
  // The best formula, rolling average first, then the range rows' quantities.
  const std::vector<std::string> best = {"3",
                                         "7",
                                         "2",
                                         "40",
                                         "60",
                                         "40",
                                         "60",
                                         "2",
                                         testing::UsersDecimalText("1.1"),
                                         "65-27-2",
                                         testing::UsersDecimalText("70.7%"),
                                         testing::UsersDecimalText("35.3"),
                                         "6"};
  for (int box = 0; box < 13; ++box)
    EXPECT_EQ(Best(box), best[box]) << box;
  EXPECT_EQ(Worst(9), "27-44-5");
  EXPECT_EQ(Worst(10), testing::UsersDecimalText("38.0%"));
  EXPECT_EQ(Worst(11), testing::UsersDecimalText("14.3"));
  EXPECT_EQ(Summary(0), "65-27-2");
  EXPECT_EQ(Summary(2), testing::UsersDecimalText("35.3 units"));
  const std::string page = w.vbaRE()->toPlainText().toStdString();
  const std::string last = "17 of 2001  7-1-0  87.50%     65-27-2    70.65%";
  ASSERT_GE(page.size(), last.size());
  EXPECT_EQ(page.substr(page.size() - last.size()), last);
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 2 + 1 + 15 - 1);
  // Done: the controls back; the test's formula holds the editor's weights
  // and the selected week again and keeps the test's options; the current
  // formula never changed.
  EXPECT_TRUE(w.cmdStart()->isEnabled());
  EXPECT_FALSE(w.cmdStop()->isEnabled());
  EXPECT_TRUE(w.picTab(0)->isEnabled());
  EXPECT_FALSE(w.Stat1()->isVisible());
  const FormulaArray editor = shell.EditorFormula();
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13})
    EXPECT_EQ(w.TestFormula().FormulaParams[i], editor[i]) << i;
  EXPECT_EQ(w.TestFormula().FormulaParams[fpRollingAverage], 3);
  EXPECT_EQ(w.m_UpperRange()[fpRollingAverage], 8);
  EXPECT_EQ(params(), editor);

  // Save Best: the shown formula with the window's options, into the program folder.
  shell.host.inputs = {"best"};
  w.cmdBest()->click();
  EXPECT_EQ(shell.folder.Read("best.fla"), "2,3,7,1.1,40,60,6,40,60,0,2,0,0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(shell.host.messages.back(), "File Saved !");
  EXPECT_EQ(shell.host.inputs_asked.back(),
            (std::vector<std::string>{"Please enter a filename", "Filename", "File1"}));
  const std::vector<std::string> files = shell.main->formulaEditor()->FormulaFiles();
  EXPECT_NE(std::find(files.begin(), files.end(), "best.fla"), files.end());

  // The same grid ranked on units, then searched in Quick Mode.
  struct Case {
    bool by_win;
    bool quick;
    const char* record;
    const char* percent;
    const char* units;
  };
  const Case cases[] = {{false, false, "110-66-9", "62.5%", "37.4"},
                        {true, true, "55-29-2", "65.5%", "23.1"}};
  for (const Case& c : cases) {
    (c.by_win ? w.SortByW() : w.sortbyu())->setChecked(true);
    w.chkLinear()->setChecked(c.quick);
    RunTest();
    EXPECT_EQ(Best(9), c.record);
    EXPECT_EQ(Best(10), testing::UsersDecimalText(c.percent));
    EXPECT_EQ(Best(11), testing::UsersDecimalText(c.units));
  }
  EXPECT_EQ(dones, 3);
}

TEST_F(TestWindowTest, StopEndsTheRunAfterTheFormulaWhosePumpHeardIt) {
  Open();
  TestWindow& w = *window;
  TypeBenchmarkGrid();
  w.SortByW()->setChecked(true);
  w.KvPredict1().Threads = 1;
  // At the 1000th event the next pump runs at once and brings a click on Stop.
  bool start_enabled_while_stopping = true;
  const auto progress = AtProgressEvent(1000, [&] {
    w.cmdStop()->click();
    start_enabled_while_stopping = w.cmdStart()->isEnabled();
  });
  RunTest();
  EXPECT_EQ(dones, 0);
  EXPECT_EQ(progress_events, 1000);
  EXPECT_EQ(w.KvPredict1().FormulaCount, 20000);
  EXPECT_FALSE(start_enabled_while_stopping);
  EXPECT_EQ(w.TestFormula().StopRequested, 0);
  EXPECT_EQ(formula().StopRequested, 0);
  EXPECT_TRUE(w.cmdStart()->isEnabled());
  EXPECT_TRUE(w.cmdAllForm()->isEnabled());
  EXPECT_FALSE(w.cmdStop()->isEnabled());
  EXPECT_TRUE(w.picTab(0)->isEnabled());
  EXPECT_FALSE(w.Stat1()->isVisible());
  EXPECT_EQ(params(), shell.EditorFormula());
  // Started again, the whole grid gives the whole result.
  w.KvPredict1().Progress = progress;
  w.SetRepaintInterval(20);
  RunTest();
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(w.KvPredict1().FormulaCount, 576000);
  EXPECT_EQ(Best(9), "65-27-2");
  EXPECT_EQ(Worst(9), "27-44-5");
}

TEST_F(TestWindowTest, SwitchingAwayDuringARunStopsItAndLeavesTheEditorsFormula) {
  Open();
  TypeBenchmarkGrid();
  QPointer<TestWindow> w = window;
  w->KvPredict1().Threads = 1;
  AtProgressEvent(100, [&] { shell.main->cToolbar1_ButtonClick(0); });
  w->cmdStart()->click();
  ASSERT_TRUE(testing::WaitFor("the Test Formula window gone", [&] { return w.isNull(); }));
  testing::Settle();
  EXPECT_EQ(shell.main->activeChild()->windowName(), "Form1");
  EXPECT_EQ(formula().StopRequested, 0);
  EXPECT_EQ(dones, 0);
  EXPECT_LT(progress_events, 28801);
  EXPECT_EQ(params(), shell.EditorFormula());
}

// Import Stats, which would write into the loaded seasons, rests while a test
// or the all-formula report reads them and says why; it opens again after.
TEST_F(TestWindowTest, ImportStatsRestsWhileATestOrTheReportRuns) {
  Open();
  TestWindow& w = *window;
  TypeBenchmarkGrid();
  w.KvPredict1().Threads = 1;
  QAction* import = shell.main->cToolbar2()->actions().value(0);
  ASSERT_EQ(import->text(), "Import Stats");
  const auto opens = [this] {
    testing::WhenShown<DownloadWindow> user([](DownloadWindow* download) { download->close(); });
    shell.main->cToolbar2()->actions().value(0)->trigger();
    return user.Acted();
  };
  bool enabled = true, opened = true;
  std::string tip;
  int acted = 0;
  const auto during = [&] {
    ++acted;
    enabled = import->isEnabled();
    tip = import->toolTip().toStdString();
    opened = opens();
  };
  struct Run {
    const char* name;
    std::function<void()> run;
  };
  const std::function<void()> pump = w.KvPredict1().PumpEvents;
  const Run runs[] = {
      {"a test",
       [&] {
         AtProgressEvent(100, during);
         RunTest();
       }},
      {"the all-formula report",
       [&] {
         w.KvPredict1().PumpEvents = [&] {
           if (acted == 0) {
             during();
             CloseNextModal();  // the report's viewer
           }
           pump();
         };
         w.cmdAllForm()->click();
         testing::Settle();
         w.KvPredict1().PumpEvents = pump;
         EXPECT_EQ(modal_titles.size(), 1u);
       }},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    acted = 0;
    run.run();
    ASSERT_EQ(acted, 1);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(tip,
              "Download and Import Stats (Test Formula is running; available again once it ends)");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(w.Running());
    EXPECT_TRUE(import->isEnabled());
    EXPECT_EQ(import->toolTip().toStdString(), "Download and Import Stats");
    EXPECT_TRUE(opens());
  }
}

// The printed page's text without blanks (pdftotext spaces a line by its glyphs).
std::string PrintedText(TestWindow& window, const std::filesystem::path& pdf) {
  testing::PrintIntoPdf printer(pdf);
  window.Print()->trigger();
  std::string text = printer.Take();
  std::erase(text, ' ');
  return text;
}

// A change of year while a test runs ends the run first, as a switch to
// another window does: the result is that of the season the run started on,
// stopped after the same formula. Then the week boxes name the weeks of the
// year now loaded, the printed heading names what was tested, and the next
// Start tests the loaded year.
TEST_F(TestWindowTest, AChangeOfYearEndsARunFirst) {
  Open();
  TestWindow& w = *window;
  TypeBenchmarkGrid();
  w.SortByW()->setChecked(true);
  // The same test by an engine of its own on the seasons of 2001.
  const SeasonArrays before = shell.state.session.Arrays;
  CurrentFormula formula = shell.state.session.Formula;
  FormulaArray upper{};
  TestRunFlags flags;
  ASSERT_EQ(MapTestControls(w.Controls(), SystemDecimalSeparator(), before, formula, upper, flags),
            "");
  // After the 1000th progress event (20,000 formulas) the next pump brings
  // the choice of 2000 in the year box.
  AtProgressEvent(1000, [&] {
    QComboBox* years = shell.main->cboYears();
    years->setCurrentIndex(years->findText("2000"));
    shell.main->cboYears_Click();
  });
  RunTest();
  ASSERT_EQ(shell.state.session.Arrays.CurrentYear, 2000);
  EXPECT_EQ(dones, 0);
  EXPECT_EQ(w.KvPredict1().FormulaCount, 20000);
  KvPredict clean(before, formula);
  int events = 0;
  clean.Progress = [&](FormulaRecord&, FormulaRecord&, const std::string&, const std::string&) {
    if (++events == 1000) formula.StopRequested = -1;
  };
  clean.TestFormulas(flags.SortByWin, flags.HomeTeam, flags.AwayTeam, formula.FormulaParams, upper,
                     flags.LogtoDisk, formula.FormulaCriteria, flags.WeeklyDisplay,
                     flags.QuickMode);
  ASSERT_EQ(clean.FormulaCount, 20000);
  const ResultBoxes best = ResultBoxTexts(clean.ArrBest, SystemDecimalSeparator());
  const ResultBoxes worst = ResultBoxTexts(clean.ArrWorst, SystemDecimalSeparator());
  for (int box = 0; box < 13; ++box) {
    EXPECT_EQ(Best(box), best[box]) << box;
    EXPECT_EQ(Worst(box), worst[box]) << box;
  }
  // The week boxes name the weeks of 2000; the page names the test of 2001.
  const std::vector<std::string>& weeks = shell.state.session.Arrays.WeekLabels;
  for (QComboBox* box : {w.CboStartWeek(), w.CboEndWeek()}) {
    ASSERT_EQ(box->count(), static_cast<int>(weeks.size()));
    for (int i = 0; i < box->count(); ++i)
      EXPECT_EQ(box->itemText(i).toStdString(), weeks[i]) << i;
  }
  EXPECT_EQ(w.CboEndWeek()->currentText(), "Wk 17 of 2000");
  const std::filesystem::path pdf = shell.folder.path() / "result.pdf";
  std::string page = PrintedText(w, pdf);
  EXPECT_NE(page.find("TavexFormulasfor-2001"), std::string::npos) << page;
  EXPECT_NE(page.find("(forWk3of2001thruWk17of2001)"), std::string::npos) << page;
  // The next test is of 2000, and its page says so.
  RunTest();
  EXPECT_EQ(dones, 1);
  page = PrintedText(w, pdf);
  EXPECT_NE(page.find("TavexFormulasfor-2000"), std::string::npos) << page;
  EXPECT_NE(page.find("(forWk1of2000thruWk17of2000)"), std::string::npos) << page;
}

// A whole season's record ("105-93-11") is wider than the record boxes'
// layout was made for: each result box shows its whole text, in a smaller
// font where it must, never a cut one that reads as another record.
TEST_F(TestWindowTest, EveryResultBoxShowsItsWholeText) {
  Open("Wk 21 of 2001");
  TestWindow& w = *window;
  w.CboStartWeek()->setCurrentIndex(w.CboStartWeek()->findText("Wk 1 of 2001"));
  Type(w.Text1(3), "1");
  Type(w.Text2(3), "3");
  RunTest();
  ASSERT_EQ(dones, 1);
  ASSERT_GE(Best(9).size(), 8u) << Best(9);
  EXPECT_EQ(Summary(0), Best(9));
  std::vector<QLineEdit*> boxes = {w.txtBest(0), w.txtBest(1), w.txtBest(2)};
  for (int box = 0; box < 13; ++box) {
    boxes.push_back(w.best(box));
    boxes.push_back(w.worst(box));
  }
  // As laid out for the screen, and once the window is narrower.
  for (const bool narrower : {false, true}) {
    if (narrower) {
      shell.main->resize(shell.main->width() * 3 / 4, shell.main->height());
      testing::Settle();
    }
    for (QLineEdit* box : boxes)
      EXPECT_TRUE(CaptionFits(box))
          << box->objectName().toStdString() << " \"" << box->text().toStdString() << "\" at "
          << box->font().pointSizeF() << " pt, narrower " << narrower;
  }
}

// A run that saves formulas has the editor list its files, which reloads the
// editor's formula and refreshes the window: the ranges typed stay. The
// printed page states the ranges that run tested, also once a change of year
// has shown the editor's formula in the boxes again and once other ranges
// are typed.
TEST_F(TestWindowTest, ThePrintedResultStatesTheRangesItsRunTested) {
  Open();
  TestWindow& w = *window;
  // Home-field advantage 1 to 5 and multipliers 0.8 to 1.2, every formula saved.
  Type(w.Text1(3), "1");
  Type(w.Text2(3), "5");
  Type(w.Text1(9), UsersDecimal("0.8"));
  Type(w.Text2(9), UsersDecimal("1.2"));
  w.ChkSaveFormulas()->setChecked(true);
  RunTest();
  ASSERT_EQ(dones, 1);
  ASSERT_TRUE(shell.folder.Exists("Good0.fla"));
  const std::vector<std::string> files = shell.main->formulaEditor()->FormulaFiles();
  EXPECT_NE(std::find(files.begin(), files.end(), "Good0.fla"), files.end());
  const std::pair<QLineEdit*, QString> typed[] = {{w.Text1(3), "1"},
                                                  {w.Text2(3), "5"},
                                                  {w.Text1(9), UsersDecimal("0.8")},
                                                  {w.Text2(9), UsersDecimal("1.2")},
                                                  {w.Text1(1), "1"},
                                                  {w.Text2(1), "1"}};
  for (const auto& [box, text] : typed)
    EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
  const std::string best_hfa = "HomeFieldAdvantage-" + Best(2);
  const std::string ranges[] = {"HomeFieldAdvantage-1To5",
                                "PredictedScoreMultiplier-" + UsersDecimalText("0.8To1.2"),
                                "MinimumPointDifferential-1To1"};
  const std::filesystem::path pdf = shell.folder.path() / "result.pdf";
  auto expect_page = [&](const char* when) {
    const std::string page = PrintedText(w, pdf);
    for (const std::string& range : ranges)
      EXPECT_NE(page.find(range), std::string::npos) << when << ": " << range << "\n" << page;
    const size_t best = page.find("TheBestFormulawas:");
    ASSERT_NE(best, std::string::npos) << when;
    EXPECT_NE(page.find(best_hfa, best), std::string::npos) << when << "\n" << page;
    EXPECT_NE(page.find("TavexFormulasfor-2001"), std::string::npos) << when;
  };
  expect_page("after the saving run");

  // A change of year refreshes the boxes with the editor's formula, the
  // results stay: the page still states the run.
  QComboBox* years = shell.main->cboYears();
  years->setCurrentIndex(years->findText("2000"));
  shell.main->cboYears_Click();
  testing::Settle();
  ASSERT_EQ(shell.state.session.Arrays.CurrentYear, 2000);
  EXPECT_EQ(w.Text1(3)->text(), "3");
  EXPECT_EQ(w.Text2(3)->text(), "3");
  expect_page("after a change of year");
  Type(w.Text1(3), "2");
  Type(w.Text2(3), "4");
  expect_page("with other ranges typed");
}

// A run whose results no event brought to the window: stopped before the
// engine began (no formula graded), stopped in its first formula (graded,
// but a long run reports every 20th formula), or with no formula that has
// the decided games the minimum asks. Whatever an earlier run showed, the
// result places, the page and Save Best hold that run's formulas, or say
// that there are none, with no figure.
TEST_F(TestWindowTest, ARunWhoseResultsNoEventBroughtShowsItsOwnOrSaysThereAreNone) {
  Open();
  TestWindow& w = *window;
  w.chkFast()->setChecked(true);
  w.KvPredict1().Threads = 1;
  TypeBenchmarkGrid();
  const TestControls grid = w.Controls();
  TestControls single = grid;
  single.Text2 = single.Text1;
  single.txtrola[1] = single.txtrola[0];
  // Start, with a click on Stop for the window's pump before the engine's call.
  auto start_stopped = [&] {
    QObject::disconnect(w.m_Timer(), &QTimer::timeout, nullptr, nullptr);
    QObject::connect(w.m_Timer(), &QTimer::timeout, &w, [&w] {
      QTimer::singleShot(0, &w, [&w] { w.cmdStop()->click(); });
      w.m_Timer_ThatTime();
    });
    RunTest();
    QObject::disconnect(w.m_Timer(), &QTimer::timeout, nullptr, nullptr);
    QObject::connect(w.m_Timer(), &QTimer::timeout, &w, [&w] { w.m_Timer_ThatTime(); });
  };
  // Stop at the engine's first pump, while the first formula is graded.
  auto stop_in_first_formula = [&] {
    const std::function<void()> pump = w.KvPredict1().PumpEvents;
    int pumps = 0;
    w.KvPredict1().PumpEvents = [&] {
      if (++pumps == 1) w.cmdStop()->click();
      pump();
    };
    RunTest();
    w.KvPredict1().PumpEvents = pump;
  };
  auto too_few_games = [&] {
    w.ApplyControls(single);
    w.txtMin()->setText("100000");
    RunTest();
  };
  const struct {
    const char* name;
    std::function<void()> run;
    int64_t graded;
    const char* none;  // the summary's reason; null when a formula was ranked
    const char* line;
    const char* range;  // the tested range of row 1 on the page
  } cases[] = {
      {"stopped before the engine began", start_stopped, 0, "none graded", "Noformulawasgraded.",
       "MinimumPointDifferential-0To3"},
      {"stopped in the first formula", stop_in_first_formula, 1, nullptr, nullptr,
       "MinimumPointDifferential-0To3"},
      {"no formula with the decided games", too_few_games, 1, "too few games",
       "Noformulahadthedecidedgamestoberanked.", "MinimumPointDifferential-0To0"},
  };
  const std::filesystem::path pdf = shell.folder.path() / "result.pdf";
  const char separator = SystemDecimalSeparator();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One formula graded and shown first.
    w.ApplyControls(single);
    w.txtMin()->setText("0");
    RunTest();
    ASSERT_TRUE(w.KvPredict1().Ranked());
    ASSERT_FALSE(w.vbaRE()->toPlainText().isEmpty());
    w.ApplyControls(grid);

    c.run();
    EXPECT_FALSE(w.Running());
    EXPECT_EQ(w.KvPredict1().FormulaCount, c.graded);
    ResultBoxes best, worst;
    std::array<std::string, 3> summary;
    if (c.none) {
      EXPECT_FALSE(w.KvPredict1().Ranked());
      best[9] = "None";
      summary = {"None", "", c.none};
    } else {
      ASSERT_TRUE(w.KvPredict1().Ranked());
      best = ResultBoxTexts(w.KvPredict1().ArrBest, separator);
      worst = ResultBoxTexts(w.KvPredict1().ArrWorst, separator);
      summary = CurrentBestTexts(best, worst);
    }
    for (int box = 0; box < 13; ++box) {
      EXPECT_EQ(Best(box), best[box]) << box;
      EXPECT_EQ(Worst(box), worst[box]) << box;
    }
    for (int box = 0; box < 3; ++box)
      EXPECT_EQ(Summary(box), summary[box]) << box;
    EXPECT_EQ(Summary(1).find('%') == std::string::npos, c.none != nullptr);
    // No breakdown of an earlier formula.
    EXPECT_TRUE(w.vbaRE()->toPlainText().isEmpty());
    const std::string page = PrintedText(w, pdf);
    EXPECT_NE(page.find(c.range), std::string::npos) << page;
    if (c.none) {
      EXPECT_NE(page.find(c.line), std::string::npos) << page;
      EXPECT_EQ(page.find("TheUnitWin"), std::string::npos) << page;
      EXPECT_EQ(page.find("TheWorstFormulawas:"), std::string::npos) << page;
    } else {
      EXPECT_NE(page.find("TheUnitWinwouldbe-" + best[11]), std::string::npos) << page;
      EXPECT_EQ(page.find("Noformula"), std::string::npos) << page;
    }
    // Save Best saves only a formula shown.
    shell.host.messages.clear();
    shell.host.inputs = {"shown"};
    w.cmdBest()->click();
    if (c.none) {
      ASSERT_EQ(shell.host.messages.size(), 1u);
      EXPECT_EQ(shell.host.messages[0], "There is no formula to save: no test has ranked one.");
      EXPECT_FALSE(shell.folder.Exists("shown.fla"));
    } else {
      EXPECT_EQ(shell.host.messages.back(), "File Saved !");
      EXPECT_TRUE(shell.folder.Exists("shown.fla"));
      std::filesystem::remove(shell.folder.path() / "shown.fla");
    }
  }
}

TEST_F(TestWindowTest, WithTheLogTheFilesThatMeetTheCriteriaAreSavedAndListed) {
  Open();
  TestWindow& w = *window;
  TypeBenchmarkGrid();
  w.ChkSaveFormulas()->setChecked(true);
  EXPECT_EQ(Setting<std::string>("Preference", "SaveFormulas", "").get(), "1");
  w.txtPercentLower()->setText("65");
  w.txtMin()->setText("60");
  RunTest();
  EXPECT_EQ(w.TestFormula().FormulaCriteria, (std::array<float, 5>{0, 100, 65, 100, 60}));
  EXPECT_EQ(formula().FormulaCriteria, (std::array<float, 5>{}));
  int good = 0, bad = 0;
  const std::regex kGood("Good[0-9]+\\.fla"), kBad("Bad[0-9]+\\.fla");
  for (const auto& entry : std::filesystem::directory_iterator(shell.folder.path())) {
    const std::string name = entry.path().filename().string();
    good += std::regex_match(name, kGood);
    bad += std::regex_match(name, kBad);
  }
  EXPECT_EQ(good, 398);
  EXPECT_EQ(bad, 0);
  const std::string log = shell.folder.Read("FormulaList.txt");
  EXPECT_NE(log.find("Formula list was completed on"), std::string::npos);
  // The editor lists the new files.
  const std::vector<std::string> files = shell.main->formulaEditor()->FormulaFiles();
  EXPECT_NE(std::find(files.begin(), files.end(), "Good0.fla"), files.end());
  // View Log opens it now.
  CloseNextModal();
  w.cmdLog()->click();
  EXPECT_EQ(modal_titles.size(), 1u);
}

TEST_F(TestWindowTest, ABoxThatHoldsNoNumberIsRefusedByNameAndNothingRuns) {
  Open();
  TestWindow& w = *window;
  // A first test over turnovers 1 to 3.
  w.Text2(8)->setText("3");
  RunTest();
  ASSERT_EQ(dones, 1);
  ASSERT_EQ(w.m_UpperRange()[fpTurnoverValue], 3);
  const int formulas = w.KvPredict1().FormulaCount;
  // A number too large for a Single, a text that is no number, a fraction
  // of a game: each is refused by name and no test runs on another number.
  const struct {
    QLineEdit* box;
    std::string text;
    std::string refusal;
  } cases[] = {
      {w.Text2(8), "1e39",
       "Turnover Value (to) must be a number from -3" + UsersDecimalText(".402823") + "E+38 to 3" +
           UsersDecimalText(".402823") + "E+38, not \"1e39\"."},
      {w.Text2(8), "3 turnovers", "Turnover Value (to) must be a number, not \"3 turnovers\"."},
      {w.txtrola(1), UsersDecimalText("4.5"),
       "Rolling Average (to) must be a whole number, not \"" + UsersDecimalText("4.5") + "\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    const QString kept = c.box->text();
    c.box->setText(QString::fromStdString(c.text));
    shell.host.messages.clear();
    w.cmdStart()->click();
    ASSERT_TRUE(testing::WaitFor("the refusal", [&] { return !shell.host.messages.empty(); }));
    EXPECT_EQ(shell.host.messages, std::vector<std::string>{c.refusal});
    EXPECT_EQ(shell.host.icons.back(), MsgIcon::Exclamation);
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(w.KvPredict1().FormulaCount, formulas);
    EXPECT_EQ(w.m_UpperRange()[fpTurnoverValue], 3);
    EXPECT_TRUE(w.cmdStart()->isEnabled());
    EXPECT_FALSE(w.cmdStop()->isEnabled());
    c.box->setText(kept);
  }
  EXPECT_EQ(params()[fpTurnoverValue], 1);  // the current formula's
}

// Save Best makes the saved formula the current one through the editor, its
// source: the editor shows it and the band names it, and the predictions
// shown next are that formula's. A name refused changes nothing.
TEST_F(TestWindowTest, AfterSaveBestTheBandTheEditorAndThePredictionsNameOneFormula) {
  Open();
  TestWindow& w = *window;
  // Home-field advantages 5 to 9 over weeks 3 to 17: the best is not bench's 3.
  Type(w.Text1(3), "5");
  Type(w.Text2(3), "9");
  w.CboStartWeek()->setCurrentIndex(w.CboStartWeek()->findText("Wk 3 of 2001"));
  w.CboEndWeek()->setCurrentIndex(w.CboEndWeek()->findText("Wk 17 of 2001"));
  RunTest();
  const std::string hfa = Best(2);
  ASSERT_NE(hfa, "3");
  auto* editor = dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(false));
  ASSERT_NE(editor, nullptr);
  QLabel* band = shell.main->formulaNameLabel();
  ASSERT_EQ(band->text(), "bench");
  const FormulaArray before = params();

  // A name with a character that turns the text around: refused by its code,
  // and the current formula, the editor and the band stay.
  shell.host.inputs = {"rtl\u202Egnp"};
  w.cmdBest()->click();
  EXPECT_EQ(shell.host.messages.back(),
            "You entered a bad filename, The formula was not saved !\r\nA formula's name may not "
            "hold a character that does not show: \"rtl<U+202E>gnp.fla\"");
  EXPECT_EQ(params(), before);
  EXPECT_EQ(band->text(), "bench");
  EXPECT_EQ(editor->Combo2()->findText("rtl\u202Egnp.fla"), -1);
  EXPECT_EQ(ListFormulaFiles(shell.folder.path(), false), (std::vector<std::string>{"bench.fla"}));

  // Saved: the editor selects it, shows its numbers and the band names it.
  shell.host.inputs = {"best"};
  w.cmdBest()->click();
  EXPECT_EQ(shell.host.messages.back(), "File Saved !");
  EXPECT_EQ(band->text(), "best");
  EXPECT_EQ(editor->Combo2()->currentText(), "best.fla");
  EXPECT_EQ(shell.state.session.Formula.FormulaFile, "best.fla");
  EXPECT_EQ(editor->txtFla(fpHomeFieldAdv)->text().toStdString(), hfa);
  EXPECT_EQ(params()[fpHomeFieldAdv], std::stof(hfa));
  EXPECT_EQ(params(), shell.EditorFormula());
  // The ranges typed and the results shown stay.
  EXPECT_EQ(w.Text1(3)->text(), "5");
  EXPECT_EQ(w.Text2(3)->text(), "9");
  EXPECT_EQ(Best(2), hfa);

  // The predictions of the week are the formula's the band names: best's,
  // then bench's once the editor selects it, then best's again.
  shell.main->cToolbar1_ButtonClick(4);
  auto* predictions = dynamic_cast<PredictionsWindow*>(shell.main->activeChild());
  ASSERT_NE(predictions, nullptr);
  auto points = [&] {
    std::vector<std::string> cells;
    Grid& grid = *predictions->grid();
    for (int32_t row = 1; row <= grid.Rows(); ++row)
      cells.push_back(grid.CellText(row, 2) + " @ " + grid.CellText(row, 4));
    return cells;
  };
  const std::vector<std::string> best = points();
  ASSERT_EQ(best.size(), 15u);
  auto select = [&](const char* name) {
    editor->Combo2()->setCurrentIndex(editor->Combo2()->findText(name));
    editor->Combo2_Click();
  };
  select("bench.fla");
  EXPECT_EQ(band->text(), "bench");
  EXPECT_NE(points(), best);
  select("best.fla");
  EXPECT_EQ(band->text(), "best");
  EXPECT_EQ(points(), best);
}

}  // namespace
}  // namespace tavex
