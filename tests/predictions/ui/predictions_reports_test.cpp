#include <gtest/gtest.h>

#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "predictions/report_html.h"
#include "predictions/ui/single_game_window.h"
#include "predictions_window_fixture.h"
#include "shell/ui/download_window.h"
#include "shell/ui/toolbar_pictures.h"
#include "support/ui/control_pictures.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

using testing::ReportTablesOf;

using testing::kSidesPicks;
using testing::kTotalsPicks;

// The grid's cells, row by row.
std::vector<std::vector<std::string>> Cells(Grid& grid) {
  std::vector<std::vector<std::string>> cells;
  for (int32_t row = 1; row <= grid.Rows(); ++row) {
    cells.emplace_back();
    for (int32_t column = 1; column <= grid.Columns(); ++column)
      cells.back().push_back(grid.CellText(row, column));
  }
  return cells;
}

// Week 17 of 2001 in the Predictions window, with copies of formula F in
// both consensus folders.
class ReportsTest : public testing::PredictionsWindowTest {
 protected:
  void SetUp() override {
    for (const char* folder : {"Consensus", "ConsensusOU"})
      for (const char* name : {"F1.fla", "F2.fla", "F3.fla"})
        shell.folder.Write(std::filesystem::path(folder) / name, testing::kFormulaFText);
    Start(17);
  }
  void TearDown() override {
    Printer::Reset();
    Printer::SetPdfFileChooser(nullptr);
    clsPrintDialog::SetDialogRunner(nullptr);
  }
  // The editor's formula is the current one again, with the window's mode
  // and the selected week (week 17 of 2001 unless said).
  void ExpectEditorFormula(int week = 38) {
    EXPECT_EQ(params(), shell.EditorFormula());
    EXPECT_EQ(params()[fpCurrentWeek], week);
    EXPECT_EQ(params()[fpHomeFieldAdv], 3);
    EXPECT_EQ(params()[fpMaxPointDiff], 10);
    EXPECT_EQ(params()[fpTotalsMode], window().oubut()->isChecked() ? 1 : 0);
  }
  // Prints into a PDF file of the program folder; `confirm` answers the
  // printer dialog. Returns the file.
  std::filesystem::path PrintTo(bool confirm) {
    const std::filesystem::path pdf = Folder() / "report.pdf";
    Printer::Reset();
    Printer::SetPdfFileChooser([this, pdf] {
      ++files_asked;
      return QString::fromStdString(pdf.string());
    });
    clsPrintDialog::SetDialogRunner([this, confirm](QPrinter&, int32_t&, QWidget*) {
      ++dialogs;
      return confirm;
    });
    return pdf;
  }

  // Once the Predictions window `w` has gone, a switch shows window `name`:
  // its grid `grid` holds what its own refresh computes now.
  void ExpectShownAsItsRefreshShowsIt(QPointer<PredictionsWindow>& w, const char* name,
                                      const char* grid) {
    ASSERT_TRUE(testing::WaitFor("the Predictions window gone", [&] { return w.isNull(); }));
    testing::Settle();
    ChildWindow* shown = shell.main->activeChild();
    ASSERT_EQ(shown->windowName(), name);
    Grid* table = shown->findChild<Grid*>(grid);
    ASSERT_NE(table, nullptr);
    const auto cells = Cells(*table);
    ASSERT_FALSE(cells.empty());
    shown->refresh();
    EXPECT_EQ(Cells(*table), cells);
  }

  int dialogs = 0;
  int files_asked = 0;
};

