/*
 * Drives the Predictions window inside the running program and checks what a user sees: grid
 * cells, colours, sorting, option boxes, the exported page and printed PDFs. The harness starts
 * the program with a known formula and picks a week; a test then clicks something, the window
 * refills or reorders its grid, and cells are read back by row and column counted from 1. Week 17
 * is also held against a second computation over the same season arrays. Pool picks and header
 * clicks reorder the rows, so checks by row number depend on what was clicked before. Printing
 * runs through static hooks that the printing tests set and clear.
 */
#include "predictions/ui/predictions_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <map>

#include "components/twips.h"
#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "platform/numbers.h"
#include "platform/ui/file_name_items.h"
#include "platform/ui/qt_colors.h"
#include "predictions/independent_prediction.h"
#include "predictions/prediction_grid.h"
#include "predictions_window_fixture.h"
#include "season/team_tables.h"
#include "shell/home_page.h"
#include "support/test_data.h"
#include "support/ui/control_pictures.h"
#include "support/ui/pdf_text.h"
#include "support/ui/veiled_colour.h"

namespace tavex {
namespace {

using testing::PredictionsWindowTest;

// The row height of the screen the tests run on.
int ScreenRowHeight() {
  return GridRowHeight(QApplication::primaryScreen()->geometry().height());
}

TEST_F(PredictionsWindowTest, PredictGamesOpensTheWindowWithItsColumnsBoxesAndMenus) {
  Start();
  PredictionsWindow& w = window();
  EXPECT_EQ(w.windowTitle(), "Predictions");
  EXPECT_EQ(w.windowName(), "PREDICT");
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Predictions]");
  // Ten columns, their widths shares of the grid's width, the pool column
  // hidden. The grid is 600 pixels wide on a screen 768 pixels high (the
  // widths in the table), wider as the rows grow on a higher one.
  const struct {
    const char *key, *header;
    // Exact width in pixels when the grid is 600 wide. These are listed because the shares are
    // rounded figures: 0.173 of 600 is 103.8, shown as 104.
    int width;
    // Fraction of the grid's width used on higher screens; 0 marks a column that keeps its pixel
    // width on any screen.
    double share;
    bool visible;
  } columns[] = {{"Away Team", "Away Team", 104, 0.173, true},
                 {"ATP/S", "P/S", 48, 0.08, true},
                 {"Home Team", "Home Team", 104, 0.173, true},
                 {"HTP/S", "P/S", 48, 0.08, true},
                 {"Line", "Line", 48, 0.08, true},
                 {"O/U", "O/U", 48, 0.08, true},
                 {"Pick?", "Pick?", 104, 0.173, true},
                 {"Score", "Score", 48, 0.08, true},
                 {"W/L", "W/L", 42, 0.07, true},
                 {"Pool", "Pool", 64, 0, false}};
  ASSERT_EQ(grid().Columns(), 10);
  const int screen = w.screen()->geometry().height();
  // Up to 768 pixels of screen height the grid stays at 600. A 1080 pixel screen gives 600 * 1080
  // / 768 = 843.75, rounded to 844, and a team column then takes 844 * 0.173, which is 146.
  const int width = screen <= 768 ? 600 : static_cast<int>(std::lround(600.0 * screen / 768));
  EXPECT_EQ(grid().width(), width);
  // Grid columns count from 1 and the table from 0, hence columns[c - 1].
  for (int32_t c = 1; c <= 10; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(grid().ColumnKey(c), columns[c - 1].key);
    EXPECT_EQ(grid().ColumnHeader(c), columns[c - 1].header);
    EXPECT_EQ(grid().ColumnWidth(c), width == 600 || columns[c - 1].share == 0
                                         ? columns[c - 1].width
                                         : rt::CLng(width * columns[c - 1].share));
    EXPECT_EQ(grid().ColumnVisible(c), columns[c - 1].visible);
    EXPECT_EQ(grid().ColumnAlign(c), GridAlign::Left);
  }
  EXPECT_TRUE(grid().Header());
  // The option boxes start clear; the report and smart buttons work, "Web Info." not yet.
  for (QPushButton* box : {w.VSElastic2(), w.otherfac(), w.oubut()}) {
    EXPECT_TRUE(box->isCheckable());
    EXPECT_FALSE(box->isChecked());
  }
  EXPECT_EQ(w.VSElastic2()->text(), "Pool Picks");
  EXPECT_EQ(w.otherfac()->text(), "Other Factors");
  EXPECT_EQ(w.oubut()->text(), "Over / Under");
  EXPECT_TRUE(w.cmdSmartPred()->isEnabled());
  EXPECT_TRUE(w.CmdConsensus()->isEnabled());
  EXPECT_TRUE(w.CmdWeb()->isEnabled());
  EXPECT_TRUE(w.cmdpred()->isHidden());
  EXPECT_TRUE(w.progBar()->isHidden());
  EXPECT_TRUE(w.fraFileBox()->isHidden());
  // The strip of buttons spans the window; the grid stands centred under it.
  EXPECT_LT(w.cmdSmartPred()->x(), w.CmdWeb()->x());
  EXPECT_GT(w.CmdWeb()->x() + w.CmdWeb()->width(), w.width() * 3 / 4);
  // Halving whole pixels can lose half a pixel on either side, so the two centres may differ by
  // one.
  EXPECT_LE(std::abs(grid().x() + grid().width() / 2 - w.width() / 2), 1);
  EXPECT_GT(grid().y(), w.cmdSmartPred()->y() + w.cmdSmartPred()->height());
  // The menu bar shows the window's menus.
  QStringList bar;
  for (QAction* menu : shell.main->menuBar()->actions())
    bar << menu->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Consensus", "&Smart Predict", "", "&Help"}));
  QStringList file;
  for (QAction* item : w.mnuFile()->actions())
    file << item->text();
  EXPECT_EQ(file, (QStringList{"&Print...", "&HTML Print", "&Export to HTML", "E&xit"}));
  EXPECT_EQ(w.mnuSetUpConsensus()->text(), "&Set Up Consensus");
  EXPECT_EQ(w.mnuSaveFormulas()->text(), "Save &Formulas");
  EXPECT_TRUE(w.mnuSaveFormulas()->isCheckable());
  EXPECT_FALSE(w.mnuSaveFormulas()->isChecked());
  // Both consensus folders are there, the lists point at them.
  EXPECT_TRUE(std::filesystem::is_directory(Folder() / "Consensus"));
  EXPECT_TRUE(std::filesystem::is_directory(Folder() / "ConsensusOU"));
  EXPECT_EQ(w.File1()->Folder(), Folder() / "Consensus");
  EXPECT_EQ(w.File2()->Folder(), Folder());
  // The harness wrote F.fla into the program's folder before the start, so this list must hold
  // that one formula and nothing else.
  EXPECT_EQ(w.File2()->Entries(), (std::vector<std::string>{"F.fla"}));
  EXPECT_TRUE(shell.host.messages.empty());
  testing::KeepPicture(w.grab().toImage(), "predictions-week-17");
}

// Has the program running on week 17 before a test body begins. Start() asserts inside SetUp(), so
// a failed start makes GoogleTest skip the body, which would otherwise dereference a window that
// is not there.
class Week17 : public PredictionsWindowTest {
 protected:
  void SetUp() override { Start(17); }

