/*
 * Prints grids through PrintGrid and PrintGridHTML to PDF files and reads texts, their order and
 * their fonts back. The fixture answers the question for a file name with next_file, so a test
 * sets that first, prints, and then reads the same path. The printer is shared, and a document can
 * stay open over several PrintGrid calls until one of them ends it, which is why the fixture
 * resets it around each test. The scale is passed by reference and returns the width really used.
 * Errors arrive as messages at the recording host; a cancel leaves neither a message nor a file.
 */
#include "components/ui/grid_print.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdio>
#include <fstream>

#include "components/twips.h"
#include "components/ui/grid.h"
#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "platform/file_io.h"
#include "platform/run_time_error.h"
#include "support/fake_grid.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "support/ui/control_pictures.h"
#include "support/ui/pdf_text.h"
#include "support/ui/pdf_words.h"
#include "support/ui/print_layout.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

using testing::FakeGrid;
using testing::Occurrences;
using testing::PdfPages;
using testing::RecordingHost;
using testing::TempFolder;

// The zeros in front keep one name from being part of another: "Row 1" would also be found in "Row
// 12", while "Row 001" is not in "Row 012".
std::string RowName(int r) {
  char name[16];
  std::snprintf(name, sizeof name, "Row %03d", r);
  return name;
}

// Prints to PDF files in a folder of its own; each document asks for the next
// file name ("print1.pdf", "print2.pdf" ...).
class GridPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops whatever an earlier test left open, since the printer outlives the fixture.
    Printer::Reset();
    Printer::SetPdfFileChooser([this] {
      ++files_asked;
      // An empty path answers as a cancelled file dialog does, with an empty string.
      if (next_file.empty()) return QString();
      return QString::fromStdString(next_file.string());
    });
    next_file = folder.path() / "print.pdf";
  }
  void TearDown() override {
    Printer::Reset();
    // The chooser captured this fixture, so it has to go before the fixture does.
    Printer::SetPdfFileChooser(nullptr);
    // Taken back here rather than in the test, so it also happens when an ASSERT ends the test
    // early.
    clsPrintDialog::SetDialogRunner(nullptr);
  }

  // Checks that every page shows the titles and the footer, and that the rows
  // 1..rows appear once each, in order.
  void ExpectWholeTable(const std::vector<std::string>& pages, int rows,
                        const std::vector<std::string>& onEveryPage) {
    // A table that fits on one page would say nothing about page breaks.
    ASSERT_GE(pages.size(), 2u);
    std::string all;
    for (size_t p = 0; p < pages.size(); ++p) {
      for (const std::string& text : onEveryPage)
        EXPECT_EQ(Occurrences(pages[p], text), 1u) << "page " << p + 1 << ": " << text;
      all += pages[p];
    }
    // Starting from 0 with a strict comparison also demands that some text, such as a title,
    // stands before the first row.
    size_t last = 0;
    for (int r = 1; r <= rows; ++r) {
      EXPECT_EQ(Occurrences(all, RowName(r)), 1u) << RowName(r);
      const size_t at = all.find(RowName(r));
      EXPECT_GT(at, last) << RowName(r);
      last = at;
    }
  }

  TempFolder folder;
  // Handed out unchanged until a test sets another path; clearing it plays a cancel.
  std::filesystem::path next_file;
  // Counts questions, not tables: two tables in one document ask once.
  int files_asked = 0;
  RecordingHost host;
};

// A grid of 120 rows with a header row, filled through the widget.
void FillStandings(Grid& grid) {
  grid.resize(600, 400);
  grid.SetFont(GridFont{"DejaVu Sans", 9});
  grid.AddColumn("team", "Team", 150);
  grid.AddColumn("won", "Won", 60, GridAlign::Right);
  grid.AddColumn("lost", "Lost", 60, GridAlign::Right);
  // Redrawing is held off while the rows are filled and switched on again once the grid is
  // complete.
  grid.SetRedraw(false);
  for (int r = 1; r <= 120; ++r) {
    // AddRow appends at the end, so the new row has number r; rows and columns count from 1 here.
    grid.AddRow();
    grid.SetCellText(r, 1, RowName(r));
    // Won and lost add up to 16 in each row: row 20 gives 3 and 13, row 17 gives 0 and 16.
    grid.SetCellText(r, 2, std::to_string(r % 17));
    grid.SetCellText(r, 3, std::to_string(16 - r % 17));
  }
  grid.SetCellBold(7, 1, true);
  grid.SetRedraw(true);
}

