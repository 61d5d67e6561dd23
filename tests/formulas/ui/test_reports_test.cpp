/*
 * Drives the Test Formula window through its three outputs: the report over all formula files, the
 * printed result and the saved templates. The report tests read the text file the report writes,
 * cut out one formula's block and compare rows and totals. The print tests send the page to a PDF
 * and search its text, with blanks and ligatures evened out first. The template tests save the
 * controls as one line of text, change them, load the line back and compare. Dialog answers are
 * set up before the click that needs them, because the dialog is answered during that click.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <regex>

#include "formulas/test_template.h"
#include "formulas/ui/test_window_fixture.h"
#include "support/scripted_dialog_backend.h"
#include "support/ui/print_into_pdf.h"
#include "support/ui/users_decimal.h"
#include "support/unwritable_folder.h"

namespace tavex {
namespace {

using testing::ScriptedDialogBackend;
using testing::TestWindowTest;

// The formula files of the report, "short" with 12 fields only.
constexpr const char* kShort = "2,3,7,1.1,40,60,6,40,60,0,2,0\r\n";

// A report's block of a formula: from its name line to the empty line after
// its breakdown (whose headings are followed by an empty line of their own).
std::string BlockOf(const std::string& report, const std::string& name) {
  // The line breaks on both sides make the name a whole line, so the same word inside another line
  // is not taken for it.
  const size_t start = report.find("\r\n" + name + "\r\n");
  if (start == std::string::npos) return "";
  // The headings' own empty line would end the block too early, so the search for the end begins
  // behind these 8 characters. Without headings it begins at the name.
  const size_t headings = report.find("Win%\r\n\r\n", start);
  const size_t end =
      report.find("\r\n\r\n", headings == std::string::npos ? start + 2 : headings + 8);
  // The length end - start reaches two characters past end, which keeps the last row's line break.
  // With start 10 and end 50 the block is characters 12 to 51.
  return report.substr(start + 2, end == std::string::npos ? std::string::npos : end - start);
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size is compared first, as the unsigned subtraction would wrap around for a text shorter
  // than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class AllFormulaReportTest : public TestWindowTest {
 protected:
  void SetUp() override {
    // Written before the window opens, so that the list of formula files holds it from the
    // beginning.
    shell.folder.Write("short.fla", kShort);
    Open();
    window->CboStartWeek()->setCurrentIndex(window->CboStartWeek()->findText("Wk 3 of 2001"));
  }
  // Runs the report from its button; the viewer that shows it is closed.
  void RunReport() {
    // Arranged before the click, which does not come back while the modal viewer is open.
    CloseNextModal();
    window->cmdAllForm()->click();
    testing::Settle();
  }
};

TEST_F(AllFormulaReportTest, EveryListedFileRunsAloneOverTheWindowsWeeks) {
  RunReport();
  const std::string report = shell.folder.Read("AllConsensus.txt");
  // rfind from position 0 looks at the very beginning only, so a result of 0 means the report
  // starts with this text.
  EXPECT_EQ(report.rfind("Tavex 2001 All Formula Report (Sides) for Wk 17 of 2001 - "
                         "Printed:12-12-2026\r\n\r\nbench\r\n",
                         0),
            0u)
      << report;
  const std::string bench = BlockOf(report, "bench");
  EXPECT_NE(bench.find("\r\n3    1     10    50    50    40     60    1     1      4\r\n"),
            std::string::npos)
      << bench;
  // Ties are left out of the percentages: 3-4-0 is 3 of 7, or 42.86%, and 82-72-6 is 82 of 154, or
  // 53.25%.
  EXPECT_TRUE(EndsWith(bench, "17 of 2001  3-4-0  42.86%     82-72-6    53.25%\r\n")) << bench;
  // The breakdown starts with the week chosen in SetUp.
  EXPECT_NE(bench.find("\r\n3 of 2001 "), std::string::npos);
  const std::string short_block = BlockOf(report, "short");
  // The columns do not follow the order of the file: 1.1 is the fourth field of short.fla but the
  // ninth column here, and the 6 in seventh place comes last.
  EXPECT_NE(short_block.find("\r\n2    3     7     40    60    40     60    2     1.1    6\r\n"),
            std::string::npos)
      << short_block;
  EXPECT_TRUE(EndsWith(short_block, "17 of 2001  7-1-0  87.50%     65-27-2    70.65%\r\n"));
  // The report in the viewer, the editor hidden, the window as before.
  EXPECT_EQ(modal_titles.size(), 1u);
  EXPECT_EQ(shell.state.ViewerFile, (shell.folder.path() / "AllConsensus.txt").string());
  EXPECT_FALSE(window->Running());
  EXPECT_TRUE(window->cmdStart()->isEnabled());
  EXPECT_TRUE(window->cmdAllForm()->isEnabled());
  EXPECT_FALSE(window->cmdStop()->isEnabled());
  EXPECT_FALSE(window->Stat1()->isVisible());
  // The report runs the same test for each file but must not announce any of them as a finished
  // test of the window.
  EXPECT_EQ(dones, 0);
  EXPECT_EQ(window->TestFormula().StopRequested, 0);
  // The formula of the editor again, and the selected week.
  EXPECT_EQ(params()[fpHomeFieldAdv], 3);
  EXPECT_EQ(params()[fpRollingAverage], 4);
  EXPECT_EQ(params()[fpCurrentWeek], shell.main->cboWeek()->currentIndex() + 1);
  // The window's own test still raises Done and fills its boxes afterwards.
  RunTest();
  EXPECT_EQ(dones, 1);
  // The same formula over the same weeks as the bench block, hence the same record.
  EXPECT_EQ(Best(9), "82-72-6");
}

TEST_F(AllFormulaReportTest, TotalsOptionsAndAWideValue) {
  // Element 18 holding 51 and a value wider than its column, read through the list.
  shell.folder.Write("wide.fla", "123.25,1,10,1,50,50,4,40,60,0,1,0,0,0,51,0,0,0,0,0\r\n");
  // The file was written after the window opened, so the editor has to read the folder again
  // before the report can see it.
  shell.main->formulaEditor()->RefreshFileList();
  window->cmdOU()->click();
  RunReport();
  // Totals go to a file of their own; the sides report is neither written nor replaced.
  EXPECT_FALSE(shell.folder.Exists("AllConsensus.txt"));
  const std::string report = shell.folder.Read("AllOUConsensus.txt");
  EXPECT_EQ(report.rfind("Tavex 2001 All Formula Report (Totals) for Wk 17 of 2001", 0), 0u);
  const std::string wide = BlockOf(report, "wide");
  // The first column is five characters wide, as the 3 with four blanks in the bench row shows.
  // 123.25 needs six, so it is written whole with one blank behind it, and the rest of the row
  // moves right.
  EXPECT_NE(wide.find("\r\n123.25 1     10    50    50    40     60    1     1      4\r\n"
                      "Optimized for: \r\n"),
            std::string::npos)
      << wide;
  EXPECT_NE(BlockOf(report, "short").find("Weekly"), std::string::npos);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(AllFormulaReportTest, AnEmptyListWritesTheHeadingOnly) {
  for (const char* name : {"bench.fla", "short.fla"})
    std::filesystem::remove(shell.folder.path() / name);
  shell.main->formulaEditor()->RefreshFileList();
  // Makes sure the removal reached the list; otherwise the heading alone would say nothing about
  // an empty one.
  ASSERT_TRUE(shell.main->formulaEditor()->FormulaFiles().empty());
  RunReport();
  // Compared whole, so a stray block or line break after the heading would show.
  EXPECT_EQ(shell.folder.Read("AllConsensus.txt"),
            "Tavex 2001 All Formula Report (Sides) for Wk 17 of 2001 - Printed:12-12-2026\r\n\r\n");
  EXPECT_EQ(modal_titles.size(), 1u);
  EXPECT_TRUE(window->cmdStart()->isEnabled());
  EXPECT_FALSE(window->Stat1()->isVisible());  // no count of files hides it: the end does
}

TEST_F(AllFormulaReportTest, StopEndsTheReportAfterTheFileRunningAndASecondReportCountsAfresh) {
  shell.folder.Write("zed.fla", std::string(testing::kBenchFormula) + "\r\n");
  shell.main->formulaEditor()->RefreshFileList();
  // Stop is clicked while the first file's formula runs.
  window->SetRepaintInterval(0);
  // The window's own pump is kept and still called by the replacements below, because without it
  // no event, the click on Stop included, would be delivered during the run.
  auto pump = window->KvPredict1().PumpEvents;
  int pumps = 0;
  window->KvPredict1().PumpEvents = [&, pump] {
    // The click is only queued here and arrives in the pump() that follows, in the middle of the
    // run. Counting on past 1 keeps later calls from queueing another.
    if (++pumps == 1) QTimer::singleShot(0, [&] { window->cmdStop()->click(); });
    pump();
  };
  RunReport();
  const std::string report = shell.folder.Read("AllConsensus.txt");
  // Stop lets the running formula finish: bench has its full totals, and the next file was never
  // begun.
  EXPECT_TRUE(EndsWith(BlockOf(report, "bench"), "82-72-6    53.25%\r\n"));
  EXPECT_EQ(report.find("short"), std::string::npos);
  EXPECT_EQ(window->Stat1()->Caption(), "Stopped");
  EXPECT_FALSE(window->Stat1()->isVisible());
  EXPECT_EQ(modal_titles.size(), 1u);  // the report so far is shown
  EXPECT_EQ(window->TestFormula().StopRequested, 0);
  EXPECT_TRUE(window->cmdAllForm()->isEnabled());
  // A second report starts its count from 0: the bar shows half way after the first file.
  pumps = 1;
  bool half_way = false;
  window->KvPredict1().PumpEvents = [&, pump] {
    // Remembered once seen, since the caption moves on with the next step and is different by the
    // end.
    half_way = half_way || window->Stat1()->Caption() == "Progress 50.0% Completed";
    pump();
  };
  RunReport();
  EXPECT_TRUE(half_way);
  // This file is the last in the list, so its block shows that the earlier Stop did not carry
  // over.
  EXPECT_NE(shell.folder.Read("AllConsensus.txt").find("\r\nzed\r\n"), std::string::npos);
}

// ---------------------------------------------------------------- print

// Runs of blanks as one blank: pdftotext spaces a printed line by its glyphs.
std::string Squeezed(const std::string& text) {
  return std::regex_replace(text, std::regex(" +"), " ");
}

// The text without blanks and with the letters of ligatures ("ff" printed
// as one glyph), for labels whose spacing pdftotext guesses.
std::string Compact(std::string text) {
  // The three byte sequences are the UTF-8 forms of U+FB00, U+FB01 and U+FB02. Line breaks stay in
  // the text, so a label is found only if it stands on one printed line.
  text = std::regex_replace(text, std::regex("\xEF\xAC\x80"), "ff");
  text = std::regex_replace(text, std::regex("\xEF\xAC\x81"), "fi");
  text = std::regex_replace(text, std::regex("\xEF\xAC\x82"), "fl");
  return std::regex_replace(text, std::regex(" +"), "");
}

class TestResultPrintTest : public TestWindowTest {
 protected:
  // The fixture's base class is built first, so the folder is there when this path is made.
  std::filesystem::path pdf = shell.folder.path() / "result.pdf";
};

TEST_F(TestResultPrintTest, TheWinPercentGridOnItsPage) {
  Open();
  TypeBenchmarkGrid();
  window->SortByW()->setChecked(true);
  window->chkFast()->setChecked(true);
  RunTest();
  // Has to be in place before Print is triggered, as it answers the print dialog and sends the
  // page to the file.
  testing::PrintIntoPdf printer(pdf);
  window->Print()->trigger();
  EXPECT_EQ(printer.dialogs, 1);
  const std::string text = Squeezed(printer.Take());
  // The figures agree with a loss costing 1.1 units: the best record, 65-27-2, gives 65 - 27 x 1.1
  // = 35.3, and betting against the worst, 27-44-5, gives 44 - 27 x 1.1 = 14.3. The losing
  // percentage is 27 of 71, or 38.0%. Both sides are compacted and the decimals put in the user's
  // form before they are compared.
  for (const char* expected :
       {"Tavex Formulas for - 2001", "(for Wk 3 of 2001 thru Wk 17 of 2001)",
        "For the following Range of Values:", "Minimum Point Differential - 0 To 3",
        "Maximum Point Differential - 7 To 14", "Predicted Score Multiplier - 0.8 To 1.2",
        "The Best Formula was:", "Minimum Point Differential - 3", "Home Field Advantage - 2",
        "Rushing Percentage - 40", "Predicted Score Multiplier - 1.1",
        "The Unit Win would be - 35.3", "Best Formula Win - Loss by Week", "The Worst Formula was:",
        "Win/Loss/Lie - 27-44-5", "Losing Percenatge - 38.0%", "Units won betting against - 14.3"})
    EXPECT_NE(Compact(text).find(Compact(testing::UsersDecimalText(expected))), std::string::npos)
        << expected;
  // The fifteen weeks, each before the worst section.
  const size_t worst = text.find("The Worst Formula was:");
  for (int week = 3; week <= 17; ++week) {
    // The leading blank keeps week 3 from being found inside "13 of 2001".
    const size_t row = text.find(' ' + std::to_string(week) + " of 2001 ");
    EXPECT_NE(row, std::string::npos) << week;
    EXPECT_LT(row, worst) << week;
  }
  EXPECT_NE(text.find("17 of 2001 7-1-0 87.50% 65-27-2 70.65%"), std::string::npos);
  // The low ends are the test formula's weights afterwards; the current
  // formula keeps the editor's.
  const FormulaArray& test = window->TestFormula().FormulaParams;
  EXPECT_EQ(test[fpMinPointDiff], 0);
  EXPECT_EQ(test[fpMaxPointDiff], 7);
  EXPECT_EQ(test[fpMultiplier], 0.8f);
  EXPECT_EQ(test[fpPassingPct], 60);
  EXPECT_EQ(params()[fpMaxPointDiff], 10);
  EXPECT_EQ(params()[fpMultiplier], 1);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(TestResultPrintTest, FortyTwoWeeksPrintEveryWeekBeforeTheWorstFormula) {
  Open();
  // The ninth range now runs from 0.9 to 1 instead of 1 to 1, so more than one formula is tried
  // and there is a worst one to print.
  window->Text1(9)->setText(testing::UsersDecimalText("0.9").c_str());
  window->CboStartWeek()->setCurrentIndex(0);
  // Positions 0 to 41 make the forty-two weeks.
  window->CboEndWeek()->setCurrentIndex(41);
  window->chkFast()->setChecked(true);
  RunTest();
  ASSERT_FALSE(Worst(9).empty());
  testing::PrintIntoPdf printer(pdf);
  window->Print()->trigger();
  const std::vector<std::string> pages = testing::PdfPages(pdf);
  ASSERT_GE(pages.size(), 2u);  // the weekly column goes on over the page
  std::string text;
  for (const std::string& page : pages)
    text += page;
  text = Squeezed(text);
  const size_t worst = text.find("The Worst Formula was:");
  ASSERT_NE(worst, std::string::npos);
  int rows = 0;
  for (const std::string& label : shell.state.session.Arrays.WeekLabels) {
    // Cuts off "Wk ", as the printed rows begin with the number: "Wk 3 of 2001" is looked for as "
    // 3 of 2001 ". Labels that were not printed are passed over here and come to light in the
    // count below.
    const size_t row = text.find(' ' + label.substr(3) + ' ');
    if (row == std::string::npos) continue;
    ++rows;
    EXPECT_LT(row, worst) << label;
  }
  const std::string page_text = window->vbaRE()->toPlainText().toStdString();
  // The breakdown page in the window has two line breaks that belong to no week. The rest must
  // equal the printed rows, so a week lost at the page break fails here.
  EXPECT_EQ(rows, std::count(page_text.begin(), page_text.end(), '\n') - 2);
  // Keeps two nearly empty outputs from passing as equal.
  EXPECT_GT(rows, 30);
}

TEST_F(TestResultPrintTest, ACancelledDialogAsksAndOkShowsItAgain) {
  Open();
  int dialogs = 0;
  // The printer and dialog settings are static and outlive a test, so they are cleared before and
  // after use.
  Printer::Reset();
  Printer::SetPdfFileChooser([this] { return QString::fromStdString(pdf.string()); });
  clsPrintDialog::SetDialogRunner([&](QPrinter&, int32_t&, QWidget*) {
    ++dialogs;
    // false stands for a cancelled dialog.
    return false;
  });
  shell.host.ok_answers = {true};  // OK once, then Cancel
  window->Print()->trigger();
  // The runner and the chooser hold references into this test and must be gone before it ends.
  clsPrintDialog::SetDialogRunner(nullptr);
  Printer::SetPdfFileChooser(nullptr);
  Printer::Reset();
  // The first cancel brings a message, its OK shows the dialog again, and the second cancel brings
  // the second message, which is answered with Cancel.
  EXPECT_EQ(dialogs, 2);
  ASSERT_EQ(shell.host.messages.size(), 2u);
  EXPECT_EQ(shell.host.messages[0], "An error  32755 - Cancel. has occered at line  1");
  EXPECT_EQ(shell.host.titles[0], "Tavex Error");
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(params()[fpHomeFieldAdv], 3);

  // A low end that is no number fails after the page went out; nothing of
  // the formula changes.
  window->Text1(3)->setText("abc");
  testing::PrintIntoPdf printer(pdf);
  window->Print()->trigger();
  EXPECT_NE(Compact(printer.Take()).find("HomeFieldAdvantage-abcTo3"), std::string::npos);
  EXPECT_EQ(shell.host.messages.back(), "An error  13 - Type mismatch has occered at line  12");
  EXPECT_EQ(params()[fpHomeFieldAdv], 3);
  EXPECT_EQ(params()[fpMinPointDiff], 1);
}

// ---------------------------------------------------------------- templates

constexpr const char* kLoadedLine =
    "4,4,1,10,3,50,50,40,60,1,1,1,10,3,50,50,40,60,1,1,0,0,0,0,0,0,0,0,0,0,0,0,20,0,-1,-1,0,0,"
    "100,0,100,True,False,21,37,0\r\n";

class TemplateTest : public TestWindowTest {
 protected:
  void SetUp() override { Open(); }
  // The line a template of these controls holds.
  std::string TemplateLineOf(const TestControls& controls) const {
    // The line stores list positions, so it depends on the lists as well as on the controls, and
    // both are handed over. It also lets two sets of controls be compared as one string.
    TemplateLists lists;
    lists.week_count = window->CboStartWeek()->count();
    lists.newest_first_week = shell.state.session.Arrays.YearFirstWeek[0];
    for (int i = 0; i < window->Combo1()->count(); ++i)
      lists.teams.push_back(window->Combo1()->itemText(i).toStdString());
    std::string error;
    const std::string line = TemplateLine(controls, lists, SystemDecimalSeparator(), error);
    EXPECT_EQ(error, "");
    return line;
  }
  void Save(const std::string& chosen) {
    // Queued before the trigger, because the dialog takes its answer while the menu item is
    // handled.
    dialogs.file_answers.push_back(ScriptedDialogBackend::Pick(chosen));
    window->mnuSTT()->trigger();
  }
  void Load(const std::string& chosen) {
    dialogs.file_answers.push_back(ScriptedDialogBackend::Pick(chosen));
    window->mnuLTT()->trigger();
  }
  // With no answer queued a file dialog counts as cancelled, which the test of Cancel relies on.
  ScriptedDialogBackend dialogs;
};

TEST_F(TemplateTest, TheLoadedWindowSavesItsLineAndLoadingItRestoresEveryControl) {
  Save("mine");
  EXPECT_EQ(shell.folder.Read("mine.ftp"), kLoadedLine);
  ASSERT_EQ(dialogs.saved.size(), 1u);
  EXPECT_EQ(dialogs.saved[0].Title, "Save Formula Template");
  EXPECT_EQ(dialogs.saved[0].File, "Default.ftp");
  EXPECT_EQ(dialogs.saved[0].InitialDir, shell.folder.path().string());
  EXPECT_NE(dialogs.saved[0].Filter.find("*.ftp"), std::string::npos);
  const TestControls loaded = window->Controls();

  // Every field changed, then the template loaded back.
  TestWindow& w = *window;
  w.txtrola(0)->setText("9");
  for (int row = 1; row <= 9; ++row)
    w.Text2(row)->setText("77");
  w.chkUsePowerRatings()->setChecked(true);
  w.chkAway()->setChecked(true);
  w.chkDog()->setChecked(true);
  w.chkLimitWeek()->setChecked(true);
  w.cboLimitStart()->setCurrentIndex(4);
  w.chkSingle()->setChecked(true);
  w.Combo1()->setCurrentIndex(3);
  w.ChkSaveFormulas()->setChecked(true);
  w.txtPercentUpper()->setText("abc");
  w.SortByW()->setChecked(true);
  w.CboStartWeek()->setCurrentIndex(2);
  w.CboEndWeek()->setCurrentIndex(30);
  w.txtMin()->setText("12");
  // Planted after the week boxes were changed, since those changes clear the tables too; only the
  // load can bring it back to 0.
  w.KvPredict1().ArrBest[9] = 4;
  Load("mine.ftp");
  const TestControls restored = w.Controls();
  EXPECT_EQ(TemplateLineOf(restored), TemplateLineOf(loaded));
  EXPECT_EQ(restored.Combo1, "None");
  // Each control's own handling ran: the frames follow their switches, the
  // week lists cleared the tables.
  EXPECT_FALSE(w.cboLimitStart()->isEnabled());
  EXPECT_FALSE(w.Combo1()->isEnabled());
  EXPECT_EQ(w.KvPredict1().ArrBest[9], 0);
  EXPECT_EQ(dialogs.opened.back().Title, "Select Formula Template");
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(TemplateTest, ATemplateSavedWithAnyBoxEmptyLoadsBackIntoTheSameBoxes) {
  TestWindow& w = *window;
  // Twenty-five boxes in all: 2 averages, 9 low ends, 9 high ends and 5 limits.
  std::vector<QLineEdit*> boxes = {w.txtrola(0), w.txtrola(1)};
  for (int row = 1; row <= 9; ++row)
    boxes.push_back(w.Text1(row));
  for (int row = 1; row <= 9; ++row)
    boxes.push_back(w.Text2(row));
  for (QLineEdit* box :
       {w.txtUnitLower(), w.txtUnitUpper(), w.txtPercentLower(), w.txtPercentUpper(), w.txtMin()})
    boxes.push_back(box);
  for (QLineEdit* box : boxes) {
    const std::string name = box->objectName().toStdString();
    const QString kept = box->text();
    box->clear();
    const TestControls saved = w.Controls();
    Save("empty");
    // Puts something in the box, so that finding it empty afterwards is the work of the load.
    box->setText("7");
    Load("empty.ftp");
    EXPECT_EQ(box->text(), "") << name;
    EXPECT_EQ(TemplateLineOf(w.Controls()), TemplateLineOf(saved)) << name;
    // Refilled so that each pass has just one empty box.
    box->setText(kept);
    // Without this the next save would ask whether to replace the file.
    std::filesystem::remove(shell.folder.path() / "empty.ftp");
  }
  EXPECT_TRUE(shell.host.messages.empty()) << shell.host.messages.front();
}

TEST_F(TemplateTest, NamesAnOverwriteQuestionAndCancel) {
  Save("x");
  EXPECT_TRUE(shell.folder.Exists("x.ftp"));
  // An extension in capitals is recognised and kept, and no second one is added.
  Save("y.FTP");
  EXPECT_TRUE(shell.folder.Exists("y.FTP"));
  EXPECT_FALSE(shell.folder.Exists("y.FTP.ftp"));
  // Replacing asks; No keeps the file as it was.
  shell.folder.Write("x.ftp", "kept\r\n");
  shell.host.answers = {false};
  Save("x");
  EXPECT_EQ(shell.folder.Read("x.ftp"), "kept\r\n");
  EXPECT_EQ(shell.host.messages.back(), "x.ftp already exists.\r\nDo you want to replace it?");
  shell.host.answers = {true};
  Save("x.ftp");
  EXPECT_EQ(shell.folder.Read("x.ftp"), kLoadedLine);
  // Cancel writes and changes nothing, silently.
  const size_t messages = shell.host.messages.size();
  window->mnuSTT()->trigger();
  window->Text1(1)->setText("8");
  window->mnuLTT()->trigger();
  EXPECT_EQ(window->Text1(1)->text(), "8");
  EXPECT_EQ(shell.host.messages.size(), messages);
}

TEST_F(TemplateTest, WeekPositionsBeyondTheListsFollowTheClamps) {
  // A template of a time when more weeks were loaded.
  std::string line = kLoadedLine;
  line.replace(line.find(",21,37,0"), 8, ",41,60,0");
  shell.folder.Write("old.ftp", line);
  Load("old.ftp");
  // A start position of 41 falls back to the newest season's first week, while 40, tried below, is
  // kept. An end position of 60 is brought down to the last entry instead.
  EXPECT_EQ(window->CboStartWeek()->currentText(), "Wk 1 of 2001");  // the newest season's first
  EXPECT_EQ(window->CboEndWeek()->currentText(), "Wk 21 of 2001");   // the last position
  line.replace(line.find(",41,60,0"), 8, ",40,40,0");
  shell.folder.Write("old.ftp", line);
  Load("old.ftp");
  EXPECT_EQ(window->CboStartWeek()->currentIndex(), 40);
  EXPECT_EQ(window->CboEndWeek()->currentIndex(), 40);
}

TEST_F(TemplateTest, LinesAndBoxesATemplateCannotHoldAreRefusedAloud) {
  // A box holding "," is named, and nothing is asked or written.
  window->txtUnitUpper()->setText("1,5");
  Save("comma");
  EXPECT_FALSE(shell.folder.Exists("comma.ftp"));
  EXPECT_TRUE(dialogs.saved.empty());
  EXPECT_EQ(dialogs.file_answers.size(), 1u);  // no dialog was shown
  // The unused answer must go, or the first load below would take it as its own file name.
  dialogs.file_answers.clear();
  ASSERT_FALSE(shell.host.messages.empty());
  EXPECT_NE(shell.host.messages.back().find("\"A Unit Win Between (and)\""), std::string::npos);
  window->txtUnitUpper()->setText("100");
  // Short, bad and out-of-list lines change no control.
  std::string bad_position = kLoadedLine;
  // The second -1 becomes 31, a position its list does not have.
  bad_position.replace(bad_position.find(",0,-1,-1,"), 9, ",0,-1,31,");
  std::string no_truth = kLoadedLine;
  no_truth.replace(no_truth.find("True"), 4, "Maybe");
  // The character at offset 50 is the 0 that follows the first twenty numbers; here it becomes a
  // 7.
  const std::string lines[] = {"4,4,1\r\n", no_truth, std::string(kLoadedLine).replace(50, 1, "7"),
                               bad_position};
  for (const std::string& bad : lines) {
    // A template that was taken would put its own 1 in this box, so an 8 that stays shows that
    // nothing was loaded.
    window->Text1(1)->setText("8");
    shell.folder.Write("bad.ftp", bad);
    const size_t messages = shell.host.messages.size();
    Load("bad.ftp");
    EXPECT_EQ(window->Text1(1)->text(), "8") << bad;
    // Exactly one message for each line: a refusal is neither silent nor repeated.
    EXPECT_EQ(shell.host.messages.size(), messages + 1) << bad;
  }
  // A file that cannot be read or written says so.
  Load("missing.ftp");
  EXPECT_NE(shell.host.messages.back().find("could not be read"), std::string::npos)
      << shell.host.messages.back();
  // Locked last, as the files written above need a folder that can still be written to.
  testing::UnwritableFolder locked(shell.folder.path());
  ASSERT_TRUE(locked.ok());
  Save("locked");
  EXPECT_NE(shell.host.messages.back().find("not saved"), std::string::npos);
}

}  // namespace
}  // namespace tavex