  // Every row against the independent computation of the week.
  void ExpectIndependent(bool totals) {
    // The 38 is fixed, so this comparison holds only while week 17 of 2001 is the selected week.
    const auto games =
        testing::PredictWeekIndependently(shell.state.session.Arrays, 38, {}, totals);
    // Fatal, because the loop below reads grid rows that must exist for each computed game.
    ASSERT_EQ(grid().Rows(), static_cast<int32_t>(games.size()));
    for (const auto& g : games) {
      // Slots count from 0 and grid rows from 1, so slot 0 is row 1. This mapping needs the rows
      // in their original order; calling the helper after a pool run or a header click would
      // compare different games.
      const int32_t row = g.slot + 1;
      int16_t year = 0;
      SCOPED_TRACE(grid().CellText(row, 1) + " at " + grid().CellText(row, 3));
      EXPECT_EQ(grid().CellText(row, 1), TeamName(g.away, year, 3, shell.state.session));
      // Both sides are compared as text with one decimal, so differences too small to show in the
      // grid do not fail the check.
      EXPECT_EQ(grid().CellText(row, 4), rt::Format(g.home_points, "0.0"));
      EXPECT_EQ(grid().CellText(row, 2), rt::Format(g.away_points, "0.0"));
      // With totals on, the grid shows OVER or UNDER here, so the same TeamName call has to turn
      // the computed pick into those words as well.
      EXPECT_EQ(grid().CellText(row, 7), TeamName(g.pick, year, 3, shell.state.session));
      EXPECT_EQ(grid().CellText(row, 9), g.result);
    }
  }
};

TEST_F(Week17, SidesRowsShowPointsPicksScoresAndGrades) {
  ASSERT_EQ(grid().Rows(), 15);
  // The figures fit together: the home side's 19.4 plus the line of 6.5 less the visitors' 23.3 is
  // 2.6, inside the formula's point differences of 1 to 10, so Carolina is picked. New England won
  // 38 - 6, so the pick is graded a loss.
  const std::vector<std::string> first = {"New England", "23.3",     "Carolina", "19.4", "6.5",
                                          "36",          "Carolina", "38 - 6",   "Loss"};
  for (int32_t c = 1; c <= 9; ++c)
    EXPECT_EQ(grid().CellText(1, c), first[c - 1]) << c;
  EXPECT_EQ(grid().CellForeColor(1, 7), kColorBlue);
  EXPECT_EQ(grid().CellForeColor(1, 2), kColorBlue);
  EXPECT_EQ(grid().CellForeColor(1, 4), kColorBlue);
  EXPECT_EQ(grid().CellForeColor(1, 9), kColorRed);
  EXPECT_EQ(grid().CellForeColor(1, 8), kGridDefaultColor);
  // Three wins, four losses and eight blanks add up to the fifteen rows, so no other grade can
  // occur.
  EXPECT_EQ(Count("W/L", "Win"), 3);
  EXPECT_EQ(Count("W/L", "Loss"), 4);
  EXPECT_EQ(Count("W/L", ""), 8);
  for (int32_t row = 1; row <= 15; ++row)
    if (grid().CellText(row, 9) == "Win") {
      EXPECT_EQ(grid().CellForeColor(row, 9), kColorGreen);
    }
  ExpectIndependent(false);
  // Rows alternate the theme's first colour and white; every row is one
  // screen-height / 450 high, and the grid just holds them.
  const uint32_t theme = shell.state.theme.ThemeColor1;
  // The alternation below could not be told from plain white rows if the theme's first colour were
  // white itself.
  ASSERT_NE(theme, kColorWhite);
  for (int32_t row = 1; row <= 15; ++row)
    for (int32_t c = 1; c <= 10; ++c)
      ASSERT_EQ(grid().CellBackColor(row, c), row % 2 ? theme : kColorWhite) << row << "," << c;
  const int row_height = ScreenRowHeight();
  for (int row = 0; row < 15; ++row)
    EXPECT_EQ(grid().rowHeight(row), row_height);
  // The height is compared in twips. The first 15 is the number of rows and the second the twips
  // in a pixel, so the fixed 300 amounts to 20 pixels on top of the rows.
  EXPECT_EQ(grid().height() * kTwipsPerPixel, 15 * row_height * 15 + 300);
  EXPECT_TRUE(grid().Redraw());
  // The run kept the editor's window of point differences.
  EXPECT_EQ(params()[fpMinPointDiff], 1);
  EXPECT_EQ(params()[fpMaxPointDiff], 10);
}

TEST_F(Week17, RowsTakeNoColourOverTheThemesPicture) {
  // A one-pixel red picture for Dallas.
  const unsigned char red_gif[] = {'G', 'I',  'F', '8', '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                   0,   0xFF, 0,   0,   0,   0,   0, ',',  0, 0, 0,    0,
                                   1,   0,    1,   0,   0,   2,   2, 0x44, 1, 0, ';'};
  // The length is passed explicitly because the bytes contain zeros; built from a bare pointer,
  // the string would end at the first one. The file has to be in place before the theme is chosen
  // below.
  shell.folder.Write("images/dal.gif",
                     std::string(reinterpret_cast<const char*>(red_gif), sizeof red_gif));
  auto colours = [this] {
    std::vector<uint32_t> rows;
    for (int32_t row = 1; row <= grid().Rows(); ++row)
      rows.push_back(grid().CellBackColor(row, 1));
    return rows;
  };
  shell.main->ThemeMenuChoice(8);
  ASSERT_EQ(shell.state.theme.ThemePictureFile, (Folder() / "images" / "dal.gif").string());
  // The default colour means the cell sets none of its own, which is what lets the picture behind
  // the rows show.
  EXPECT_EQ(colours(), std::vector<uint32_t>(15, kGridDefaultColor));
  // The picture shows through its veil, still red.
  const QColor shown = grid().viewport()->grab().toImage().pixelColor(3, 3);
  EXPECT_EQ(shown, testing::ThroughItsVeil(Qt::red));
  EXPECT_GT(shown.red(), 0);
  // Colour channels are never negative, so a sum of 0 proves that both green and blue are 0.
  EXPECT_EQ(shown.green() + shown.blue(), 0);
  // A refresh fills the rows again and must not paint them in the alternating colours while the
  // picture is in use.
  window().refresh();
  EXPECT_EQ(colours(), std::vector<uint32_t>(15, kGridDefaultColor));
  // A theme without a picture: its first colour and white again.
  shell.main->ThemeMenuChoice(MainWindow::kThemeNone);
  // Read after the choice, because choosing a theme can change the first colour.
  const uint32_t theme = shell.state.theme.ThemeColor1;
  std::vector<uint32_t> alternating;
  for (int row = 1; row <= 15; ++row)
    alternating.push_back(row % 2 ? theme : kColorWhite);
  EXPECT_EQ(colours(), alternating);
}

TEST_F(Week17, OverUnderAndPoolPicks) {
  // Totals: OVER or UNDER, graded.
  window().oubut()->click();
  EXPECT_EQ(params()[fpTotalsMode], 1);
  // Nine OVER, five UNDER and one blank make fifteen games; the six wins and eight losses below
  // account for the fourteen picks, leaving the game without a pick ungraded.
  EXPECT_EQ(Count("Pick?", "OVER"), 9);
  EXPECT_EQ(Count("Pick?", "UNDER"), 5);
  EXPECT_EQ(Count("Pick?", ""), 1);
  EXPECT_EQ(Count("W/L", "Win"), 6);
  EXPECT_EQ(Count("W/L", "Loss"), 8);
  // Has to come before the pool run below, which moves the rows away from their slots.
  ExpectIndependent(true);
  // The totals consensus folder is listed now.
  EXPECT_EQ(window().File1()->Folder(), Folder() / "ConsensusOU");
  // The second click releases the box, so the pool picks below are made on sides and not on
  // totals.
  window().oubut()->click();
  EXPECT_EQ(params()[fpTotalsMode], 0);
  EXPECT_EQ(window().File1()->Folder(), Folder() / "Consensus");

  // Pool picks: every game picked, the most confident first.
  window().VSElastic2()->click();
  ASSERT_EQ(grid().Rows(), 15);
  EXPECT_EQ(Count("Pick?", ""), 0);
  EXPECT_EQ(Count("W/L", "Win"), 8);
  EXPECT_EQ(Count("W/L", "Loss"), 7);
  const std::vector<std::string> pool = Column("Pool");
  for (size_t i = 1; i < pool.size(); ++i)
    EXPECT_GE(rt::Val(pool[i - 1]), rt::Val(pool[i])) << i;
  // Both games carry a confidence of 4, so either may stand first. Sorting the two home teams
  // keeps the check independent of how the tie falls.
  std::vector<std::string> first_two = {grid().CellText(1, 3), grid().CellText(2, 3)};
  std::sort(first_two.begin(), first_two.end());
  EXPECT_EQ(first_two, (std::vector<std::string>{"Indianapolis", "Pittsburgh"}));
  EXPECT_EQ(rt::Val(pool[0]), 4);
  EXPECT_EQ(rt::Val(pool[1]), 4);
  const std::vector<std::string> away = Column("Away Team");
  const auto sf = std::find(away.begin(), away.end(), "San Francisco") - away.begin();
  // If the team is missing, find() returns the end and the difference is 15, the number of rows.
  // Stopping here keeps pool[sf] within the vector.
  ASSERT_LT(sf, 15);
  EXPECT_EQ(grid().CellText(int32_t(sf) + 1, 3), "New Orleans");
  EXPECT_EQ(rt::Val(pool[sf]), 1);
  // The pool values were read through a column that stays hidden: the cells are filled whether or
  // not the column shows.
  EXPECT_FALSE(grid().ColumnVisible(10));
  // The editor's point differences are back.
  EXPECT_EQ(params()[fpMinPointDiff], 1);
  EXPECT_EQ(params()[fpMaxPointDiff], 10);
  // Other Factors sets its element and runs again.
  window().otherfac()->click();
  EXPECT_EQ(params()[fpOtherFactors], 1);
  EXPECT_EQ(grid().Rows(), 15);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(Week17, HeaderClicksSortTheRows) {
  auto numbers = [this](const std::string& key) {
    std::vector<double> values;
    for (const std::string& cell : Column(key))
      values.push_back(rt::Val(cell));
    return values;
  };
  auto click = [this](int32_t column) {
    // Emits the header's own signal instead of placing a mouse click. Qt numbers sections from 0,
    // so grid column 5 is section 4.
    emit grid().horizontalHeader()->sectionClicked(column - 1);
  };
  // Line, total and points: largest first, as numbers.
  for (const char* key : {"Line", "O/U", "ATP/S", "HTP/S"}) {
    click(grid().ColumnIndex(key));
    const auto values = numbers(key);
    // Walking backwards in ascending order is the same as descending from the top, and equal
    // neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << key;
  }
  click(5);
  EXPECT_EQ(grid().CellText(1, 5), "6.5");
  EXPECT_EQ(grid().CellText(15, 5), "-14.5");  // as text "-10" would come last
  // Teams and scores: alphabetical; pick and W/L: descending as text.
  click(3);
  std::vector<std::string> home = Column("Home Team");
  EXPECT_TRUE(std::is_sorted(home.begin(), home.end())) << home.front();
  click(9);
  const std::vector<std::string> grades = Column("W/L");
  EXPECT_EQ(grades.front(), "Win");
  // The week's sides have three wins, which fill places 0 to 2 when \"Win\" sorts above \"Loss\",
  // so place 3 is the first loss. Blank grades sort last.
  EXPECT_EQ(grades[3], "Loss");
  EXPECT_EQ(grades.back(), "");
  click(7);
  const std::vector<std::string> picks = Column("Pick?");
  EXPECT_TRUE(std::is_sorted(picks.rbegin(), picks.rend()));
  // A row keeps its cells together.
  for (int32_t row = 1; row <= 15; ++row)
    if (grid().CellText(row, 1) == "New England") {
      EXPECT_EQ(grid().CellText(row, 3), "Carolina");
      EXPECT_EQ(grid().CellText(row, 8), "38 - 6");
    }
  // The Predict button puts the games back in their order.
  window().refresh();
  EXPECT_EQ(grid().CellText(1, 1), "New England");
}

// A page as a browser reads it: its text, the cells of its tables, and the
// addresses of its links.
struct ParsedPage {
  QString text;
  // Indexed by table, then row, then cell. Places covered by a spanning cell are left out, so rows
  // of one table can differ in length.
  std::vector<std::vector<std::vector<std::string>>> tables;
  // One entry per run of equally formatted text, so a link whose text changes format midway gives
  // several entries with the same address.
  std::vector<std::pair<std::string, std::string>> links;  // text, address
};

// Lets Qt's rich text importer read the HTML and then walks the resulting document, so the tests
// compare content and do not depend on how the markup is written.
ParsedPage ParsePage(const std::string& html) {
  ParsedPage page;
  QTextDocument document;
  document.setHtml(QString::fromStdString(html));
  page.text = document.toPlainText();
  // Looks at the direct children of the root frame: a table nested inside another is not listed
  // separately, and frames that are not tables fail the cast and are passed over.
  for (QTextFrame* frame : document.rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
      auto& rows = page.tables.emplace_back();
      for (int r = 0; r < table->rows(); ++r) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < table->columns(); ++c) {
          const QTextTableCell cell = table->cellAt(r, c);
          // For a covered place cellAt() returns the spanning cell, whose column() is where it
          // starts. A title across nine columns is therefore kept at c = 0 and skipped for c = 1
          // to 8.
          if (cell.column() != c) continue;  // covered by a spanning cell
          QTextCursor cursor = cell.firstCursorPosition();
          // Moving the position while keeping the anchor selects everything from the start to the
          // end of the cell.
          cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
          row.push_back(cursor.selectedText().trimmed().toStdString());
        }
      }
    }
  // Walks the blocks of the whole document, those inside table cells included, so links are found
  // wherever they stand.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor())
        page.links.emplace_back(it.fragment().text().toStdString(),
                                it.fragment().charFormat().anchorHref().toStdString());
  return page;
}