TEST_F(GridPrintTest, EveryPageHasTitlesHeaderAndFooterAndEveryRowOnce) {
  Grid grid;
  FillStandings(grid);
  // Left empty on purpose: PrintGrid fills it in, and the name checked below is that of the grid's
  // font.
  std::optional<GridFont> titleFont;
  float scale = 0.8f;
  // The line break splits the title into two printed lines, which are looked for separately. The
  // false before the scale's flag means no print dialog, the true after it ends the document.
  ASSERT_TRUE(PrintGrid(grid, "Standings 2001\r\nAFC East", "Printed by Tavex", titleFont, false,
                        true, scale, 0, host));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(files_asked, 1);
  ASSERT_TRUE(titleFont.has_value());
  EXPECT_EQ(titleFont->name, "DejaVu Sans");
  const auto pages = PdfPages(next_file);
  ExpectWholeTable(pages, 120,
                   {"Standings 2001", "AFC East", "Team", "Won", "Lost", "Printed by Tavex"});
  // Titles above the header row, the footer under the last row.
  for (const std::string& page : pages) {
    // Positions in the extracted text stand for the order down the page: the title comes before
    // the first header, the footer after the last row.
    EXPECT_LT(page.find("AFC East"), page.find("Team"));
    EXPECT_GT(page.find("Printed by Tavex"), page.rfind("Row "));
  }
  EXPECT_FALSE(Printer::Current().DocumentOpen());
  EXPECT_TRUE(testing::KeepDocument(QString::fromStdString(next_file.string()), "grid-print.pdf"));
}

TEST_F(GridPrintTest, WithoutHeaderRowNoRowIsLostAfterAPageBreak) {
  FakeGrid grid;
  // Without a header row the column titles must not be printed at all, hence a text that occurs
  // nowhere else.
  grid.header = false;
  grid.AddColumn("team", "HEADER-TEXT", 120);
  grid.AddColumn("n", "N", 40);
  for (int r = 1; r <= 120; ++r)
    grid.AddRow({RowName(r), std::to_string(r)});
  std::optional<GridFont> titleFont;
  float scale = 0.5f;
  ASSERT_TRUE(PrintGrid(grid, "Lines", "Footer", titleFont, false, true, scale, 10, host));
  const auto pages = PdfPages(next_file);
  // Only the footer is asked of every page, because here the title stands on the first page alone.
  ExpectWholeTable(pages, 120, {"Footer"});
  std::string all;
  for (const std::string& page : pages)
    all += page;
  EXPECT_EQ(Occurrences(all, "HEADER-TEXT"), 0u);
  EXPECT_EQ(Occurrences(all, "Lines"), 1u);  // titles only on the first page
}

TEST_F(GridPrintTest, ALargeTitleFontStillLeavesRoomForTheFooter) {
  Grid grid;
  FillStandings(grid);
  // Two title lines at 28 points and two footer lines take height away from the rows. Unless a
  // page breaks early enough for both, rows or footer lines go missing from the counts below.
  std::optional<GridFont> titleFont = GridFont{"DejaVu Sans", 28, true};
  float scale = 0.9f;
  ASSERT_TRUE(PrintGrid(grid, "Big\r\nTitle", "Foot one\r\nFoot two", titleFont, false, true, scale,
                        0, host));
  ExpectWholeTable(PdfPages(next_file), 120, {"Big", "Title", "Foot one", "Foot two"});
  EXPECT_TRUE(testing::KeepDocument(QString::fromStdString(next_file.string()),
                                    "grid-print-big-title.pdf"));
}

TEST_F(GridPrintTest, TwoTablesInOneDocument) {
  FakeGrid first;
  first.AddColumn("a", "First");
  first.AddRow({"alpha"});
  FakeGrid second;
  second.AddColumn("b", "Second");
  second.AddRow({"beta"});
  std::optional<GridFont> titleFont;
  float scale = 0.5f;
  // The flag before the scale is false, so the document stays open and the next table continues on
  // the same page. Only the second call ends it and makes the file complete.
  ASSERT_TRUE(PrintGrid(first, "One", "", titleFont, false, false, scale, 0, host));
  EXPECT_TRUE(Printer::Current().DocumentOpen());
  ASSERT_TRUE(PrintGrid(second, "Two", "", titleFont, false, true, scale, 0, host));
  EXPECT_EQ(files_asked, 1);
  const auto pages = PdfPages(next_file);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_LT(pages[0].find("alpha"), pages[0].find("Two"));
  EXPECT_LT(pages[0].find("Two"), pages[0].find("beta"));
}