// Runs `act`, which pops up a menu and returns once it closes, choosing the
// item `choose` times below the top with the keyboard (0: dismisses the menu).
void WhileMenuShows(int choose, const std::function<void()>& act, QRect* shown_at) {
  testing::WhenShown<QMenu> user([&](QMenu* menu) {
    if (shown_at) *shown_at = menu->geometry();
    if (choose == 0) {
      QTest::keyClick(menu, Qt::Key_Escape);
      return;
    }
    menu->setActiveAction(menu->actions()[choose - 1]);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  act();
  EXPECT_TRUE(user.Acted()) << "no menu showed";
}

TEST_F(ReportsTest, TheConsensusButtonShowsTheFiveReportsBelowItAndRunsTheChoice) {
  PredictionsWindow& w = window();
  QStringList items;
  for (QAction* item : w.reportMenu()->actions())
    items << item->text();
  EXPECT_EQ(items, (QStringList{"View Consensus", "Print Consensus", "View All Consensus",
                                "View Range", "Print Range"}));
  // Each with a picture of the main window's menus: 15 to view, 16 to print.
  auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
  const QImage view = picture(MenuPicture(kMenuPictureView));
  const QImage print = picture(MenuPicture(kMenuPicturePrint));
  ASSERT_FALSE(view.isNull());
  ASSERT_FALSE(print.isNull());
  EXPECT_NE(view, print);
  const QList<QAction*> actions = w.reportMenu()->actions();
  for (int i : {0, 2, 3})
    EXPECT_EQ(picture(actions[i]->icon()), view) << actions[i]->text().toStdString();
  for (int i : {1, 4})
    EXPECT_EQ(picture(actions[i]->icon()), print) << actions[i]->text().toStdString();
  // Dismissed: nothing runs.
  QRect at;
  WhileMenuShows(
      0, [&] { w.CmdConsensus()->click(); }, &at);
  EXPECT_TRUE(opened.empty());
  const QPoint below = w.CmdConsensus()->mapToGlobal(
      QPoint(w.CmdConsensus()->width() / 2, w.CmdConsensus()->height()));
  EXPECT_EQ(at.topLeft(), below);
  // The fourth item: the range page.
  WhileMenuShows(
      4, [&] { w.CmdConsensus()->click(); }, nullptr);
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{"RangeReport.htm"});
  // The first: the consensus page.
  WhileMenuShows(
      1, [&] { w.CmdConsensus()->click(); }, nullptr);
  EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"RangeReport.htm", "Consensus.htm"}));
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(ReportsTest, ViewConsensusOpensThePicksOfEveryFormulaSidesAndTotals) {
  editor().show();
  window().RunReport(1);
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{"Consensus.htm"});
  EXPECT_EQ(shows, std::vector<int>{4});
  EXPECT_TRUE(editor().isHidden());
  ExpectEditorFormula();
  auto tables = ReportTablesOf(Folder() / "Consensus.htm");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0][0][0],
            "<Big>Tavex Sides Consensus Report for Wk 17 of 2001 - 12-12-2026</Big>");
  ASSERT_EQ(tables[1].size(), 4u);
  EXPECT_EQ(tables[1][0][1], "NE  @ Car  6.5");
  EXPECT_EQ(tables[1][0][2], "Jac @ Chi  -6");
  EXPECT_EQ(tables[1][0][11], "Atl @ StL  -14.5");
  for (int f = 1; f <= 3; ++f) {
    ASSERT_EQ(tables[1][f].size(), 16u);
    EXPECT_EQ(tables[1][f][0], 'F' + std::to_string(f));
    EXPECT_EQ(std::vector<std::string>(tables[1][f].begin() + 1, tables[1][f].end()), kSidesPicks);
  }
  // Over / Under: the totals folder, its page and the totals' picks.
  window().oubut()->click();
  window().RunReport(1);
  ASSERT_EQ(OpenedNames().back(), "OUConsensus.htm");
  tables = ReportTablesOf(Folder() / "OUConsensus.htm");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[1][0][1], "NE  @ Car  36");
  EXPECT_EQ(std::vector<std::string>(tables[1][1].begin() + 1, tables[1][1].end()), kTotalsPicks);
  ExpectEditorFormula();
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(ReportsTest, AllConsensusAndRangePagesOpen) {
  window().RunReport(3);
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{"AllConsensus.htm"});
  EXPECT_EQ(shows, std::vector<int>{-1});
  ExpectEditorFormula();
  auto tables = ReportTablesOf(Folder() / "AllConsensus.htm");
  // The heading, then per formula its name, parameters, options, band and weeks.
  ASSERT_GE(tables.size(), 6u);
  EXPECT_EQ(tables[0][0][0], "Tavex All Consensus Report (Sides) for Wk 17 of 2001 - 12-12-2026");
  EXPECT_EQ(tables[1][0][0], "F1");
  const testing::HtmlTable& weeks = tables[5];
  ASSERT_EQ(weeks.size(), 18u);  // the heading row and weeks 1 to 17
  EXPECT_EQ(weeks[1], (testing::HtmlRow{"1 of 2001", "4-4-1", "50.00%", "4-4-1", "50.00%"}));
  EXPECT_EQ(weeks[17], (testing::HtmlRow{"17 of 2001", "3-4-0", "42.86%", "92-84-7", "52.27%"}));

  window().RunReport(4);
  ASSERT_EQ(OpenedNames().back(), "RangeReport.htm");
  EXPECT_EQ(shows.back(), -1);
  ExpectEditorFormula();
  tables = ReportTablesOf(Folder() / "RangeReport.htm");
  ASSERT_EQ(tables.size(), 7u);  // the heading, and per formula its name and games
  EXPECT_EQ(tables[1][0][0], "F1.fla");
  const testing::HtmlTable& games = tables[2];
  ASSERT_EQ(games.size(), 1u + 2u * 15u);
  EXPECT_EQ(games[1], (testing::HtmlRow{"New England@Carolina", "2.8 to -6.1", "New England"}));
  EXPECT_EQ(games[2], (testing::HtmlRow{" ", "4.9 to 13.8", "Carolina"}));
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(ReportsTest, AReportThatCannotBeWrittenIsShownAndNotOpened) {
  std::filesystem::create_directory(Folder() / "Consensus.htm");
  window().RunReport(1);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_NE(shell.host.messages[0].find("Consensus.htm"), std::string::npos)
      << shell.host.messages[0];
  ExpectEditorFormula();
}