TEST_F(Week17, ExportWritesTavexPicksWithTheFormulaNameAndOpensIt) {
  // Shown first so that the later check that the editor is hidden proves the export hid it.
  editor().show();
  window().mnuExport()->trigger();
  ASSERT_EQ(OpenedNames(), std::vector<std::string>{"TavexPicks.htm"});
  EXPECT_EQ(shows, std::vector<int>{4});
  EXPECT_TRUE(editor().isHidden());
  EXPECT_TRUE(shell.host.messages.empty());
  const ParsedPage page = ParsePage(shell.folder.Read("TavexPicks.htm"));
  EXPECT_TRUE(page.text.startsWith("Predictions using F.fla")) << page.text.toStdString();
  ASSERT_EQ(page.tables.size(), 1u);
  const auto& rows = page.tables[0];
  // The title row (spanning the columns shown), the header row, then the
  // fifteen games in the visible columns: the pool column is not on the
  // page, and no empty place is left for it.
  ASSERT_EQ(rows.size(), 17u);
  EXPECT_EQ(rows[0],
            std::vector<std::string>{"Tavex 2001 Picks for Wk 17 of 2001 - Printed:12-12-2026"});
  // Checks that a row has exactly nine cells, then hands it back for comparison. The check is not
  // fatal, so a wrong row still gets printed by the comparison that follows.
  auto visible = [&rows](size_t r) {
    EXPECT_EQ(rows[r].size(), 9u);
    return rows[r];
  };
  EXPECT_EQ(visible(1), (std::vector<std::string>{"Away Team", "P/S", "Home Team", "P/S", "Line",
                                                  "O/U", "Pick?", "Score", "W/L"}));
  for (int32_t row = 1; row <= 15; ++row) {
    std::vector<std::string> shown;
    for (int32_t c = 1; c <= 9; ++c)
      shown.push_back(grid().CellText(row, c));
    // The title and header take places 0 and 1, so grid row 1 is found at page row 2.
    EXPECT_EQ(visible(row + 1), shown) << row;
  }
  EXPECT_EQ(rows[2][0], "New England");
  EXPECT_EQ(rows[2][8], "Loss");
  EXPECT_TRUE(page.text.contains("These Picks are being brought to you by:"));
  ASSERT_EQ(page.links.size(), 1u);
  EXPECT_EQ(QString::fromStdString(page.links[0].first).trimmed(), "Tavex 2001");
  EXPECT_EQ(page.links[0].second, kHomePageAddress);
}