TEST_F(GridPrintTest, ScaleZeroFollowsTheGridWidthUpTo99Percent) {
  FakeGrid grid;
  grid.AddColumn("a", "A");
  grid.AddRow({"x"});
  std::optional<GridFont> titleFont;
  // In twips, like the grid's width. A grid as wide as the screen would come to 1.0 and is held at
  // 0.99; one half as wide gives 0.5.
  const int screen = QGuiApplication::primaryScreen()->geometry().width() * kTwipsPerPixel;
  grid.width_twips = screen;
  float scale = 0;
  ASSERT_TRUE(PrintGrid(grid, "T", "", titleFont, false, true, scale, 0, host));
  EXPECT_FLOAT_EQ(scale, 0.99f);
  grid.width_twips = screen / 2;
  // The first call wrote 0.99 here, so it must be zero again for the width to be worked out anew.
  scale = 0;
  next_file = folder.path() / "half.pdf";
  ASSERT_TRUE(PrintGrid(grid, "T", "", titleFont, false, true, scale, 0, host));
  EXPECT_FLOAT_EQ(scale, 0.5f);
}

TEST_F(GridPrintTest, EveryTextFitsItsColumnInThePrintersFont) {
  const struct {
    const char* what;
    int columns;
    float scale;
    bool wider, smaller;  // expected: the table made wider, the font smaller
  } cases[] = {
      {"texts that fit keep the table and its font", 3, 0.9f, false, false},
      {"a narrow table grows in its proportions", 6, 0.3f, true, false},
      {"a table too wide for the page takes a smaller font", 14, 0.5f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeGrid grid;
    grid.font = GridFont{"DejaVu Sans", 9};
    for (int j = 1; j <= c.columns; ++j)
      grid.AddColumn('c' + std::to_string(j), "Heading " + std::to_string(j), j == 1 ? 60 : 40);
    for (const char* team : {"San Francisco", "Philadelphia", "N.Y. Giants"}) {
      std::vector<std::string> row;
      // Numbers get longer to the right: column 2 holds 2222, column 14 holds 15554, one digit
      // more.
      for (int j = 1; j <= c.columns; ++j)
        row.push_back(j == 1 ? team : std::to_string(j * 1111));
      grid.AddRow(row);
    }
    // Row 2, column 1 is "Philadelphia", the cell looked up below. Bold letters tend to run wider,
    // so the column has to be measured in the cell's own font.
    grid.SetBold(2, 1);
    PrintJournal journal;
    // The printer is given the address of a local object, so the journal is taken back after
    // printing, before this pass of the loop ends.
    Printer::Current().SetJournal(&journal);
    std::optional<GridFont> titleFont;
    float scale = c.scale;
    next_file = folder.path() / "fit.pdf";
    ASSERT_TRUE(PrintGrid(grid, "Title", "Footer", titleFont, false, true, scale, 0, host));
    Printer::Current().SetJournal(nullptr);
    const double page = Printer::Current().ScaleWidth();
    for (const std::string& fault :
         testing::LayoutFaults(journal, page, Printer::Current().ScaleHeight()))
      ADD_FAILURE() << fault;
    // A scale greater than the one passed in means the table was widened to hold its texts.
    EXPECT_EQ(scale > c.scale, c.wider) << scale;
    EXPECT_LE(scale, 0.99f);
    // The table's rules span the width written back.
    ASSERT_FALSE(journal.rules.empty());
    // A page 10000 units wide at a scale of 0.5 should have rules 5000 units long, give or take
    // one.
    EXPECT_NEAR(journal.rules.front().dx, page * scale, 1);
    const auto cell = std::find_if(journal.texts.begin(), journal.texts.end(),
                                   [](const auto& t) { return t.text == "Philadelphia"; });
    ASSERT_NE(cell, journal.texts.end());
    // The grid's font has 9 points. Widening is enough for the table of six columns; the one of
    // fourteen reaches the limit of the page and needs smaller letters as well.
    EXPECT_EQ(cell->font.pointSizeF() < 9, c.smaller) << cell->font.pointSizeF();
    EXPECT_TRUE(cell->font.bold());
    EXPECT_NE(PdfPages(next_file).at(0).find("Philadelphia"), std::string::npos);
  }
}

TEST_F(GridPrintTest, CancelPrintsNothingAndShowsNothing) {
  FakeGrid grid;
  grid.AddColumn("a", "A");
  grid.AddRow({"x"});
  std::optional<GridFont> titleFont;
  float scale = 0.5f;
  int dialogs = 0;
  // Takes the place of the print dialog: it counts its calls and answers with false, which is a
  // cancel.
  clsPrintDialog::SetDialogRunner([&](QPrinter&, int32_t&, QWidget*) {
    ++dialogs;
    return false;
  });
  EXPECT_FALSE(PrintGrid(grid, "T", "F", titleFont, true, true, scale, 0, host));
  EXPECT_EQ(dialogs, 1);
  // Cancelling the choice of the PDF file is a cancel too.
  next_file.clear();
  EXPECT_FALSE(PrintGrid(grid, "T", "F", titleFont, false, true, scale, 0, host));
  // Both calls together asked once: after a cancelled print dialog no file name is asked for, so
  // the one question belongs to the second call.
  EXPECT_EQ(files_asked, 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(Printer::Current().DocumentOpen());
  // Not even an empty file may remain after either cancel.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(GridPrintTest, CancelInQtsPrintDialog) {
  FakeGrid grid;
  grid.AddColumn("a", "A");
  grid.AddRow({"x"});
  std::optional<GridFont> titleFont;
  float scale = 0.5f;
  // Set up before the call, because PrintGrid does not return until the dialog has been closed.
  testing::WhenShown<QDialog> cancel([](QDialog* dialog) { dialog->reject(); });
  EXPECT_FALSE(PrintGrid(grid, "T", "F", titleFont, true, true, scale, 0, host));
  // PrintGrid returns false on errors too, so this confirms that the dialog was really shown and
  // rejected.
  EXPECT_TRUE(cancel.Acted());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(GridPrintTest, AnErrorIsShownAndTheDocumentDiscarded) {
  FakeGrid failing;
  failing.AddColumn("a", "A");
  for (int r = 1; r <= 120; ++r)
    failing.AddRow({"failing " + RowName(r)});
  // Row 80 of 120 lies well inside the table, so the failure comes in the middle of the work and
  // not at its start.
  failing.fail_at_row = 80;
  failing.fail = [] { throw RunTimeError(9, "Subscript out of range"); };
  std::optional<GridFont> titleFont;
  float scale = 0.5f;
  // An earlier table left the document open: it goes with the failed one.
  FakeGrid earlier;
  earlier.AddColumn("a", "A");
  earlier.AddRow({"failing too"});
  ASSERT_TRUE(PrintGrid(earlier, "Kept?", "", titleFont, false, false, scale, 0, host));
  EXPECT_FALSE(PrintGrid(failing, "T", "", titleFont, false, true, scale, 0, host));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Subscript out of range");
  EXPECT_FALSE(Printer::Current().DocumentOpen());
  // Ending in an error must not leave a partly written PDF behind.
  EXPECT_FALSE(std::filesystem::exists(next_file));

  FakeGrid good;
  good.AddColumn("a", "A");
  good.AddRow({"only this"});
  // The next document has to start empty. Both discarded tables contain the word "failing", so one
  // search finds remains of either.
  next_file = folder.path() / "next.pdf";
  ASSERT_TRUE(PrintGrid(good, "Fresh", "", titleFont, false, true, scale, 0, host));
  const auto pages = PdfPages(next_file);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("only this"), std::string::npos);
  EXPECT_EQ(pages[0].find("failing"), std::string::npos);
}

TEST_F(GridPrintTest, AFileThatCannotBeWrittenIsReported) {
  FakeGrid grid;
  grid.AddColumn("a", "A");
  grid.AddRow({"x"});
  // The parent folder does not exist, so the file cannot be created; the message has to name it.
  next_file = folder.path() / "missing-folder" / "out.pdf";
  std::optional<GridFont> titleFont;
  float scale = 0.5f;
  EXPECT_FALSE(PrintGrid(grid, "T", "", titleFont, false, true, scale, 0, host));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("out.pdf"), std::string::npos);
}

// HTML Print: the page as the export writes it, printed in the middle of the
// paper, its title and header rows again on every page, in a family the system
// has.
TEST_F(GridPrintTest, PrintGridHtmlWritesTheTemporaryPageAndPrintsIt) {
  Grid grid;
  FillStandings(grid);
  grid.SetFont(GridFont{"MS Sans Serif", 9});
  // Leaves an older page in place, which must be replaced and not added to. The stream is a
  // temporary, so the file is closed at the end of this statement, before PrintGridHTML writes it.
  std::ofstream(folder.path() / "~Temp.htm") << "old";
  // The ampersand has a meaning of its own in HTML and must still be printed as itself.
  ASSERT_TRUE(PrintGridHTML(grid, "Standings & more", "<b>Week 3</b>", "Footer text", folder.path(),
                            "", host));
  EXPECT_TRUE(host.messages.empty());
  // A page that was not written becomes an empty string, so the checks below fail instead of
  // reading a missing value.
  const std::string page = ReadFileBytes(folder.path() / "~Temp.htm").value_or("");
  EXPECT_TRUE(page.starts_with("<HTML>\r\n"));
  EXPECT_NE(page.find("<FONT FACE=\"MS Sans Serif\" COLOR="), std::string::npos);
  const auto pages = PdfPages(next_file);
  ExpectWholeTable(pages, 120, {"Standings & more", "Team", "Won", "Lost"});
  std::string all;
  for (const std::string& p : pages)
    all += p;
  // Unlike the title and header rows, these two texts belong to the document as a whole and are
  // not repeated at a page break.
  EXPECT_EQ(Occurrences(all, "Week 3"), 1u);
  EXPECT_EQ(Occurrences(all, "Footer text"), 1u);
  const std::vector<testing::PdfPage> words = testing::PdfWords(next_file);
  for (const std::string& fault : testing::WordFaults(words, 6))
    ADD_FAILURE() << fault;
  const std::vector<double> off_centre = testing::InkOffCentre(next_file);
  ASSERT_EQ(off_centre.size(), pages.size());
  for (size_t p = 0; p < off_centre.size(); ++p)
    EXPECT_LT(std::abs(off_centre[p]), 1) << "page " << p + 1;
  EXPECT_TRUE(testing::KeepDocument(QString::fromStdString(next_file.string()), "html-print.pdf"));
}

TEST(HtmlPrint, TextsInAFamilyTheSystemHasAndTheHeadingOnEveryPage) {
  for (const char* face : {"MS Sans Serif", "Sans Serif", "", "DejaVu Sans"}) {
    // Two families for any name: first one that is installed, then the general fallback. An empty
    // name and one the system lacks must give an installed family too.
    const QStringList families = PrintableFamilies(face);
    ASSERT_EQ(families.size(), 2) << face;
    EXPECT_TRUE(QFontDatabase::hasFamily(families[0])) << face;
    EXPECT_EQ(families[1], "sans-serif");
  }
  EXPECT_EQ(PrintableFamilies("DejaVu Sans")[0], "DejaVu Sans");

  QTextDocument document;
  document.setHtml(
      "<P><FONT FACE=\"MS Sans Serif\">Heading</FONT></P><TABLE><TR><TD>Title</TD></TR>"
      "<TR><TD><FONT FACE=\"Sans Serif\">Team</FONT></TD></TR><TR><TD>Row</TD></TR></TABLE>"
      "<P>Footer</P>");
  // The 2 is the number of table rows to repeat on each page. "Row" and "Footer" carry no FONT tag
  // but have to be given their families as well.
  PrepareHtmlPrint(document, 2);
  int runs = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      ++runs;
      const QStringList families = it.fragment().charFormat().fontFamilies().toStringList();
      ASSERT_EQ(families.size(), 2) << it.fragment().text().toStdString();
      EXPECT_TRUE(QFontDatabase::hasFamily(families[0])) << families[0].toStdString();
      EXPECT_EQ(families[1], "sans-serif");
    }
  // Heading, Title, Team, Row and Footer. The count also shows that the loop above looked at
  // something.
  EXPECT_EQ(runs, 5);
  int tables = 0;
  // Qt keeps a table as a child frame of the root frame, so the cast picks out the tables among
  // the frames.
  for (QTextFrame* frame : document.rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
      ++tables;
      EXPECT_EQ(table->format().headerRowCount(), 2);
    }
  EXPECT_EQ(tables, 1);
}

TEST_F(GridPrintTest, PrintGridHtmlReportsAFolderThatCannotBeWritten) {
  FakeGrid grid;
  grid.AddColumn("a", "A");
  grid.AddRow({"x"});
  EXPECT_FALSE(PrintGridHTML(grid, "T", "", "", folder.path() / "missing", "", host));
  EXPECT_EQ(host.messages.size(), 1u);
  // The page is written before a PDF name is asked for, so this failure ends the work before the
  // printer is involved.
  EXPECT_EQ(files_asked, 0);
}

}  // namespace
}  // namespace tavex