TEST_F(ReportsTest, PrintConsensusPrintsTheHeadingTheGamesAndEveryFormula) {
  const std::filesystem::path pdf = PrintTo(true);
  window().RunReport(2);
  EXPECT_EQ(dialogs, 1);
  const std::string text = testing::PrintedText(pdf);
  EXPECT_NE(text.find("Tavex Sides Consensus Report for Wk 17 of 2001 - Printed:12-12-2026"),
            std::string::npos)
      << text;
  for (const char* shown : {"F1", "F2", "F3", "@Car", "@Chi", "6.5", "-14.5", "Pit", "Min"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(shell.host.messages.empty());
  ExpectEditorFormula();
  testing::KeepDocument(QString::fromStdString(pdf.string()), "print-consensus.pdf");
}

TEST_F(ReportsTest, PrintRangeRepeatsItsHeadingOnEveryPage) {
  // Six formulas of fifteen games: more than a page.
  for (const char* name : {"F4.fla", "F5.fla", "F6.fla"})
    shell.folder.Write(std::filesystem::path("Consensus") / name, testing::kFormulaFText);
  const std::filesystem::path pdf = PrintTo(true);
  window().RunReport(5);
  const std::vector<std::string> pages = testing::PdfPages(pdf);
  ASSERT_GE(pages.size(), 2u);
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string heading =
        "Tavex Range Report for Wk 17 of 2001 - Printed:12-12-2026 - Page " + std::to_string(p + 1);
    EXPECT_NE(pages[p].find(heading), std::string::npos) << p << "\n" << pages[p];
  }
  const std::string text = testing::PrintedText(pdf);
  EXPECT_NE(text.find("Using F1.fla, the following will result in a play:"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Using F6.fla, the following will result in a play:"), std::string::npos);
  EXPECT_NE(text.find("If the line is 2.8 to -6.1 then play New England if it's 4.9 to 13.8 then "
                      "play Carolina"),
            std::string::npos);
  EXPECT_TRUE(shell.host.messages.empty());
  ExpectEditorFormula();
  testing::KeepDocument(QString::fromStdString(pdf.string()), "print-range.pdf");
}

TEST_F(ReportsTest, CancellingThePrinterDialogPrintsNothing) {
  for (int report : {2, 5}) {
    SCOPED_TRACE(report);
    const std::filesystem::path pdf = PrintTo(false);
    window().RunReport(report);
    EXPECT_EQ(dialogs, 1);
    dialogs = 0;
    EXPECT_EQ(files_asked, 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(Printer::Current().DocumentOpen());
  }
  EXPECT_TRUE(shell.host.messages.empty());
  EXPECT_TRUE(opened.empty());
}

TEST_F(ReportsTest, SmartPredictionsSaveEachGamesFormulaAndLeaveTheEditorsFormula) {
  PredictionsWindow& w = window();
  w.mnuSaveFormulas()->trigger();
  w.cmdSmartPred()->click();
  EXPECT_TRUE(shell.host.messages.empty());
  ExpectEditorFormula();
  EXPECT_TRUE(w.progBar()->isHidden());
  EXPECT_EQ(w.progBar()->Caption(), "Calculating Smart Predictions....100.0%");
  EXPECT_EQ(w.progBar()->Value(), 100);
  EXPECT_TRUE(grid().Redraw());
  ASSERT_EQ(grid().Rows(), 15);
  EXPECT_EQ(grid().CellText(1, 1), "New England");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Folder()))
    files += entry.path().filename().string().rfind("W38", 0) == 0;
  EXPECT_EQ(files, 15);
  EXPECT_EQ(shell.folder.Read("W38CarNew.FLA"), "4,3,7,1,60,40,3,50,50,0,5.5,0,0,0\r\n");
  // Not formula files: the program folder's list does not show them.
  w.File2()->Refresh();
  EXPECT_EQ(w.File2()->Entries(), std::vector<std::string>{"F.fla"});
}

// The smart formula files in the program folder, by name.
std::map<std::string, std::string> SmartFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("W", 0) == 0 && name.ends_with(".FLA"))
      files[name] = ReadFileBytes(entry.path()).value_or("");
  }
  return files;
}