TEST_F(Week17, PrintAndHtmlPrintTitleTheWeekAndTheFormula) {
  const std::filesystem::path pdf = Folder() / "picks.pdf";
  Printer::Reset();
  // The hook refers to the local path, so it must not be called after this test ends; it is
  // cleared at the bottom.
  Printer::SetPdfFileChooser([&pdf] { return QString::fromStdString(pdf.string()); });
  // Answers the print dialog with true at once, so printing goes ahead without waiting for a user.
  clsPrintDialog::SetDialogRunner([](QPrinter&, int32_t&, QWidget*) { return true; });
  auto printed = [&pdf] { return testing::PrintedText(pdf); };
  window().mnuPrint()->trigger();
  std::string text = printed();
  // \"F.fla\" itself contains the pair \"fl\", which the PDF font joins; the search can succeed
  // because PrintedText() splits it again.
  EXPECT_NE(text.find("Predictions for Wk 17 of 2001 using F.fla"), std::string::npos) << text;
  EXPECT_NE(text.find("12/12/2026"), std::string::npos) << text;
  EXPECT_NE(text.find("New England"), std::string::npos);
  EXPECT_NE(text.find("38 - 6"), std::string::npos);
  // Without this, a second print that wrote nothing would pass on the text of the first.
  std::filesystem::remove(pdf);
  window().mnuHTMLPrint()->trigger();
  text = printed();
  EXPECT_NE(text.find("Predictions for Wk 17 of 2001 using F.fla"), std::string::npos) << text;
  EXPECT_NE(text.find("Carolina"), std::string::npos);
  // HTML printing goes by way of a page written to this file in the program's folder.
  EXPECT_TRUE(shell.folder.Exists("~Temp.htm"));
  EXPECT_TRUE(shell.host.messages.empty());
  // The printer and dialog hooks are static and outlast the test, so they are put back before the
  // captured path goes out of scope.
  Printer::Reset();
  Printer::SetPdfFileChooser(nullptr);
  clsPrintDialog::SetDialogRunner(nullptr);
}

