// Printouts as a user makes them on a desktop (an X display with a window
// manager, the PrintoutsUnderXvfb entry of CTest): File, Print, then in the
// printer dialog "Print to File (PDF)" with a file name typed in and Print
// pressed. The pages are kept in build/screenshots as PNG pictures.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "components/ui/printer.h"
#include "entry/ui/input_stats_window.h"
#include "formulas/ui/test_window_fixture.h"
#include "predictions/ui/predictions_window.h"
#include "shell/ui/display_support.h"
#include "standings/ui/power_window.h"
#include "statistics/ui/statistics_window.h"
#include "support/ui/pdf_text.h"
#include "support/ui/pdf_words.h"
#include "support/ui/screenshots.h"
#include "support/ui/when_shown.h"
#include "support/words.h"

namespace tavex {
namespace {

using testing::ScreenshotFolder;
using testing::Words;

class PrintoutsUnderXvfb : public ::testing::Test, public testing::TestWindowHarness {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    Printer::Reset();  // the system's printers, with the real printer dialog
    // A consensus list with a formula name of 20 characters.
    std::filesystem::create_directories(shell.folder.path() / "Consensus");
    for (const char* name : {"WideMWMW_Formula2001.fla", "F.fla"}) {
      shell.folder.Write(name, std::string(testing::kBenchFormula) + "\r\n");
      shell.folder.Write(std::string("Consensus/") + name,
                         std::string(testing::kBenchFormula) + "\r\n");
    }
    ASSERT_NO_FATAL_FAILURE(Open("Wk 17 of 2001"));
  }
  void TearDown() override { Printer::Reset(); }

  // Chooses File, Print through `print`; in the printer dialog that shows,
  // picks "Print to File (PDF)", types the file's name as a user does and
  // presses Print. Returns the PDF file, its pages kept as
  // "printout-<name>-<page>.png" in build/screenshots. Its words stand at
  // least 6 mm inside the paper, none over another (WordFaults).
  std::filesystem::path PrintToFile(const std::string& name, const std::function<void()>& print) {
    const std::filesystem::path pdf = shell.folder.path() / (name + ".pdf");
    std::filesystem::remove(pdf);
    testing::WhenShown<QPrintDialog> user([&](QPrintDialog* dialog) {
      auto* printers = dialog->findChild<QComboBox*>("printers");
      auto* file = dialog->findChild<QLineEdit*>("filename");
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (!printers || !file || !buttons) {
        ADD_FAILURE() << "the printer dialog has no printer box, file box or buttons";
        dialog->reject();
        return;
      }
      const int to_file = printers->findText("Print to File (PDF)");
      EXPECT_GE(to_file, 0);
      printers->setCurrentIndex(to_file);
      QTest::mouseClick(file, Qt::LeftButton);
      file->selectAll();
      QTest::keyClicks(file, QString::fromStdString(pdf.string()));
      file->repaint();  // the typed name drawn at once, for the picture
      testing::KeepScreen("printout-" + QString::fromStdString(name) + "-dialog.png");
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    print();
    EXPECT_TRUE(user.Acted()) << name;
    EXPECT_TRUE(std::filesystem::exists(pdf)) << pdf;
    EXPECT_TRUE(shell.host.messages.empty()) << shell.host.messages.front();
    const std::string pages = (ScreenshotFolder() + "/printout-").toStdString() + name;
    const std::string command = "pdftoppm -png -r 100 '" + pdf.string() + "' '" + pages + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(std::filesystem::exists(pages + "-1.png")) << pages;
    for (const std::string& fault : testing::WordFaults(testing::PdfWords(pdf), 6))
      ADD_FAILURE() << name << ": " << fault;
    return pdf;
  }
};

TEST_F(PrintoutsUnderXvfb, PrintedToFileThroughThePrinterDialog) {
  // Predictions: each cell a word of its own in its column.
  shell.main->cToolbar1_ButtonClick(4);
  PredictionsWindow* predictions = nullptr;
  ASSERT_TRUE(testing::WaitFor("Predictions activated", [&] {
    predictions = dynamic_cast<PredictionsWindow*>(shell.main->activeChild());
    return predictions && predictions->activated();
  }));
  const auto picks = PrintToFile("predictions", [&] { predictions->mnuPrint()->trigger(); });
  const std::vector<std::string> pages = testing::PdfPages(picks);
  ASSERT_EQ(pages.size(), 1u);
  std::istringstream lines(pages[0]);
  bool heading = false, new_england = false;
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> words = Words(line);
    if (line.find("Away Team") != std::string::npos) {
      heading = true;
      EXPECT_EQ(words, (std::vector<std::string>{"Away", "Team", "P/S", "Home", "Team", "P/S",
                                                 "Line", "O/U", "Pick?", "Score", "W/L"}));
    }
    if (line.find("New England") == std::string::npos) continue;
    new_england = true;
    // "New England 23.3 Carolina 19.4 6.5 36 Carolina 38 - 6 Loss", each apart.
    EXPECT_TRUE(std::regex_search(
        line, std::regex("^ *New England +\\d+\\.\\d +Carolina +\\d+\\.\\d +6\\.5 +36 +Carolina "
                         "+38 - 6 +Loss *$")))
        << line;
  }
  EXPECT_TRUE(heading);
  EXPECT_TRUE(new_england);
  // Print Consensus from the Consensus button's menu: the long name and the
  // games' columns apart.
  const auto consensus = PrintToFile("consensus", [&] { predictions->RunReport(2); });
  std::string consensus_text;
  for (const std::string& page : testing::PdfPages(consensus))
    consensus_text += page;
  for (const char* shown : {"WideMWMW_Formula2001", "@NYG", "@Oak", "@Was", "@Bal"})
    EXPECT_NE(consensus_text.find(shown), std::string::npos) << shown << "\n" << consensus_text;
  for (const char* run_together : {"@NYG@Oak", "@Was@Bal", "2001Car"})
    EXPECT_EQ(consensus_text.find(run_together), std::string::npos) << run_together;

  // Power Ratings, the Statistics league table, the week's box scores and a
  // formula test's result.
  auto* power = dynamic_cast<PowerWindow*>(shell.main->SwitchTo("Power"));
  ASSERT_NE(power, nullptr);
  ASSERT_TRUE(testing::WaitFor("Power Ratings activated", [&] { return power->activated(); }));
  PrintToFile("power-ratings", [&] { power->Print()->trigger(); });
  auto* statistics = dynamic_cast<StatisticsWindow*>(shell.main->SwitchTo("FORM6"));
  ASSERT_NE(statistics, nullptr);
  ASSERT_TRUE(testing::WaitFor("Statistics activated", [&] { return statistics->activated(); }));
  PrintToFile("statistics", [&] { statistics->item("print")->trigger(); });
  auto* input = dynamic_cast<InputStatsWindow*>(shell.main->SwitchTo("FORM2"));
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(testing::WaitFor("Input Stats activated", [&] { return input->activated(); }));
  const auto box_scores = PrintToFile("box-scores", [&] { input->mnuPrint()->trigger(); });
  std::string all;
  for (const std::string& page : testing::PdfPages(box_scores))
    all += page;
  EXPECT_NE(all.find("T.O.P."), std::string::npos);
  window = dynamic_cast<TestWindow*>(shell.main->SwitchTo("frmTest"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(testing::WaitFor("Test Formula activated", [&] { return window->activated(); }));
  ASSERT_NO_FATAL_FAILURE(TestBenchmarkGrid());
  PrintToFile("test-result", [&] { window->Print()->trigger(); });
}

}  // namespace
}  // namespace tavex