// Another year chosen while Smart Predict searches a game's formula ends the
// run first, as it ends a Test Formula run: the games searched before keep
// the files their search on 2001 gave, no game after is searched, saved or
// predicted on the seasons of 2000, and the grid then holds the plain
// predictions of the week now selected, no row of the smart run among them.
TEST_F(ReportsTest, AChangeOfYearDuringSmartPredictionsEndsThemFirst) {
  PredictionsWindow& w = window();
  w.mnuSaveFormulas()->trigger();
  w.cmdSmartPred()->click();
  const std::map<std::string, std::string> searched = SmartFiles(Folder());
  ASSERT_EQ(searched.size(), 15u);
  for (const auto& [name, text] : searched)
    std::filesystem::remove(Folder() / name);

  // Again, with 2000 chosen in the year box during the fourth game's search.
  Predictions& p = w.predictions();
  KvPredict& engine = p.Engine();
  const std::function<void()> pump = engine.PumpEvents;
  int changes = 0;
  engine.PumpEvents = [&] {
    if (changes == 0 && p.SmartMode && p.StartSlot == 3) {
      ++changes;
      QComboBox* years = shell.main->cboYears();
      years->setCurrentIndex(years->findText("2000"));
      shell.main->cboYears_Click();
    }
    pump();
  };
  w.cmdSmartPred()->click();
  engine.PumpEvents = pump;
  ASSERT_EQ(changes, 1);
  ASSERT_EQ(shell.state.session.Arrays.CurrentYear, 2000);
  EXPECT_FALSE(w.Running());
  EXPECT_EQ(shell.state.session.Formula.StopRequested, 0);

  // The three games searched before the change, each with its 2001 file.
  const std::map<std::string, std::string> written = SmartFiles(Folder());
  EXPECT_EQ(written.size(), 3u);
  for (const auto& [name, text] : written) {
    ASSERT_EQ(searched.count(name), 1u) << name;
    EXPECT_EQ(text, searched.at(name)) << name;
  }

  // The grid: the plain predictions of the week of 2000 now selected.
  const std::string week = shell.main->cboWeek()->currentText().toStdString();
  EXPECT_TRUE(week.ends_with(" of 2000")) << week;
  const auto shown = Cells(grid());
  ASSERT_FALSE(shown.empty());
  w.cmdpred()->click();
  EXPECT_EQ(Cells(grid()), shown);
  EXPECT_TRUE(w.progBar()->isHidden());
  EXPECT_TRUE(grid().Redraw());
  EXPECT_EQ(params(), shell.EditorFormula());
  EXPECT_TRUE(shell.host.messages.empty());

  // The next smart run is of 2000 alone, its files named for its own games.
  const std::vector<std::string> names = p.SmartFileNames();
  w.cmdSmartPred()->click();
  const std::map<std::string, std::string> after = SmartFiles(Folder());
  for (const std::string& name : names)
    EXPECT_EQ(after.count(name), 1u) << name;
  EXPECT_EQ(after.size(), written.size() + names.size());
}

// Switching to another window during Smart Predict unloads the window while
// its run lets events run: the run ends after its formula in hand, on a core
// that outlives the window; no later game is searched or saved, and the
// current formula is the editor's, on sides, for the window now shown.
TEST_F(ReportsTest, SwitchingAwayDuringSmartPredictionsEndsThem) {
  QPointer<PredictionsWindow> w = Window();
  w->mnuSaveFormulas()->trigger();
  w->oubut()->click();  // totals
  ASSERT_EQ(params()[fpTotalsMode], 1);
  Predictions& p = w->predictions();
  KvPredict& engine = p.Engine();
  const std::function<void()> pump = engine.PumpEvents;
  int switches = 0;
  engine.PumpEvents = [&p, &switches, pump, this] {
    if (switches == 0 && p.SmartMode && p.StartSlot == 3) {
      ++switches;
      shell.main->cToolbar1_ButtonClick(0);
    }
    pump();
  };
  w->cmdSmartPred()->click();
  ASSERT_TRUE(testing::WaitFor("the Predictions window gone", [&] { return w.isNull(); }));
  testing::Settle();
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(shell.main->activeChild()->windowName(), "Form1");
  EXPECT_EQ(SmartFiles(Folder()).size(), 3u);
  EXPECT_EQ(params()[fpTotalsMode], 0);
  EXPECT_EQ(params(), shell.EditorFormula());
  EXPECT_EQ(shell.state.session.Formula.StopRequested, 0);
  EXPECT_TRUE(shell.host.messages.empty());
}

// Calls `act` once from the events the window's engine lets run, the first
// time `when` holds then; meanwhile counts the engine runs that start inside
// another (a pump of the engine while one of its pumps is running) and the
// popup menus shown (each dismissed at once). The engine's own pump comes
// back at the end, unless the window and its engine went meanwhile.
class DuringRun {
 public:
  DuringRun(PredictionsWindow& window, std::function<bool()> when, std::function<void()> act)
      : window_(&window), pump_(window.predictions().Engine().PumpEvents) {
    window.predictions().Engine().PumpEvents = [this, when = std::move(when),
                                                act = std::move(act)] {
      if (depth_ > 0) ++nested;
      ++depth_;
      if (acted == 0 && when()) {
        ++acted;
        act();
      }
      pump_();
      --depth_;
    };
    QObject::connect(&menus_, &QTimer::timeout, [this] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        ++menus;
        menu->close();
      }
    });
    menus_.start(10);
  }
  ~DuringRun() {
    if (window_) window_->predictions().Engine().PumpEvents = pump_;
  }

  int acted = 0;
  int nested = 0;
  int menus = 0;

 private:
  QPointer<PredictionsWindow> window_;
  std::function<void()> pump_;
  int depth_ = 0;
  QTimer menus_;
};

