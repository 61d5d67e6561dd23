#include "entry/ui/enter_lines_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>

#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "entry/game_entry.h"
#include "entry/ui/entry_window_fixture.h"
#include "entry/ui/lines_grid.h"
#include "platform/numbers.h"
#include "platform/ui/open_document.h"
#include "platform/ui/qt_colors.h"
#include "season/team_tables.h"
#include "support/ui/control_pictures.h"
#include "support/ui/documents_opened.h"
#include "support/ui/pdf_text.h"

namespace tavex {
namespace {

// Wk 17 of 2001: records 234 to 248.
constexpr int kFirstRecord = 234;
constexpr size_t kSpreadOffset = 14;

class EnterLinesTest : public testing::EntryWindowTest, public testing::DocumentsOpened {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    SelectWeek("Wk 17 of 2001");
    PressToolbarButton("Lines");
  }

  EnterLinesWindow& window() {
    auto* w = dynamic_cast<EnterLinesWindow*>(shell.main->activeChild());
    EXPECT_NE(w, nullptr);
    return *w;
  }
  Grid& grid() { return *window().Grid1(); }
  // Puts the cursor on a cell and types there, as the user does.
  void TypeOnCell(int32_t row, int32_t column, const QString& keys) {
    grid().setFocus();
    grid().setCurrentIndex(grid().model()->index(row - 1, column - 1));
    testing::Settle();
    for (QChar key : keys) {
      QWidget* target =
          window().txtEdit()->isVisible() ? static_cast<QWidget*>(window().txtEdit()) : &grid();
      QTest::keyClicks(target, QString(key));
    }
  }
  void Enter() {
    QTest::keyClick(window().txtEdit(), Qt::Key_Return);
    testing::Settle();
  }
  std::pair<int32_t, int32_t> Cursor() {
    const QModelIndex at = grid().currentIndex();
    return {at.row() + 1, at.column() + 1};
  }
  int Week17() { return WeekIndexOf(session().Arrays, 2001, 17); }
};

TEST_F(EnterLinesTest, ShowsTheWeeksGamesInFourColumnsWithAlternatingRows) {
  EnterLinesWindow& w = window();
  EXPECT_EQ(w.windowName(), "lines");
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Enter Lines]");
  ASSERT_EQ(grid().Columns(), 4);
  const char* headings[] = {"Home Team", "Line", "O / U", "Away Team"};
  const double shares[] = {0.35, 0.14, 0.14, 0.35};
  for (int32_t c = 1; c <= 4; ++c) {
    EXPECT_EQ(grid().ColumnHeader(c), headings[c - 1]);
    EXPECT_EQ(grid().ColumnWidth(c), rt::CLng(grid().width() * shares[c - 1])) << c;
  }
  EXPECT_TRUE(grid().Header());

  // One row a game, records 234 to 248, names in the city style.
  ASSERT_EQ(grid().Rows(), 15);
  EXPECT_EQ(w.week().first_record, kFirstRecord);
  const int32_t height = rt::CLng(grid().screen()->geometry().height() * 15 / 450.0);
  for (int32_t r = 1; r <= 15; ++r) {
    SCOPED_TRACE(r);
    const GameRecord game = Record(2001, kFirstRecord + r - 1);
    EXPECT_EQ(grid().CellText(r, 1), TeamNameOf(game.HomeTeam, 2001, true));
    EXPECT_EQ(grid().CellText(r, 2), LineText(game.Spread));
    EXPECT_EQ(grid().CellText(r, 3), LineText(game.Total));
    EXPECT_EQ(grid().CellText(r, 4), TeamNameOf(game.AwayTeam, 2001, true));
    const uint32_t back = r % 2 == 1 ? shell.state.theme.ThemeColor1 : 0xFFFFFFu;
    for (int32_t c = 1; c <= 4; ++c)
      EXPECT_EQ(grid().CellBackColor(r, c), back);
    EXPECT_EQ(grid().rowHeight(r - 1), height);
  }
  // Rows x h + 380 twips, or what the header in the grid's font and the
  // rows take where that is more: every row shows.
  EXPECT_EQ(grid().height(), std::max(15 * height + 380 / 15, grid().HeightForRows()));
  EXPECT_LE(grid().rowViewportPosition(14) + height, grid().viewport()->height());

  QStringList menus;
  for (QAction* menu : shell.main->menuBar()->actions())
    menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "Week", "", "&Help"}));
  EXPECT_EQ(w.w1(1)->text(), "Week 01");
  EXPECT_EQ(w.w1(22)->text(), "Week 22");
  EXPECT_EQ(w.Export()->text(), "&Export to HTML");
}

