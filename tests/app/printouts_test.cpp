// Every window's Print, HTML Print and printed report, as a user prints them:
// Wk 17 of 2001 with 2000 and 2001 loaded, with city names and with
// nicknames, into a PDF file. What the printer drew is checked: no text
// passes the page, runs over its column, over or into another text, and the
// title is no smaller than the body. The PDF file's words are checked too:
// each at least 6 mm inside the paper (where any printer prints), none over
// another.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "entry/ui/enter_lines_window.h"
#include "entry/ui/input_stats_window.h"
#include "formulas/ui/test_window_fixture.h"
#include "predictions/ui/predictions_window.h"
#include "standings/ui/power_window.h"
#include "standings/ui/standings_window.h"
#include "statistics/ui/statistics_window_fixture.h"
#include "support/ui/documents_opened.h"
#include "support/ui/print_into_pdf.h"
#include "support/ui/print_layout.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

constexpr int kNewEngland = 18;
// A formula file whose name, 20 characters of wide letters, is wider than the
// fixed first column of Print Consensus.
constexpr char kLongName[] = "WideMWMW_Formula2001.fla";

// The program on Wk 17 of 2001 in the names the parameter says (true: city
// names), its Test Formula window with the benchmark's grid tested, and the
// printer printing into a PDF file while it records what it draws.
class EveryPrintout : public ::testing::TestWithParam<bool>,
                      public testing::TestWindowHarness,
                      public testing::DocumentsOpened {
 protected:
  void SetUp() override {
    // Formulas of the consensus list, names of 13 and 20 characters among them.
    std::filesystem::create_directories(shell.folder.path() / "Consensus");
    for (const char* name : {"Tom&Jerry_<x>.fla", kLongName, "F.fla"}) {
      shell.folder.Write(name, std::string(testing::kBenchFormula) + "\r\n");
      shell.folder.Write(std::string("Consensus/") + name,
                         std::string(testing::kBenchFormula) + "\r\n");
    }
    ASSERT_NO_FATAL_FAILURE(Open("Wk 17 of 2001"));
    if (shell.state.session.CityNames != GetParam()) shell.main->cToolbar2_ButtonClick(10);
    ASSERT_EQ(shell.state.session.CityNames, GetParam());
    pdf_ = std::make_unique<testing::PrintIntoPdf>(shell.folder.path() / "printout.pdf");
    Printer::Current().SetJournal(&journal_);
  }
  void TearDown() override {
    Printer::Current().SetJournal(nullptr);
    pdf_.reset();
  }

  template <typename Window>
  Window& Show(const char* name) {
    auto* window = dynamic_cast<Window*>(shell.main->SwitchTo(name));
    EXPECT_NE(window, nullptr) << name;
    testing::Settle();
    return *window;
  }

  // Prints through `print` into the PDF file, and checks the file: it holds
  // `expected` (a text in the names chosen), and its words stand on the paper
  // and apart (WordFaults). Returns the file's pages; `off_centre` receives
  // how far each page's ink stands from the paper's middle.
  std::vector<testing::PdfPage> PrintAndRead(const std::string& what,
                                             const std::function<void()>& print,
                                             const std::string& expected,
                                             std::vector<double>* off_centre = nullptr) {
    print();
    pdf_->Keep(what + (GetParam() ? "-cities" : "-nicknames"));
    EXPECT_TRUE(shell.host.messages.empty()) << shell.host.messages.front();
    shell.host.messages.clear();
    EXPECT_FALSE(Printer::Current().DocumentOpen());
    std::vector<testing::PdfPage> pages = pdf_->Words();
    if (off_centre) *off_centre = testing::InkOffCentre(pdf_->File());
    ExpectNoFaults(testing::WordFaults(pages, 6));
    const std::string text = pdf_->Take();
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    return pages;
  }

  static void ExpectNoFaults(const std::vector<std::string>& faults) {
    for (size_t i = 0; i < faults.size() && i < 12; ++i)
      ADD_FAILURE() << faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults";
  }

  // Prints through `print` and checks the PDF file (PrintAndRead) and what
  // was drawn. A table printed without rules names its first heading: its
  // texts must stand under their headings.
  void Check(const std::string& what, const std::function<void()>& print,
             const std::string& expected, const std::string& first_heading = "") {
    SCOPED_TRACE(what + (GetParam() ? ", city names" : ", nicknames"));
    journal_ = {};
    PrintAndRead(what, print, expected);
    ASSERT_FALSE(journal_.texts.empty());
    bool found = false;
    for (const PrintJournal::Text& t : journal_.texts)
      found = found || t.text.toStdString().find(expected) != std::string::npos;
    EXPECT_TRUE(found) << expected;
    const Printer& printer = Printer::Current();
    auto faults = testing::LayoutFaults(journal_, printer.ScaleWidth(), printer.ScaleHeight());
    if (!first_heading.empty())
      for (const std::string& fault : testing::TableFaults(journal_, first_heading))
        faults.push_back(fault);
    for (const std::string& fault : testing::TitleFaults(journal_))
      faults.push_back(fault);
    ExpectNoFaults(faults);
  }

  // HTML Print through `print`: the PDF file (PrintAndRead), the page in the
  // middle of the paper, and the table's title on every page.
  void CheckHtml(const std::string& what, const std::function<void()>& print,
                 const std::string& expected, const std::string& title) {
    SCOPED_TRACE(what + (GetParam() ? ", city names" : ", nicknames"));
    std::vector<double> off_centre;
    const std::vector<testing::PdfPage> pages = PrintAndRead(what, print, expected, &off_centre);
    ASSERT_EQ(off_centre.size(), pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_LT(std::abs(off_centre[p]), 1) << "page " << p + 1;
      ASSERT_FALSE(pages[p].words.empty());
      EXPECT_EQ(pages[p].words.front().text, title) << "page " << p + 1;
    }
  }

  // Where a printed text's character `index` starts, in twips.
  static double XOf(const PrintJournal::Text& t, qsizetype index) {
    QPrinter& device = Printer::Current().device();
    return t.x + QFontMetricsF(t.font, &device).horizontalAdvance(t.text.left(index)) * 1440.0 /
                     device.resolution();
  }

  // The Test Formula printout lines up as the window shows it: the "- " of
  // the padded labels one under another in each section, and the breakdown's
  // lines, whose columns are made with blanks, in a fixed-pitch font.
  void ExpectTestResultColumns() {
    QPrinter& device = Printer::Current().device();
    std::map<long, std::vector<double>> dashes;  // by the section's left edge
    int weeks = 0;
    for (const PrintJournal::Text& t : journal_.texts) {
      if (t.text.size() > 29 && t.text.mid(27, 2) == "- ")
        dashes[std::lround(t.x)].push_back(XOf(t, 27));
      if (QRegularExpression("^\\d+ of 2001 ").match(t.text).hasMatch()) {
        ++weeks;
        const QFontMetricsF metrics(t.font, &device);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance("i"), metrics.horizontalAdvance("W"))
            << t.font.family().toStdString();
      }
    }
    ASSERT_EQ(dashes.size(), 2u);  // the ranges, and the formulas
    for (const auto& [left, xs] : dashes) {
      EXPECT_GE(xs.size(), 9u);
      for (double x : xs)
        EXPECT_NEAR(x, xs.front(), 1) << "labels from " << left;
    }
    EXPECT_EQ(weeks, 15);
  }

  // Tests the benchmark's grid in the Test Formula window, ranked on win %
  // with the weekly breakdown, and prints the result.
  void PrintTestResult(const std::string& what) {
    window = dynamic_cast<TestWindow*>(shell.main->SwitchTo("frmTest"));
    ASSERT_NE(window, nullptr);
    testing::Settle();
    ASSERT_NO_FATAL_FAILURE(TestBenchmarkGrid());
    Check(
        what, [this] { window->Print()->trigger(); }, "The Worst Formula was:");
    ExpectTestResultColumns();
  }

  std::string Team(const char* city, const char* nickname) const {
    return GetParam() ? city : nickname;
  }

  PrintJournal journal_;
  std::unique_ptr<testing::PrintIntoPdf> pdf_;
};