// The buttons that start a run of the window's engine.
std::vector<QPushButton*> RunButtons(PredictionsWindow& w) {
  return {w.cmdpred(), w.cmdSmartPred(), w.VSElastic2(), w.otherfac(), w.oubut(), w.CmdConsensus()};
}

// Clicks every run button as a user would (the hidden Predict as the shell
// presses it, by code), and the report menu's items by code.
void ClickEveryRunButton(PredictionsWindow& w) {
  for (QPushButton* button : RunButtons(w)) {
    if (button->isHidden())
      button->click();
    else
      QTest::mouseClick(button, Qt::LeftButton);
  }
  for (int report = 1; report <= 5; ++report)
    w.RunReport(report);
}

// A run of each kind the window's engine makes: how it starts, and the
// moment within it at which a test acts.
struct EngineRun {
  const char* name;
  std::function<void()> start;
  std::function<bool()> during;
};
std::vector<EngineRun> EachRun(PredictionsWindow& w) {
  Predictions& p = w.predictions();
  return {
      {"Smart Predict", [&w] { QTest::mouseClick(w.cmdSmartPred(), Qt::LeftButton); },
       [&p] { return p.SmartMode && p.StartSlot == 3; }},
      {"Predict", [&w] { w.cmdpred()->click(); }, [] { return true; }},
      {"View Consensus", [&w] { w.RunReport(1); }, [&p] { return p.ConsensusMode; }},
      {"View Range", [&w] { w.RunReport(4); }, [&p] { return p.RangeMode; }},
  };
}

// One run at a time: a click on any button that starts a run, while a
// prediction, Smart Predict or a report lets events run, starts no second
// run inside it. The
// buttons are disabled meanwhile, the option boxes keep their checks, and
// the first run ends as it would have alone; then every button works again.
TEST_F(ReportsTest, NoSecondRunStartsWhileOneLetsEventsRun) {
  PredictionsWindow& w = window();
  w.mnuSaveFormulas()->trigger();
  PrintTo(false);  // a printed report that started would end at its dialog
  for (const EngineRun& run : EachRun(w)) {
    SCOPED_TRACE(run.name);
    // Alone (twice: a page takes the colours the page before left).
    run.start();
    opened.clear();
    run.start();
    const auto rows = Cells(grid());
    const auto files = SmartFiles(Folder());
    const auto page = shell.folder.Read(opened.empty() ? "" : opened.back());
    const auto shown = opened;
    opened.clear();

    // With every run button clicked during it.
    std::vector<bool> enabled;
    DuringRun during(w, run.during, [&] {
      for (QPushButton* button : RunButtons(w))
        enabled.push_back(button->isEnabled());
      ClickEveryRunButton(w);
    });
    run.start();
    ASSERT_EQ(during.acted, 1);
    EXPECT_EQ(enabled, std::vector<bool>(6, false));
    EXPECT_EQ(during.nested, 0);
    EXPECT_EQ(during.menus, 0);
    EXPECT_EQ(opened, shown);
    EXPECT_TRUE(shell.folder.Read(opened.empty() ? "" : opened.back()) == page);
    EXPECT_EQ(Cells(grid()), rows);
    EXPECT_EQ(SmartFiles(Folder()), files);
    for (QPushButton* button : {w.VSElastic2(), w.otherfac(), w.oubut()})
      EXPECT_FALSE(button->isChecked()) << button->text().toStdString();
    for (QPushButton* button : RunButtons(w))
      EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_FALSE(w.Running());
    ExpectEditorFormula();
    EXPECT_TRUE(shell.host.messages.empty());
  }
  // The buttons work again: Other Factors runs with its box checked.
  QTest::mouseClick(w.otherfac(), Qt::LeftButton);
  EXPECT_TRUE(w.otherfac()->isChecked());
  EXPECT_EQ(params()[fpOtherFactors], 1);
}