// U+202E makes the text after it run from right to left, so this name would be displayed as
// \"rtlalf.png\". The titles must spell the character out as <U+202E> so that the real name can be
// read.
TEST_F(Week17, TitlesNameAFormulaByTheCodesOfACharacterThatDoesNotShow) {
  shell.folder.Write("rtl\u202Egnp.fla", testing::kFormulaFText);
  // The file was written after the program started, so the list has to be read again before the
  // name can be found in it.
  editor().RefreshFileList();
  editor().Combo2()->setCurrentIndex(FindFileName(editor().Combo2(), "rtl\u202Egnp.fla"));
  editor().Combo2_Click();
  // The session keeps the name exactly as it is on disk; the spelled-out form belongs to the
  // titles alone.
  ASSERT_EQ(shell.state.session.Formula.FormulaFile, "rtl\u202Egnp.fla");
  window().mnuExport()->trigger();
  const ParsedPage page = ParsePage(shell.folder.Read("TavexPicks.htm"));
  EXPECT_TRUE(page.text.startsWith("Predictions using rtl<U+202E>gnp.fla"))
      << page.text.toStdString();
  const std::filesystem::path pdf = Folder() / "picks.pdf";
  Printer::Reset();
  Printer::SetPdfFileChooser([&pdf] { return QString::fromStdString(pdf.string()); });
  clsPrintDialog::SetDialogRunner([](QPrinter&, int32_t&, QWidget*) { return true; });
  window().mnuPrint()->trigger();
  const std::string text = testing::PrintedText(pdf);
  EXPECT_NE(text.find("Predictions for Wk 17 of 2001 using rtl<U+202E>gnp.fla"), std::string::npos)
      << text;
  EXPECT_TRUE(shell.host.messages.empty());
  Printer::Reset();
  Printer::SetPdfFileChooser(nullptr);
  clsPrintDialog::SetDialogRunner(nullptr);
}