TEST_P(EveryPrintout, EveryWindowsPrint) {
  PrintTestResult("Test Formula");

  // Predictions.
  shell.main->cToolbar1_ButtonClick(4);
  testing::Settle();
  auto* predictions = dynamic_cast<PredictionsWindow*>(shell.main->activeChild());
  ASSERT_NE(predictions, nullptr);
  Check(
      "Predictions", [&] { predictions->mnuPrint()->trigger(); }, Team("San Francisco", "49ers"));

  // Standings, and a team's schedule over them.
  auto& standings = Show<StandingsWindow>("Form1");
  Check(
      "Standings", [&] { standings.mnuPrint()->trigger(); }, Team("Philadelphia", "Eagles"));
  standings.grdTeam_CellSelected(2, 1);
  ASSERT_FALSE(standings.grdSched()->isHidden());
  Check(
      "Schedule", [&] { standings.mnuPrint()->trigger(); }, Team("Carolina", "Panthers"));

  // Power Ratings.
  auto& power = Show<PowerWindow>("Power");
  Check(
      "Power Ratings", [&] { power.Print()->trigger(); }, Team("San Francisco", "49ers"));

  // Enter Lines.
  auto& lines = Show<EnterLinesWindow>("lines");
  Check(
      "Enter Lines", [&] { lines.Print()->trigger(); }, Team("Jacksonville", "Jaguars"));

  // The week's box scores of Input Stats.
  auto& input = Show<InputStatsWindow>("FORM2");
  Check(
      "Input Stats", [&] { input.mnuPrint()->trigger(); }, Team("San Francisco", "49ers"), "Team");
}