// Single Game as the user opens it from the main window's toolbar: New
// England at Carolina, 6.5 and 36, predicted. The home team's points, or
// none when the window did not show.
std::optional<std::string> PredictSingleGame(MainWindow& main) {
  std::optional<std::string> home;
  testing::WhenShown<SingleGameWindow> user([&](SingleGameWindow* single) {
    single->Combo1()->setCurrentText("Carolina");
    single->Combo2()->setCurrentText("New England");
    single->Text1()->setText("6.5");
    single->Text2()->setText("36");
    QTest::mouseClick(single->Command3d1(), Qt::LeftButton);
    home = single->lblHome()->text().toStdString();
    single->Command3d2()->click();
  });
  main.cToolbar2()->actions().value(6)->trigger();
  return home;
}

// Whether Import Stats, opened from the main window's toolbar, showed its window.
bool OpensImportStats(MainWindow& main) {
  testing::WhenShown<DownloadWindow> user([](DownloadWindow* download) { download->close(); });
  main.cToolbar2()->actions().value(0)->trigger();
  return user.Acted();
}

// While a run puts other formulas in place of the editor's, what would read
// or change the current formula from outside it rests and says why: Single
// Game (which would predict with the run's formula) does not open, and the
// formula editor is disabled. Import Stats, which would write into the
// seasons the run reads game after game, rests too. All are back once the
// run has ended, and Single Game predicts with the editor's formula F.
TEST_F(ReportsTest, WhatWouldChangeARunsFormulaOrSeasonsRestsDuringIt) {
  PredictionsWindow& w = window();
  PrintTo(false);
  QAction* single = shell.main->cToolbar2()->actions().value(6);
  ASSERT_EQ(single->text(), "Single Game");
  QAction* import = shell.main->cToolbar2()->actions().value(0);
  ASSERT_EQ(import->text(), "Import Stats");
  QWidget& formula_editor = editor();
  ASSERT_EQ(PredictSingleGame(*shell.main), "19.4");
  for (const EngineRun& run : EachRun(w)) {
    SCOPED_TRACE(run.name);
    bool single_enabled = true, editor_enabled = true, import_enabled = true;
    std::string single_tip, editor_tip, import_tip;
    std::optional<std::string> predicted;
    bool imported = true;
    {
      DuringRun during(w, run.during, [&] {
        single_enabled = single->isEnabled();
        single_tip = single->toolTip().toStdString();
        editor_enabled = formula_editor.isEnabled();
        editor_tip = formula_editor.toolTip().toStdString();
        import_enabled = import->isEnabled();
        import_tip = import->toolTip().toStdString();
        predicted = PredictSingleGame(*shell.main);
        imported = OpensImportStats(*shell.main);
      });
      run.start();
      ASSERT_EQ(during.acted, 1);
    }
    EXPECT_FALSE(single_enabled);
    EXPECT_EQ(single_tip,
              "Predict a Single Game (Predictions is running; available again once "
              "it ends)");
    EXPECT_FALSE(editor_enabled);
    EXPECT_EQ(editor_tip, "Predictions is running; available again once it ends");
    EXPECT_EQ(predicted, std::nullopt) << "Single Game predicted during the run: " << *predicted;
    EXPECT_FALSE(import_enabled);
    EXPECT_EQ(import_tip,
              "Download and Import Stats (Predictions is running; available again once it ends)");
    EXPECT_FALSE(imported);
    // Back after the run.
    EXPECT_TRUE(single->isEnabled());
    EXPECT_EQ(single->toolTip().toStdString(), "Predict a Single Game");
    EXPECT_TRUE(formula_editor.isEnabled());
    EXPECT_EQ(formula_editor.toolTip().toStdString(), "");
    EXPECT_EQ(PredictSingleGame(*shell.main), "19.4");
    EXPECT_TRUE(import->isEnabled());
    EXPECT_EQ(import->toolTip().toStdString(), "Download and Import Stats");
    EXPECT_TRUE(OpensImportStats(*shell.main));
    EXPECT_TRUE(shell.host.messages.empty());
  }
}

// The button that started a run has the keyboard again after it, though it
// rested meanwhile: a second Space repeats the run rather than pressing the
// one button left enabled ("Web Info.").
TEST_F(ReportsTest, TheButtonThatStartedARunHasTheKeyboardAfterIt) {
  PredictionsWindow& w = window();
  shell.main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(shell.main.get(), testing::kWaitMs));
  for (QPushButton* button : {w.cmdSmartPred(), w.otherfac()}) {
    SCOPED_TRACE(button->text().toStdString());
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    bool rested = false;
    {
      DuringRun during(
          w, [] { return true; }, [&] { rested = !button->isEnabled(); });
      QTest::keyClick(button, Qt::Key_Space);
      ASSERT_EQ(during.acted, 1);
    }
    EXPECT_TRUE(rested);
    EXPECT_TRUE(button->hasFocus());
  }
  EXPECT_TRUE(w.otherfac()->isChecked());
}