TEST_F(PredictionsWindowTest, ShortWeekAndTheSuperBowlSizeTheGrid) {
  Start(6);
  EXPECT_EQ(grid().Rows(), 13);
  EXPECT_EQ(grid().height() * kTwipsPerPixel, 13 * ScreenRowHeight() * 15 + 300);
  // The week box refreshes the window: one game, no pick, no grade.
  SelectWeek(21);
  ASSERT_EQ(grid().Rows(), 1);
  // The missing pick fits the formula's limits: 23.3 for the home side plus the line of 14 less
  // 19.6 is 17.7, above the largest allowed difference of 10. With no pick there is nothing to
  // grade, although the score is known.
  const std::vector<std::string> row = {"St.Louis", "19.6", "New England", "23.3", "14",
                                        "53",       "",     "17 - 20",     ""};
  for (int32_t c = 1; c <= 9; ++c)
    EXPECT_EQ(grid().CellText(1, c), row[c - 1]) << c;
  EXPECT_EQ(grid().height() * kTwipsPerPixel, ScreenRowHeight() * 15 + 300);
}

TEST_F(PredictionsWindowTest, AScheduleOnlySeasonShowsTeamsAndPointsWithoutResults) {
  // Replaces the season file before Start(), so the program loads the schedule without results.
  // Without the overwrite option copy_file reports an error if the file already exists.
  std::filesystem::copy_file(testing::TestDataFolder() / "import-2001" / "2001.nfl",
                             Folder() / "2001.nfl",
                             std::filesystem::copy_options::overwrite_existing);
  Start(17);
  ASSERT_EQ(grid().Rows(), 15);
  for (int32_t row = 1; row <= 15; ++row) {
    SCOPED_TRACE(row);
    EXPECT_NE(grid().CellText(row, 1), "");
    EXPECT_NE(grid().CellText(row, 3), "");
    // Wants digits, a point and exactly one decimal, such as \"23.3\"; an empty cell or a negative
    // number fails.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d$")
                    .match(QString::fromStdString(grid().CellText(row, 2)))
                    .hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d$")
                    .match(QString::fromStdString(grid().CellText(row, 4)))
                    .hasMatch());
    EXPECT_EQ(grid().CellText(row, 8), "");
    EXPECT_EQ(grid().CellText(row, 9), "");
  }
}

}  // namespace
}  // namespace tavex