TEST_F(EnterLinesTest, EnterOnALineCellWritesThatGamesLineOnlyAndMovesOn) {
  const std::string before = Bytes(2001);
  const std::vector<float> lines = session().Arrays.GameLines;
  TypeOnCell(3, kLineColumn, "-3.5");
  EXPECT_TRUE(window().txtEdit()->isVisible());
  EXPECT_EQ(window().txtEdit()->text(), "-3.5");
  // Over the cell, in its colour.
  const QRect cell = grid().visualRect(grid().model()->index(2, kLineColumn - 1));
  EXPECT_EQ(window().txtEdit()->geometry(), cell);
  const QImage editor = window().txtEdit()->grab().toImage();
  EXPECT_EQ(editor.pixelColor(editor.width() - 4, editor.height() / 2),
            ToQColor(shell.state.theme.ThemeColor1));
  Enter();
  EXPECT_FALSE(window().txtEdit()->isVisible());
  EXPECT_EQ(grid().CellText(3, kLineColumn), "-3.5");
  EXPECT_EQ(Record(2001, kFirstRecord + 2).Spread, -35000);
  for (size_t at : Changed(2001, before)) {
    EXPECT_GE(at, At(kFirstRecord + 2, kSpreadOffset));
    EXPECT_LT(at, At(kFirstRecord + 2, kSpreadOffset + 8));
  }
  std::vector<float> expected = lines;
  expected[SeasonArrays::LineIndex(Week17(), 2)] = -3.5f;
  EXPECT_EQ(session().Arrays.GameLines, expected);
  // The cursor goes on to the row's O / U cell.
  EXPECT_EQ(Cursor(), std::make_pair(3, kTotalColumn));
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(EnterLinesTest, ATypedKeyStartsTheEditorAloneAndAnEmptyCellStoresZero) {
  const struct {
    const char* typed;  // on the Line cell of row 1
    int64_t stored;
    const char* shown;
  } cases[] = {{"3", 30000, "3"}, {"7", 70000, "7"}, {"41.50", 415000, "41.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeOnCell(1, kLineColumn, c.typed);
    Enter();
    EXPECT_EQ(Record(2001, kFirstRecord).Spread, c.stored);
    EXPECT_EQ(session().Arrays.GameLines[SeasonArrays::LineIndex(Week17(), 0)],
              static_cast<float>(c.stored) / 10000);
    EXPECT_EQ(grid().CellText(1, kLineColumn), c.shown);
  }
  // Enter on a cell edits its whole text; emptied, it stores 0.
  grid().setCurrentIndex(grid().model()->index(0, kTotalColumn - 1));
  QTest::keyClick(&grid(), Qt::Key_Return);
  ASSERT_TRUE(window().txtEdit()->isVisible());
  EXPECT_EQ(window().txtEdit()->selectedText(), window().txtEdit()->text());
  QTest::keyClick(window().txtEdit(), Qt::Key_Backspace);
  Enter();
  EXPECT_EQ(Record(2001, kFirstRecord).Total, 0);
  EXPECT_EQ(grid().CellText(1, kTotalColumn), "0");
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(EnterLinesTest, TextsThatAreNoNumberAreRefusedAndNothingOfTheRowIsWritten) {
  const std::string before = Bytes(2001);
  const std::vector<float> lines = session().Arrays.GameLines;
  const struct {
    int32_t column;
    const char* typed;
    const char* message;
  } cases[] = {
      {kLineColumn, "-", "Row 3: Line must be a number from -100 to 100, not \"-\"."},
      {kLineColumn, "1.2.3", "Row 3: Line must be a number from -100 to 100, not \"1.2.3\"."},
      // Beyond the stat file's ranges, which the import refuses too.
      {kLineColumn, "99999", "Row 3: Line must be a number from -100 to 100, not \"99999\"."},
      {kTotalColumn, "200.5", "Row 3: O / U must be a number from 0 to 200, not \"200.5\"."},
      {kTotalColumn, "-3", "Row 3: O / U must be a number from 0 to 200, not \"-3\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string shown = grid().CellText(3, c.column);
    shell.host.messages.clear();
    TypeOnCell(3, c.column, c.typed);
    Enter();
    EXPECT_EQ(shell.host.messages, std::vector<std::string>{c.message});
    // The editor keeps the text, the cell its value; nothing is written.
    EXPECT_TRUE(window().txtEdit()->isVisible());
    EXPECT_TRUE(window().txtEdit()->hasFocus());
    EXPECT_EQ(window().txtEdit()->text(), c.typed);
    EXPECT_EQ(grid().CellText(3, c.column), shown);
    EXPECT_EQ(Bytes(2001), before);
    EXPECT_EQ(session().Arrays.GameLines, lines);
    QTest::keyClick(window().txtEdit(), Qt::Key_Escape);
    testing::Settle();
  }
  // Letters never reach the editor, nor start it.
  TypeOnCell(3, kLineColumn, "x");
  EXPECT_FALSE(window().txtEdit()->isVisible());
  TypeOnCell(3, kLineColumn, "4x");
  EXPECT_EQ(window().txtEdit()->text(), "4");
}

TEST_F(EnterLinesTest, LeavingTheEditorOtherThanByEnterKeepsTheOldValue) {
  const std::string before = Bytes(2001);
  const std::string shown = grid().CellText(2, kTotalColumn);
  TypeOnCell(2, kTotalColumn, "99");
  ASSERT_TRUE(window().txtEdit()->isVisible());
  // A click on another cell.
  const QRect other = grid().visualRect(grid().model()->index(5 - 1, kLineColumn - 1));
  QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, other.center());
  testing::Settle();
  EXPECT_FALSE(window().txtEdit()->isVisible());
  EXPECT_EQ(grid().CellText(2, kTotalColumn), shown);
  TypeOnCell(2, kTotalColumn, "98");
  QTest::keyClick(window().txtEdit(), Qt::Key_Escape);
  testing::Settle();
  EXPECT_FALSE(window().txtEdit()->isVisible());
  EXPECT_EQ(grid().CellText(2, kTotalColumn), shown);
  EXPECT_EQ(Bytes(2001), before);
}

TEST_F(EnterLinesTest, TeamCellsPassTheCursorToTheNextLineCell) {
  const struct {
    int32_t row, column;
    std::pair<int32_t, int32_t> lands;
  } cases[] = {
      {2, kHomeTeamColumn, {2, kLineColumn}},
      {2, kAwayTeamColumn, {3, kLineColumn}},
      {15, kAwayTeamColumn, {1, kLineColumn}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row * 10 + c.column);
    const QRect cell = grid().visualRect(grid().model()->index(c.row - 1, c.column - 1));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    testing::Settle();
    EXPECT_EQ(Cursor(), c.lands);
    EXPECT_FALSE(window().txtEdit()->isVisible());
  }
  // Enter on an O / U cell goes on to the next row's Line cell.
  TypeOnCell(4, kTotalColumn, "40");
  Enter();
  EXPECT_EQ(Cursor(), std::make_pair(5, kLineColumn));
}

// The user's click on another game's Line cell while Enter's save is still
// writing, and the keys typed right after it: queued behind the save, they
// reach the cell clicked, never a cell Enter's own move would have chosen.
struct ClickDuringTheSave {
  static inline QWidget* viewport = nullptr;
  static inline QPoint at;
  // Queues a press and a release at the point, once, as the window system
  // queues a click made while the program is busy.
  static void Click() {
    if (!viewport) return;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(
          viewport,
          new QMouseEvent(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier));
    viewport = nullptr;
  }
};

TEST_F(EnterLinesTest, AClickAndKeysDuringTheSaveOfEnterLandInTheCellClicked) {
  const struct {
    int32_t column;  // the cell Enter confirms, on row 3
    int32_t clicked_row;
  } cases[] = {{kLineColumn, 7}, {kTotalColumn, 9}, {kLineColumn, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column * 100 + c.clicked_row);
    const GameRecord clicked_before = Record(2001, kFirstRecord + c.clicked_row - 1);
    TypeOnCell(3, c.column, "12");
    ClickDuringTheSave::viewport = grid().viewport();
    ClickDuringTheSave::at =
        grid().visualRect(grid().model()->index(c.clicked_row - 1, kLineColumn - 1)).center();
    DiskSync().before_change = &ClickDuringTheSave::Click;
    QTest::keyClick(window().txtEdit(), Qt::Key_Return);
    DiskSync().before_change = nullptr;
    ASSERT_EQ(ClickDuringTheSave::viewport, nullptr) << "the save wrote nothing";
    testing::Settle();
    EXPECT_EQ(Cursor(), std::make_pair(c.clicked_row, kLineColumn));
    // The keys typed next, to whatever has the focus.
    for (const char* key : {"4", "5"})
      QTest::keyClicks(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    testing::Settle();
    const GameRecord confirmed = Record(2001, kFirstRecord + 2);
    EXPECT_EQ(c.column == kLineColumn ? confirmed.Spread : confirmed.Total,
              c.clicked_row == 3 && c.column == kLineColumn ? 450000 : 120000);
    const GameRecord clicked = Record(2001, kFirstRecord + c.clicked_row - 1);
    EXPECT_EQ(clicked.Spread, 450000);
    if (c.clicked_row != 3) {
      EXPECT_EQ(clicked.Total, clicked_before.Total);
    }
    EXPECT_EQ(grid().CellText(c.clicked_row, kLineColumn), "45");
  }
  EXPECT_TRUE(shell.host.messages.empty());
}

// A season file made read-only: Enter names the file, writes nothing, and
// the cell shows the stored line again, the edit ended; the cursor stays on
// the cell. (A value refused by its checks stays in the editor: above.)
TEST_F(EnterLinesTest, AReadOnlySeasonFileIsLeftAsItIsAndTheCellShowsTheStoredValue) {
  const std::string before = Bytes(2001);
  const std::vector<float> lines = session().Arrays.GameLines;
  MakeReadOnly(2001);
  const std::string refusal =
      File(2001).string() + " is read-only, so it was left as it is: nothing was written.";
  for (const int32_t column : {kLineColumn, kTotalColumn}) {
    SCOPED_TRACE(column);
    const std::string shown = grid().CellText(3, column);
    shell.host.messages.clear();
    TypeOnCell(3, column, column == kLineColumn ? "18" : "15");
    Enter();
    EXPECT_EQ(shell.host.messages, std::vector<std::string>{refusal});
    EXPECT_FALSE(window().txtEdit()->isVisible());
    EXPECT_EQ(grid().CellText(3, column), shown);
    const GameRecord stored = Record(2001, kFirstRecord + 2);
    EXPECT_EQ(shown, LineText(column == kLineColumn ? stored.Spread : stored.Total));
    EXPECT_EQ(Cursor(), std::make_pair(3, column));
    EXPECT_TRUE(grid().hasFocus());
  }
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameLines, lines);
  // Writable again, the line typed next is stored.
  std::filesystem::permissions(File(2001), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  shell.host.messages.clear();
  TypeOnCell(3, kLineColumn, "18");
  Enter();
  EXPECT_TRUE(shell.host.messages.empty());
  EXPECT_EQ(Record(2001, kFirstRecord + 2).Spread, 180000);
}

TEST_F(EnterLinesTest, ExportWritesTheGridUnderItsTitleAndFooter) {
  window().Export()->trigger();
  const std::filesystem::path page = shell.folder.path() / "TavexLines.htm";
  ASSERT_EQ(opened, std::vector<std::string>{page.string()});
  const QString html = QString::fromStdString(ReadFileBytes(page).value_or(""));
  EXPECT_TRUE(html.contains(">Tavex 2001 Lines for Wk 17 of 2001</FONT>"))
      << html.left(2000).toStdString();
  EXPECT_TRUE(html.contains("These Statistics are being brought to you by: "));
  EXPECT_TRUE(html.contains("> Tavex 2001 </a>"));
  const QRegularExpression cell("<TD>[^\\n]*?SIZE=\"\\d+\">(?:<B>)?(.*?)(?:</B>)?</FONT></TD>");
  std::vector<std::string> cells;
  for (const auto& match : cell.globalMatch(html))
    cells.push_back(match.captured(1).toStdString());
  ASSERT_EQ(cells.size(), 4u + 15u * 4u);
  for (int32_t r = 1; r <= 15; ++r)
    for (int32_t c = 1; c <= 4; ++c)
      EXPECT_EQ(cells[4 + (r - 1) * 4 + (c - 1)], grid().CellText(r, c)) << r << "," << c;
}

TEST_F(EnterLinesTest, PrintAndHtmlPrintTitleTheWeek) {
  const std::filesystem::path pdf = shell.folder.path() / "lines.pdf";
  Printer::Reset();
  Printer::SetPdfFileChooser([&pdf] { return QString::fromStdString(pdf.string()); });
  clsPrintDialog::SetDialogRunner([](QPrinter&, int32_t&, QWidget*) { return true; });
  window().Print()->trigger();
  std::string printed;
  for (const std::string& page : testing::PdfPages(pdf))
    printed += page;
  EXPECT_NE(printed.find("Tavex Lines for Wk 17 of 2001"), std::string::npos) << printed;
  EXPECT_NE(printed.find(grid().CellText(1, kHomeTeamColumn)), std::string::npos);
  // HTML Print: the page under the export's title, printed.
  std::filesystem::remove(pdf);
  window().HTMLP()->trigger();
  printed.clear();
  for (const std::string& page : testing::PdfPages(pdf))
    printed += page;
  EXPECT_NE(printed.find("Tavex 2001 Lines for Wk 17 of 2001"), std::string::npos) << printed;
  EXPECT_TRUE(std::filesystem::exists(shell.folder.path() / "~Temp.htm"));
  EXPECT_TRUE(shell.host.messages.empty());
  Printer::Reset();
  Printer::SetPdfFileChooser(nullptr);
  clsPrintDialog::SetDialogRunner(nullptr);
}

// The Week menu selects the week in the main window's week box, so the grid,
// the week box, the caption of every printout and the other entry windows
// all work on the same week.
TEST_F(EnterLinesTest, TheWeekMenuSelectsTheWeekInTheWeekBox) {
  for (const int index : {5, 1, 21, 17}) {
    SCOPED_TRACE(index);
    window().w1(index)->trigger();
    testing::Settle();
    const std::string label = "Wk " + std::to_string(index) + " of 2001";
    EXPECT_EQ(shell.main->cboWeek()->currentText().toStdString(), label);
    EXPECT_EQ(window().week().label(), label);
    EXPECT_EQ(shell.main->selectedWeekLabel(), label);
    EXPECT_EQ(session().Formula.FormulaParams[fpCurrentWeek],
              static_cast<float>(shell.main->cboWeek()->currentIndex() + 1));
    const GameRecord game = Record(2001, window().week().first_record);
    EXPECT_EQ(grid().CellText(1, kHomeTeamColumn), TeamNameOf(game.HomeTeam, 2001, true));
  }
  EXPECT_TRUE(shell.host.messages.empty());

  // A week the season does not have changes nothing, and says so.
  window().w1(22)->trigger();
  testing::Settle();
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_EQ(shell.host.messages[0], "2001 has no week 22 in the week box.");
  EXPECT_EQ(shell.main->cboWeek()->currentText(), "Wk 17 of 2001");
  EXPECT_EQ(window().week().label(), "Wk 17 of 2001");

  // A line typed after a menu choice goes to that week, and the formula
  // editor's copy of the week box keeps it there.
  window().w1(5)->trigger();
  testing::Settle();
  const std::vector<float> lines = session().Arrays.GameLines;
  const std::string before = Bytes(2001);
  shell.main->GetFormulaSettings();
  shell.main->RefreshActiveChild(true);
  testing::Settle();
  EXPECT_EQ(window().week().label(), "Wk 5 of 2001");
  TypeOnCell(1, kLineColumn, "6.5");
  Enter();
  EXPECT_EQ(Record(2001, window().week().first_record).Spread, 65000);
  for (size_t at : Changed(2001, before)) {
    EXPECT_GE(at, At(window().week().first_record, 0));
    EXPECT_LT(at, At(window().week().first_record + 1, 0));
  }
  std::vector<float> expected = lines;
  expected[SeasonArrays::LineIndex(WeekIndexOf(session().Arrays, 2001, 5), 0)] = 6.5f;
  EXPECT_EQ(session().Arrays.GameLines, expected);

  // Input Stats then shows the same week's first game.
  PressToolbarButton("Input Stats");
  EXPECT_EQ(shell.main->cboWeek()->currentText(), "Wk 5 of 2001");
  EXPECT_EQ(Record(2001, session().Records.WeekFirstRecord).Week, 5);
}

TEST_F(EnterLinesTest, ASeasonFileMissingOrOutOfReachIsReportedAndNothingIsCreated) {
  const std::vector<float> lines = session().Arrays.GameLines;
  // Written while out of reach: a message, no line changes.
  ReplaceFileByFolder(2001);
  TypeOnCell(3, kLineColumn, "2");
  Enter();
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_NE(shell.host.messages[0].find("is a folder"), std::string::npos);
  EXPECT_EQ(session().Arrays.GameLines, lines);
  QTest::keyClick(window().txtEdit(), Qt::Key_Escape);
  // Shown again: a message and an empty grid; a missing file is not made.
  const struct {
    bool folder;
    const char* says;
  } cases[] = {{true, "is a folder"}, {false, "is missing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    std::filesystem::remove_all(File(2001));
    if (c.folder) std::filesystem::create_directory(File(2001));
    shell.host.messages.clear();
    window().refresh();
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_NE(shell.host.messages[0].find(c.says), std::string::npos) << shell.host.messages[0];
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(std::filesystem::exists(File(2001)), c.folder);
  }
  EXPECT_EQ(session().Arrays.GameLines, lines);
}

}  // namespace
}  // namespace tavex