// The window a switch shows during Smart Predict computes with the editor's
// formula (here the Statistics window's rolling average), not with the
// formula of the game the run had in hand.
TEST_F(ReportsTest, TheWindowShownBySwitchingDuringSmartPredictUsesTheEditorsFormula) {
  QPointer<PredictionsWindow> w = Window();
  Predictions& p = w->predictions();
  {
    DuringRun during(
        *w, [&] { return p.SmartMode && p.StartSlot == 3; },
        [this] { shell.main->cToolbar1_ButtonClick(6); });
    w->cmdSmartPred()->click();
    EXPECT_EQ(during.acted, 1);
  }
  ExpectShownAsItsRefreshShowsIt(w, "FORM6", "grdStats");
  EXPECT_EQ(params(), shell.EditorFormula());
}

// The texts of the rows Smart Predict leaves, as they are when its progress
// bar goes: the window's held-back refresh may put a plain prediction in the
// grid after that.
class SmartRows : public QObject {
 public:
  explicit SmartRows(PredictionsWindow& w) : p_(w.predictions()) {
    w.progBar()->installEventFilter(this);
  }
  std::vector<std::vector<std::string>> texts;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Hide && p_.Rows.size() > 0) {
      texts.clear();
      for (const PredictionRow& row : p_.Rows) {
        texts.emplace_back();
        for (const PredictionCell& cell : row.Cells)
          texts.back().push_back(cell.Text);
      }
    }
    return false;
  }

 private:
  Predictions& p_;
};

// What the band's boxes do during Smart Predict leaves its predictions as
// they are alone: another week, or the name style switched there and back,
// each while a game's formula is searched and while it predicts the game;
// the editor's formula is the current one after the run.
TEST_F(ReportsTest, TheBandDuringSmartPredictLeavesItsPredictionsWhole) {
  PredictionsWindow& w = window();
  Predictions& p = w.predictions();
  SmartRows smart(w);
  w.cmdSmartPred()->click();
  const auto alone = smart.texts;
  ASSERT_EQ(alone.size(), 15u);
  struct Case {
    const char* name;
    std::function<bool()> when;
    std::function<void()> act;
    int week;  // selected after
  };
  const auto names = [this] {
    shell.main->cityNameAction()->trigger();
    shell.main->cityNameAction()->trigger();
  };
  const auto searching = [&p] { return p.SmartMode && p.StartSlot == 3; };
  const auto predicting = [&p] { return !p.SmartMode && p.StartSlot == 3; };
  const Case cases[] = {
      {"names while searching", searching, names, 17},
      {"names while predicting", predicting, names, 17},
      {"week 16 while searching", searching, [this] { SelectWeek(16); }, 16},
      {"week 16 while predicting", predicting, [this] { SelectWeek(16); }, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    smart.texts.clear();
    {
      DuringRun during(w, c.when, c.act);
      w.cmdSmartPred()->click();
      ASSERT_EQ(during.acted, 1);
    }
    EXPECT_EQ(smart.texts, alone);
    ExpectEditorFormula(c.week + 21);
    EXPECT_TRUE(shell.host.messages.empty());
    SelectWeek(17);
  }
}

// A week chosen during a prediction is the week predicted once the run
// ends: the refresh held back takes the week box's week.
TEST_F(ReportsTest, AWeekChosenDuringAPredictionIsPredictedAfterIt) {
  PredictionsWindow& w = window();
  const Predictions& p = w.predictions();
  const auto rows = [&p] {
    std::vector<std::string> texts;
    for (const PredictionRow& row : p.Rows)
      for (const PredictionCell& cell : row.Cells)
        texts.push_back(cell.Text);
    return texts;
  };
  SelectWeek(16);
  const std::vector<std::string> week16 = rows();
  SelectWeek(17);
  ASSERT_NE(rows(), week16);
  {
    DuringRun during(
        w, [] { return true; }, [this] { SelectWeek(16); });
    w.cmdpred()->click();
    ASSERT_EQ(during.acted, 1);
  }
  EXPECT_EQ(rows(), week16);
  ExpectEditorFormula(16 + 21);
}

// Each report of the Consensus menu, stopped by a change of year or by a
// switch to another window while it runs its second formula.
class ReportInterruptionTest : public ReportsTest, public ::testing::WithParamInterface<int> {
 protected:
  void StartReport() {
    PrintTo(true);
    window().RunReport(GetParam());
  }
  // The report files and printouts of the program folder.
  std::vector<std::string> ReportFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file()) continue;
      if (name.find("Consensus") != std::string::npos || name.find("Range") != std::string::npos ||
          name.ends_with(".pdf"))
        files.push_back(name);
    }
    return files;
  }
  std::function<bool()> SecondFormula() {
    return [this, formulas = 0]() mutable {
      const Predictions& p = window().predictions();
      return (p.ConsensusMode || p.RangeMode) && ++formulas == 2;
    };
  }
};

