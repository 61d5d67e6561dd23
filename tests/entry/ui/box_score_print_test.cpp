/*
 * Prints one week's box scores from the Input Stats window into a PDF in the test folder and
 * checks the text lines read back from it. The fixture swaps the printer's file chooser and dialog
 * for lambdas that answer at once and count their calls. PrintWeek drives the window and returns
 * the lines of the pages joined together, and Find gives the indexes from which the tests work out
 * where titles, heading and game rows stand. One derived fixture loads older seasons.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QRegularExpression>
#include <sstream>

#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "entry/ui/entry_window_fixture.h"
#include "entry/ui/input_stats_window.h"
#include "support/ui/control_pictures.h"
#include "support/ui/pdf_text.h"
#include "support/words.h"

namespace tavex {
namespace {

// The printed week of the Input Stats window, as a PDF file read back by
// pdftotext: the printer dialog answered by the test.
class BoxScorePrintTest : public testing::EntryWindowTest {
 protected:
  explicit BoxScorePrintTest(std::initializer_list<int> years = {2000, 2001})
      : EntryWindowTest(years) {}

  void SetUp() override {
    EntryWindowTest::SetUp();
    Printer::Reset();
    Printer::SetPdfFileChooser([this] {
      ++files_asked;
      return QString::fromStdString(pdf.string());
    });
    clsPrintDialog::SetDialogRunner([this](QPrinter&, int32_t&, QWidget*) {
      ++dialogs;
      return confirm;
    });
  }
  // The hooks outlive one test and their lambdas hold this fixture's address, so they are cleared
  // before the fixture is destroyed.
  void TearDown() override {
    Printer::Reset();
    Printer::SetPdfFileChooser(nullptr);
    clsPrintDialog::SetDialogRunner(nullptr);
  }

  // Prints the week from the Input Stats window; returns the lines printed.
  std::vector<std::string> PrintWeek(const QString& week) {
    SelectWeek(week);
    PressToolbarButton("Input Stats");
    auto* window = dynamic_cast<InputStatsWindow*>(shell.main->activeChild());
    EXPECT_NE(window, nullptr);
    // EXPECT_NE does not stop the function, so this return keeps the null window from being used
    // below.
    if (!window) return {};
    // A PDF left by an earlier print would otherwise be read as this one's output, and the cancel
    // test relies on the file being absent.
    std::filesystem::remove(pdf);
    window->mnuPrint()->trigger();
    std::vector<std::string> lines;
    for (const std::string& page : testing::PdfPages(pdf)) {
      std::istringstream in(page);
      for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    }
    // Drops blank lines at the end only, so blank lines between games still count in the row
    // arithmetic. An empty line counts as blank too.
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
      lines.pop_back();
    return lines;
  }
  // Index of the first line containing the text, or -1 if none does.
  static int Find(const std::vector<std::string>& lines, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  std::filesystem::path pdf = shell.folder.path() / "boxscores.pdf";
  bool confirm = true;
  int dialogs = 0;
  int files_asked = 0;
};

TEST_F(BoxScorePrintTest, AWeekOfFourteenGamesPrintsTwoTitlesOneHeadingAndFortyTwoLines) {
  const std::vector<std::string> lines = PrintWeek("Wk 2 of 2001");
  testing::KeepDocument(QString::fromStdString(pdf.string()), "boxscores-wk2-2001.pdf");
  EXPECT_EQ(dialogs, 1);
  ASSERT_FALSE(lines.empty());
  const int title = Find(lines, "Tavex Statistics");
  const int week = Find(lines, "Boxscores for Wk 2 of 2001");
  const int heading = Find(lines, "OU/PL");
  ASSERT_GE(title, 0);
  EXPECT_GT(week, title);
  // Fatal, because heading indexes the lines below. Passing it rules out -1, since week is itself
  // at least -1.
  ASSERT_GT(heading, week);
  EXPECT_EQ(testing::Words(lines[heading]),
            (std::vector<std::string>{"Team", "OU/PL", "Score", "F.D.", "RY", "RA", "PY", "PA",
                                      "PC", "INT", "RET.Y", "FUM", "FUM.L", "SACK", "SK.Y", "PEN",
                                      "PEN.Y", "T.O.P."}));
  // Find stops at the first match, so a repeated heading needs its own count.
  int headings = 0;
  for (const std::string& line : lines)
    if (line.find("OU/PL") != std::string::npos) ++headings;
  EXPECT_EQ(headings, 1);
  // Below it two rows a game and an empty line after each, 42 lines; the
  // empty line after the last game leaves nothing on the page.
  ASSERT_EQ(lines.size() - heading - 1, 42u - 1u);
  for (int g = 0; g < 14; ++g) {
    // Each game takes three lines: for g = 13 the away row is heading + 40 and the home row
    // heading + 41, the last line left after trimming.
    const size_t away = heading + 1 + 3 * g;
    for (const std::string& row : {lines[away], lines[away + 1]}) {
      // A club, its line or total, 15 figures and the time of possession.
      const std::vector<std::string> words = testing::Words(row);
      // At least, not exactly: a club name with a space splits into more words, so "New England"
      // gives 19.
      ASSERT_GE(words.size(), 18u) << row;
      EXPECT_TRUE(QRegularExpression("^\\d+:\\d\\d$")
                      .match(QString::fromStdString(words.back()))
                      .hasMatch())
          << row;
    }
    // The last game has no third line to index.
    if (g < 13) {
      EXPECT_TRUE(testing::Words(lines[away + 2]).empty());
    }
  }
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(BoxScorePrintTest, TheSuperBowlRowsHoldTheirFigures) {
  const std::vector<std::string> lines = PrintWeek("Wk 21 of 2001");
  testing::KeepDocument(QString::fromStdString(pdf.string()), "boxscores-wk21-2001.pdf");
  const int away = Find(lines, "St.Louis");
  const int home = Find(lines, "New England");
  ASSERT_GE(away, 0);
  ASSERT_EQ(home, away + 1);
  EXPECT_EQ(testing::Words(lines[away]),
            (std::vector<std::string>{"St.Louis", "53", "17", "26", "90", "22", "337", "44", "28",
                                      "2", "88", "2", "1", "3", "28", "6", "39", "33:30"}));
  EXPECT_EQ(testing::Words(lines[home]),
            (std::vector<std::string>{"New", "England", "14", "20", "15", "133", "25", "134", "27",
                                      "16", "0", "181", "0", "0", "2", "11", "5", "31", "26:30"}));
}

TEST_F(BoxScorePrintTest, CancelInThePrinterDialogPrintsNothing) {
  confirm = false;
  const std::vector<std::string> lines = PrintWeek("Wk 2 of 2001");
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // The dialog was shown once, yet cancelling it ends the print before a file name is asked for.
  EXPECT_EQ(files_asked, 0);
  EXPECT_FALSE(Printer::Current().DocumentOpen());
  EXPECT_TRUE(shell.host.messages.empty());
}

class OlderSeasonPrintTest : public BoxScorePrintTest {
 protected:
  OlderSeasonPrintTest() : BoxScorePrintTest({1996, 1997}) {}
};

TEST_F(OlderSeasonPrintTest, AWeekOfTheOlderSeasonNamesItsClubsAsThatSeasonDid) {
  // The year box stands on 1997 while the printed week is of 1996, so the club names must follow
  // the week's own season.
  ASSERT_EQ(shell.main->cboYears()->currentText(), "1997");
  const std::vector<std::string> lines = PrintWeek("Wk 1 of 1996");
  EXPECT_GE(Find(lines, "Boxscores for Wk 1 of 1996"), 0);
  EXPECT_GE(Find(lines, "Houston"), 0);
  EXPECT_EQ(Find(lines, "Tennessee"), -1);
}

}  // namespace
}  // namespace tavex