TEST_P(EveryPrintout, EveryViewOfStatistics) {
  auto& statistics = Show<StatisticsWindow>("FORM6");
  ASSERT_TRUE(testing::WaitFor("Statistics activated", [&] { return statistics.activated(); }));
  auto print_stats = [&] { statistics.item("print")->trigger(); };
  statistics.RefreshStats();
  Check("Statistics league table", print_stats, Team("Jacksonville", "Jaguars"));
  for (const char* form : {"NUMS", "LETTS"}) {
    statistics.item(form)->trigger();  // checks the form and shows the table in it
    Check(std::string("Statistics league table, ") + form, print_stats,
          Team("Jacksonville", "Jaguars"));
  }
  for (const char* ranking : {"PTS", "mnuOTOP", "DYPC"}) {
    statistics.item(ranking)->trigger();
    Check(std::string("Statistics ranking ") + ranking, print_stats, Team("Indianapolis", "Colts"));
  }
  for (const char* team_view : {"TTS", "TAS", "BXST"}) {
    const auto chosen = testing::ChooseTeamInPopup(kNewEngland);
    statistics.item(team_view)->trigger();
    Check(std::string("Statistics ") + team_view, print_stats, Team("New England", "Patriots"));
  }
  testing::WhenShown<QMenu> week([](QMenu* weeks) {
    weeks->setActiveAction(weeks->actions()[16]);
    QTest::keyClick(weeks, Qt::Key_Return);
  });
  statistics.item("BXSW")->trigger();
  Check("Statistics week box scores", print_stats, Team("San Francisco", "49ers"));

  // Test Formula again, after the others set their fonts.
  PrintTestResult("Test Formula after the others");
}

TEST_P(EveryPrintout, ReportsAndHtmlPrints) {
  shell.main->cToolbar1_ButtonClick(4);
  testing::Settle();
  auto* predictions = dynamic_cast<PredictionsWindow*>(shell.main->activeChild());
  ASSERT_NE(predictions, nullptr);
  // The Consensus button's printed reports.
  Check(
      "Print Consensus", [&] { predictions->RunReport(2); }, "WideMWMW_Formula2001");
  Check(
      "Print Range", [&] { predictions->RunReport(5); }, "WideMWMW_Formula2001");

  // Every HTML Print: the page's table under its title row.
  CheckHtml(
      "Predictions HTML", [&] { predictions->mnuHTMLPrint()->trigger(); },
      Team("San Francisco", "49ers"), "Predictions");
  auto& standings = Show<StandingsWindow>("Form1");
  CheckHtml(
      "Standings HTML", [&] { standings.mnuHTMLPrint()->trigger(); },
      Team("Philadelphia", "Eagles"), "Tavex");
  standings.grdTeam_CellSelected(2, 1);
  ASSERT_FALSE(standings.grdSched()->isHidden());
  CheckHtml(
      "Schedule HTML", [&] { standings.mnuHTMLPrint()->trigger(); }, Team("Carolina", "Panthers"),
      Team("New", "Patriots's"));
  auto& power = Show<PowerWindow>("Power");
  CheckHtml(
      "Power Ratings HTML", [&] { power.HTMLP()->trigger(); }, Team("San Francisco", "49ers"),
      "Tavex");
  auto& lines = Show<EnterLinesWindow>("lines");
  CheckHtml(
      "Enter Lines HTML", [&] { lines.HTMLP()->trigger(); }, Team("Jacksonville", "Jaguars"),
      "Tavex");
}

INSTANTIATE_TEST_SUITE_P(Names, EveryPrintout, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CityNames" : "Nicknames";
                         });

}  // namespace
}  // namespace tavex