// Another year chosen during a report ends it first, as it ends Smart
// Predict: no page or file is written or opened, nothing is printed, and the
// grid then shows the week of the year now chosen; the report run again is
// of that year alone.
TEST_P(ReportInterruptionTest, AChangeOfYearEndsTheReportFirst) {
  PredictionsWindow& w = window();
  {
    DuringRun during(w, SecondFormula(), [this] {
      QComboBox* years = shell.main->cboYears();
      years->setCurrentIndex(years->findText("2000"));
      shell.main->cboYears_Click();
    });
    StartReport();
    ASSERT_EQ(during.acted, 1);
  }
  ASSERT_EQ(shell.state.session.Arrays.CurrentYear, 2000);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(ReportFiles(), std::vector<std::string>{});
  EXPECT_FALSE(Printer::Current().DocumentOpen());
  EXPECT_FALSE(w.Running());
  EXPECT_EQ(shell.state.session.Formula.StopRequested, 0);
  EXPECT_TRUE(shell.host.messages.empty());
  for (QPushButton* button : RunButtons(w))
    EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
  // The grid: the plain predictions of the week of 2000 now selected.
  const std::string week = shell.main->cboWeek()->currentText().toStdString();
  ASSERT_TRUE(week.ends_with(" of 2000")) << week;
  const auto shown = Cells(grid());
  ASSERT_FALSE(shown.empty());
  w.cmdpred()->click();
  EXPECT_EQ(Cells(grid()), shown);
  ExpectEditorFormula(shell.main->cboWeek()->currentIndex() + 1);

  // Again: whole, of 2000.
  StartReport();
  const std::vector<std::string> files = ReportFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::string text = files[0].ends_with(".pdf") ? testing::PrintedText(Folder() / files[0])
                                                      : shell.folder.Read(files[0]);
  EXPECT_NE(text.find(week), std::string::npos) << text;
  EXPECT_EQ(text.find("of 2001"), std::string::npos) << text;
  EXPECT_EQ(opened.size(), files[0].ends_with(".pdf") ? 0u : 1u);
  EXPECT_TRUE(shell.host.messages.empty());
}

// Switching to another window during a report unloads the window while its
// report lets events run: the report ends after its formula in hand on a
// core that outlives the window, keeps nothing, and the current formula is
// the editor's, on sides, for the window now shown.
TEST_P(ReportInterruptionTest, SwitchingAwayEndsTheReport) {
  QPointer<PredictionsWindow> w = Window();
  w->oubut()->click();  // totals
  {
    DuringRun during(*w, SecondFormula(), [this] { shell.main->cToolbar1_ButtonClick(0); });
    StartReport();
    EXPECT_EQ(during.acted, 1);
  }
  // The standings shown computed with the week selected, not one the report
  // had in hand.
  ExpectShownAsItsRefreshShowsIt(w, "Form1", "grdTeam");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(ReportFiles(), std::vector<std::string>{});
  EXPECT_FALSE(Printer::Current().DocumentOpen());
  EXPECT_EQ(params()[fpTotalsMode], 0);
  EXPECT_EQ(params(), shell.EditorFormula());
  EXPECT_EQ(shell.state.session.Formula.StopRequested, 0);
  EXPECT_TRUE(shell.host.messages.empty());
}

// Another week chosen during a report leaves the report whole, of the week
// it began with: the week's refresh waits for its end, then the grid shows
// the week now chosen.
TEST_P(ReportInterruptionTest, AChangeOfWeekWaitsForTheReport) {
  PredictionsWindow& w = window();
  // Formulas other than the editor's: point differences 2 to 8.
  for (const char* file : {"F1.fla", "F2.fla", "F3.fla"})
    shell.folder.Write(std::filesystem::path("Consensus") / file,
                       "3,2,8,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  // Alone, twice (a page takes the colours the page before left).
  StartReport();
  StartReport();
  std::vector<std::string> files = ReportFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0];
  const bool printed = name.ends_with(".pdf");
  const std::string alone =
      printed ? testing::PrintedText(Folder() / name) : shell.folder.Read(name);
  std::filesystem::remove(Folder() / name);
  opened.clear();
  {
    DuringRun during(w, SecondFormula(), [this] { SelectWeek(16); });
    StartReport();
    ASSERT_EQ(during.acted, 1);
  }
  ASSERT_EQ(ReportFiles(), std::vector<std::string>{name});
  EXPECT_TRUE((printed ? testing::PrintedText(Folder() / name) : shell.folder.Read(name)) == alone);
  EXPECT_EQ(opened.size(), printed ? 0u : 1u);
  // The grid: the plain predictions of week 16.
  const auto shown = Cells(grid());
  w.cmdpred()->click();
  EXPECT_EQ(Cells(grid()), shown);
  ExpectEditorFormula(37);
  EXPECT_TRUE(shell.host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(EachReport, ReportInterruptionTest, ::testing::Range(1, 6));

}  // namespace
}  // namespace tavex
