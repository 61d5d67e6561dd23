/*
 * Drives the Standings window of a started program through clicks, menu actions and header
 * signals, then checks the cells, pictures, files, messages and settings that result. Most checks
 * on rows compare two paths: the text read back from the grid cells, and the window's own table or
 * a fresh computation with the same filter. Grid rows and columns count from 1, while Qt's own
 * model, header and size calls count from 0, hence the "- 1" in many places. Tests that write
 * straight into the shell's state must refresh the window or restart the program before they look
 * at it.
 */
#include "standings/ui/standings_window_fixture.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <fstream>

#include "components/twips.h"
#include "platform/file_io.h"
#include "platform/numbers.h"
#include "platform/ui/open_document.h"
#include "platform/ui/settings.h"
#include "standings/ui/standings_grid.h"
#include "support/ui/caption_contrast.h"
#include "support/ui/control_pictures.h"
#include "support/ui/one_colour.h"
#include "support/ui/print_into_pdf.h"

namespace tavex {
namespace {

// A checked filter's red: plain red, or a lighter or darker red where plain
// red would not stand out from the window's background under it.
bool IsRed(const QColor& c) {
  // Equal green and blue keep the hue at pure red, and the gap of 100 keeps pale pinks out. (255,
  // 128, 128) passes with a gap of 127; (255, 160, 160) fails with 95, and so does white with 0.
  return c.red() >= 128 && c.green() == c.blue() && c.red() - c.green() >= 100;
}

// Whether every caption of the window reads over its background.
::testing::AssertionResult CaptionsRead(QWidget* window) {
  // Each unreadable caption is one entry in the list, so a failure names them all at once instead
  // of stopping at the first.
  const QStringList faults = testing::UnreadableCaptions(window);
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.join("\n").toStdString();
}

using testing::StandingsWindowFixture;

// Tests write this setting before a restart, because the window reads it while loading, and read
// it back after the window is gone, because it is stored while unloading. The value is text, so it
// can also hold something that is no number.
const Setting<std::string> kGraphType{"Preference", "GraphType", "0"};

// The program started on the 2001 season, its Standings window showing the
// last regular-season week, and every document it opens recorded.
class StandingsWindowTest : public StandingsWindowFixture {
 protected:
  // The season list must contain 2001, since the base fixture's Start() selects "Wk 17 of 2001"
  // and fails the test if it can't.
  StandingsWindowTest() : StandingsWindowFixture({2001}) {}

  // The team rows the grid shows, as a table would give them.
  std::vector<std::vector<std::string>> TeamRows() {
    // Positions come from the window's table but the texts come from the grid, so a row drawn in
    // the wrong place shows up as a difference from RowsOf(). With no divisions in the table the
    // result is empty.
    std::vector<std::vector<std::string>> rows;
    for (const DivisionBlock& division : window().table().Divisions)
      for (size_t rank = 0; rank < division.Rows.size(); ++rank) {
        std::vector<std::string> row;
        // Five cells belong to a team: name, record, record against the spread, points for and
        // points against. RowsOf() must list its fields in this same order.
        for (int32_t i = 0; i < 5; ++i)
          row.push_back(
              grid().CellText(division.FirstRow + int32_t(rank), division.FirstColumn + i));
        rows.push_back(row);
      }
    return rows;
  }
  // The rows of a table in the same order.
  static std::vector<std::vector<std::string>> RowsOf(const StandingsTable& table) {
    // Points become plain integers here, as the grid writes them; the two lists are compared as
    // text, so a different number format in the grid would count as a difference.
    std::vector<std::vector<std::string>> rows;
    for (const DivisionBlock& division : table.Divisions)
      for (const StandingsRow& team : division.Rows)
        rows.push_back({team.Name, team.Record, team.AtsRecord, std::to_string(team.PointsFor),
                        std::to_string(team.PointsAgainst)});
    return rows;
  }
  // Where a team's name stands in the grid; row 0 when it is not there.
  std::pair<int32_t, int32_t> Find(const std::string& name) {
    // Team names stand in column 1 for the AFC and column 7 for the NFC, so those two are
    // searched. Rows count from 1, which leaves row 0 free to mean "not found".
    for (int32_t row = 1; row <= grid().Rows(); ++row)
      for (int32_t column : {1, 7})
        if (grid().CellText(row, column) == name) return {row, column};
    return {0, 0};
  }
  std::vector<std::string> Team(const std::string& name) {
    const auto [row, column] = Find(name);
    // A missing team still gives five texts, so a test can read index 1 without running off the
    // end, and the failure message then names the team.
    if (row == 0) return std::vector<std::string>(5, "(" + name + " not shown)");
    std::vector<std::string> cells;
    for (int32_t i = 0; i < 5; ++i)
      cells.push_back(grid().CellText(row, column + i));
    return cells;
  }
  // How many times the grid was redrawn after a computation.
  std::unique_ptr<QSignalSpy> CountRedraws() {
    // The spy counts dataChanged signals from the moment it is made, so create it after any setup
    // that redraws the grid. The tests rely on one recomputation giving exactly one signal. It is
    // handed out by pointer because a QSignalSpy can't be copied.
    return std::make_unique<QSignalSpy>(grid().model(), &QAbstractItemModel::dataChanged);
  }
};

TEST_F(StandingsWindowTest, OpensOnTheStandingsGridLaidOutInElevenColumnsAndNineteenRows) {
  StandingsWindow& w = window();
  EXPECT_EQ(w.windowTitle(), "Standings");
  EXPECT_EQ(w.windowName(), "Form1");
  EXPECT_TRUE(w.grdTeam()->isVisible());
  EXPECT_TRUE(w.grdSched()->isHidden());
  EXPECT_TRUE(w.Graph1()->isHidden());
  ASSERT_EQ(grid().Columns(), 11);
  ASSERT_EQ(grid().Rows(), 19);
  EXPECT_FALSE(grid().Header());
  // Widths are shares of the grid's width in pixels; rows fill its height.
  const double width = grid().width();
  for (int32_t c = 1; c <= 11; ++c) {
    EXPECT_EQ(grid().ColumnKey(c), std::to_string(c));
    EXPECT_EQ(grid().ColumnHeader(c), kStandingsColumns[c - 1].header);
    EXPECT_EQ(grid().ColumnWidth(c), rt::CLng(width * kStandingsColumns[c - 1].share)) << c;
    // ColumnWidth() counts from 1 and Qt's columnWidth() from 0; both must agree, so that the
    // width the grid reports is the width it is drawn with.
    EXPECT_EQ(grid().columnWidth(c - 1), grid().ColumnWidth(c));
  }
  EXPECT_EQ(grid().ColumnHeader(6), "  ");
  // Dividing by 19.5 leaves about half a row free below the 19 rows. A grid 390 pixels high gets
  // rows of 20, which use 380 and leave 10.
  for (int32_t r = 0; r < 19; ++r)
    EXPECT_EQ(grid().rowHeight(r), rt::CLng(grid().height() / 19.5)) << r;
  EXPECT_GT(grid().rowHeight(0), 10);

  // Headings: divisions in red (AFC) and blue (NFC) with their emblems, then the four columns.
  const struct {
    int32_t row;
    const char* afc;
    const char* nfc;
  } headings[] = {
      {1, "AFC East", "NFC East"}, {7, "AFC Central", "NFC Central"}, {14, "AFC West", "NFC West"}};
  const char* columns[] = {"W-L-T", "W-L(ATS)", "PF", "PA"};
  // Heading rows 1, 7 and 14 follow from the block sizes: five teams in rows 2 to 6, room for six
  // in rows 8 to 13, and five in rows 15 to 19.
  for (const auto& h : headings) {
    SCOPED_TRACE(h.row);
    EXPECT_EQ(grid().CellText(h.row, 1), h.afc);
    EXPECT_EQ(grid().CellText(h.row, 7), h.nfc);
    EXPECT_EQ(grid().CellIcon(h.row, 1), 32);
    EXPECT_EQ(grid().CellIcon(h.row, 7), 33);
    // Colours are numbers with red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue,
    // the reverse of the usual web order.
    EXPECT_EQ(grid().CellForeColor(h.row, 1), 0x0000FFu);
    EXPECT_EQ(grid().CellForeColor(h.row, 7), 0xFF0000u);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(grid().CellText(h.row, 2 + i), columns[i]);
      EXPECT_EQ(grid().CellText(h.row, 8 + i), columns[i]);
      EXPECT_EQ(grid().CellIcon(h.row, 2 + i), -1);
      EXPECT_EQ(grid().CellForeColor(h.row, 8 + i), kGridDefaultColor);
    }
    // Column 6 is left out because it is the gap between the two conferences; its cell in a
    // heading row is checked to be empty below.
    for (int32_t c : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) {
      EXPECT_EQ(grid().CellBackColor(h.row, c), 0xC0C0C0u) << c;
      EXPECT_TRUE(grid().CellBold(h.row, c)) << c;
      EXPECT_EQ(grid().CellFont(h.row, c).size, grid().Font().size) << c;
    }
    EXPECT_EQ(grid().CellText(h.row, 6), "");
  }
  // CellIcon() gives just a number; this asks the model for the picture itself, so a number
  // without an icon behind it fails.
  EXPECT_FALSE(grid().model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_FALSE(grid().CellBold(2, 1));

  // The filter strip, left to right, with "All" chosen and nothing checked.
  const QList<QWidget*> strip = {w.chkFavorite(), w.chkDog(), w.cboSi(), w.allgames()};
  for (int i = 1; i < strip.size(); ++i)
    EXPECT_GE(strip[i]->x(), strip[i - 1]->x() + strip[i - 1]->width()) << i;
  for (QWidget* control : strip)
    EXPECT_LT(control->y() + control->height(), grid().y());
  EXPECT_EQ(w.chkFavorite()->text(), "Favorite");
  EXPECT_EQ(w.chkDog()->text(), "UnderDog");
  EXPECT_EQ(w.allgames()->text(), "All Games");
  QStringList sites;
  for (int i = 0; i < w.cboSi()->count(); ++i)
    sites << w.cboSi()->itemText(i);
  // The order matters beyond the looks of the list: other tests choose by index, with 1 for Home,
  // 3 for Grass and 4 for Turf.
  EXPECT_EQ(sites, (QStringList{"All", "Home", "Away", "Grass", "Turf", "Dome"}));
  EXPECT_EQ(w.cboSi()->currentText(), "All");
  EXPECT_FALSE(w.chkFavorite()->isChecked() || w.chkDog()->isChecked());
  // Its menus on the main window's menu bar.
  QStringList menus;
  for (QAction* menu : shell.main->menuBar()->actions())
    menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Graph Style", "", "&Help"}));
  EXPECT_EQ(w.mnuPrint()->text(), "&Print");
  EXPECT_EQ(w.mnuHTMLPrint()->text(), "&HTML Print");
  EXPECT_EQ(w.mnuExport()->text(), "&Export to HTML");
}

TEST_F(StandingsWindowTest, ShowsThe2001RecordsInDivisionBlocksWithAlternatingRows) {
  testing::KeepPicture(window().grab().toImage(), "standings-week-17");
  EXPECT_EQ(Team("New England")[1], "11 - 5 - 0");
  EXPECT_EQ(Team("St.Louis")[1], "14 - 2 - 0");
  EXPECT_EQ(Team("Chicago")[1], "13 - 3 - 0");
  EXPECT_EQ(Team("Pittsburgh")[1], "13 - 3 - 0");
  EXPECT_EQ(Team("Cleveland")[1], "7 - 9 - 0");
  // Division winners head their blocks; Chicago heads the NFC Central, Pittsburgh the AFC Central.
  EXPECT_EQ(Find("New England"), std::make_pair(2, 1));
  EXPECT_EQ(Find("Pittsburgh"), std::make_pair(8, 1));
  EXPECT_EQ(Find("St.Louis"), std::make_pair(15, 7));
  EXPECT_EQ(Find("Chicago"), std::make_pair(8, 7));
  // Row 13 of the NFC side stays empty.
  for (int32_t c = 7; c <= 11; ++c)
    EXPECT_EQ(grid().CellText(13, c), "");
  // What the table says is what the grid shows.
  EXPECT_EQ(TeamRows(), RowsOf(window().table()));
  // Without a theme picture, rows alternate white and the theme's first colour.
  const uint32_t color1 = shell.state.theme.ThemeColor1;
  for (int32_t r : {2, 3, 4, 5, 6, 8, 13, 15, 19}) {
    // Turns a grid row into the team's place in its block, counted from 0, because the alternation
    // restarts with each division. Row 13 gives 13 - 8 = 5, odd, so the theme's colour; row 15
    // gives 0, so white again.
    const int32_t rank = r < 7 ? r - 2 : (r < 14 ? r - 8 : r - 15);
    EXPECT_EQ(grid().CellBackColor(r, 3), rank % 2 == 0 ? 0xFFFFFFu : color1) << r;
  }
  // If the theme's colour were white too, the loop above would pass on a grid with no alternation
  // at all.
  EXPECT_NE(color1, 0xFFFFFFu);
  // A City / Name change shows nicknames.
  shell.main->cToolbar2_ButtonClick(10);
  // The same cell must hold the nickname: the switch changes the text and leaves the order of the
  // teams alone.
  EXPECT_EQ(Find("Patriots"), std::make_pair(2, 1));
  EXPECT_EQ(Find("New England").first, 0);
}

TEST_F(StandingsWindowTest, EachFilterClickRecomputesOnce) {
  StandingsWindow& w = window();
  const auto all = TeamRows();
  // Made after the starting rows are read, so the counts below belong to the clicks alone. They
  // add up over the test: 1, 2, 3 and 4.
  auto redraws = CountRedraws();
  // "Favorite": favourite games only, its caption in red.
  w.chkFavorite()->click();
  EXPECT_EQ(redraws->count(), 1);
  EXPECT_EQ(w.filter().FilterFavorite, 1);
  EXPECT_TRUE(IsRed(w.chkFavorite()->palette().color(QPalette::WindowText)));
  EXPECT_TRUE(CaptionsRead(&w));
  const auto favourite = TeamRows();
  EXPECT_NE(favourite, all);
  // The expected rows are computed afresh from the session with the window's own filter, so this
  // fails if the grid still shows rows from before the click.
  EXPECT_EQ(favourite, RowsOf(ComputeStandings(shell.state.session, w.filter())));
  // "UnderDog" unchecks "Favorite" and refreshes once more, not twice.
  w.chkDog()->click();
  // One click changes two check boxes here. If unchecking "Favorite" from code set off its own
  // refresh, the count would be 3.
  EXPECT_EQ(redraws->count(), 2);
  EXPECT_FALSE(w.chkFavorite()->isChecked());
  EXPECT_EQ(w.filter().FilterFavorite, 0);
  EXPECT_EQ(w.filter().FilterDog, 1);
  EXPECT_EQ(w.chkFavorite()->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_TRUE(IsRed(w.chkDog()->palette().color(QPalette::WindowText)));
  EXPECT_TRUE(CaptionsRead(&w));
  const auto dog = TeamRows();
  // Every game is a favourite or an underdog game for each team: the two add up to all games.
  const StandingsTable fav_table =
      ComputeStandings(shell.state.session, FilterFromControls({false, true, false, 0}));
  // A copy, not a reference, since the next click replaces the window's table.
  const StandingsTable dog_table = window().table();
  const StandingsTable all_table =
      ComputeStandings(shell.state.session, FilterFromControls({false, false, false, 0}));
  // Checks that the two filters split the games without gap or overlap: a game missing from both
  // tables would make the sum too small, and one counted in both would make it too large. Teams
  // are matched by number within the same division, because their rank can differ from table to
  // table.
  for (size_t d = 0; d < 6; ++d)
    for (const StandingsRow& team : all_table.Divisions[d].Rows) {
      int points = 0;
      for (const StandingsTable* part : {&fav_table, &dog_table})
        for (const StandingsRow& row : part->Divisions[d].Rows)
          if (row.Team == team.Team) points += row.PointsFor;
      EXPECT_EQ(points, team.PointsFor) << team.Name;
    }
  // Unchecking "UnderDog" with "Favorite" unchecked shows every game again.
  w.chkDog()->click();
  EXPECT_EQ(redraws->count(), 3);
  EXPECT_EQ(TeamRows(), all);
  EXPECT_NE(dog, all);
  // A site or surface choice.
  w.cboSi()->setCurrentIndex(1);
  EXPECT_EQ(redraws->count(), 4);
  EXPECT_EQ(w.filter().CountAwayGames, 0);
  EXPECT_EQ(w.filter().CountHomeGames, 1);
  EXPECT_EQ(TeamRows(), RowsOf(ComputeStandings(shell.state.session, w.filter())));
  EXPECT_NE(TeamRows(), all);
}

TEST_F(StandingsWindowTest, AllGamesCountsEveryGameWhateverTheOtherFilters) {
  StandingsWindow& w = window();
  const auto all = TeamRows();
  // Both a surface and a favourite filter are set first, so that "All Games" has something to
  // override.
  w.cboSi()->setCurrentIndex(3);  // "Grass"
  w.chkFavorite()->click();
  EXPECT_EQ(w.filter().FilterGrass, 1);
  EXPECT_NE(TeamRows(), all);
  w.allgames()->click();
  EXPECT_EQ(w.filter().FilterGrass, 0);
  // "All Games" works through the filter: it admits favourites and underdogs together and drops
  // the surface, whatever the other boxes say. The "UnderDog" box was not clicked, yet its filter
  // is 1.
  EXPECT_EQ(w.filter().FilterFavorite, 1);
  EXPECT_EQ(w.filter().FilterDog, 1);
  EXPECT_EQ(TeamRows(), all);
  // A filter chosen while "All Games" is checked changes nothing; unchecking it applies them.
  w.cboSi()->setCurrentIndex(4);
  EXPECT_EQ(TeamRows(), all);
  // The controls are read again at this moment, so Turf, chosen while "All Games" was checked,
  // applies, and the earlier Grass choice is gone.
  w.allgames()->click();
  EXPECT_EQ(w.filter().FilterTurf, 1);
  EXPECT_EQ(w.filter().FilterFavorite, 1);
  EXPECT_NE(TeamRows(), all);
}

TEST_F(StandingsWindowTest, WeekChangeAndThemePictureRefreshTheRows) {
  SelectWeek("Wk 1 of 2001");
  int games = 0;
  for (const auto& row : TeamRows()) {
    // stoi stops at the first character that is no digit, so it reads the wins from the front of
    // "1 - 0 - 0". The losses start three characters after the first " - " is found: position 1 +
    // 3 = 4, which reads 0.
    const int w = std::stoi(row[1]);
    EXPECT_LE(w, 1) << row[0];
    games += w + std::stoi(row[1].substr(row[1].find(" - ") + 3));
  }
  // Guards against a week without results, where each record would be 0 - 0 and the limit of one
  // win would prove nothing.
  EXPECT_GT(games, 0);
  // With the theme's picture present the team rows take no colour.
  std::filesystem::create_directories(shell.folder.path() / "images");
  shell.state.theme.ThemePictureFile = (shell.folder.path() / "images" / "x.gif").string();
  // The file holds no more than the GIF signature, so there is no picture data in it; the rows
  // must lose their colours because the file is there.
  std::ofstream(shell.state.theme.ThemePictureFile) << "GIF89a";
  // The theme was changed directly in the shell's state, so the window is told to redraw by hand.
  window().refresh();
  // Two neighbouring rows are checked because with alternating colours one would be white and the
  // other tinted; here both must have the grid's default. The heading keeps its grey.
  EXPECT_EQ(grid().CellBackColor(2, 1), kGridDefaultColor);
  EXPECT_EQ(grid().CellBackColor(3, 1), kGridDefaultColor);
  EXPECT_EQ(grid().CellBackColor(1, 1), 0xC0C0C0u);
}

TEST_F(StandingsWindowTest, AWeekThatCannotBeComputedShowsTheErrorAndNoTable) {
  // No such week exists in the season, and the value goes straight into the session, past the week
  // list, so the computation itself has to fail.
  shell.state.session.Formula.FormulaParams[fpCurrentWeek] = 99;
  window().refresh();
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_NE(shell.host.messages[0], "");
  // After a failure the window keeps no old table. The team cells are emptied, while the division
  // headings, which don't depend on the result, stay.
  EXPECT_TRUE(window().table().Divisions.empty());
  for (int32_t r : {2, 8, 15, 19})
    for (int32_t c : {1, 2, 7, 11})
      EXPECT_EQ(grid().CellText(r, c), "") << r << "," << c;
  EXPECT_EQ(grid().CellText(7, 1), "AFC Central");
}

TEST_F(StandingsWindowTest, ResizingCentresTheGridAndKeepsItsColumns) {
  StandingsWindow& w = window();
  // Taken before the resize, so that the loop at the end can tell kept widths from ones worked out
  // anew for the new size.
  std::vector<int32_t> widths;
  for (int32_t c = 1; c <= 11; ++c)
    widths.push_back(grid().ColumnWidth(c));
  // The window follows the main window's size.
  const QSize before = w.size();
  shell.main->resize(shell.main->width() - 150, shell.main->height() - 120);
  // The inner window gets its new size through Qt's events, some time after the main window's
  // resize call, so the positions can't be checked at once.
  ASSERT_TRUE(testing::WaitFor("the window's new size", [&] { return w.size() != before; }));
  EXPECT_EQ(grid().x(), w.width() / 2 - grid().width() / 2);
  // The grid's lower edge stays 100 twips above the window's, converted to pixels and rounded.
  EXPECT_EQ(grid().y() + grid().height(), w.height() - std::lround(100.0 / kTwipsPerPixel));
  w.refresh();
  for (int32_t c = 1; c <= 11; ++c)
    EXPECT_EQ(grid().ColumnWidth(c), widths[c - 1]) << c;
}

TEST_F(StandingsWindowTest, ExportWritesTheGridIntoTavexStandingsAndOpensIt) {
  // A plain widget stands for the formula editor. It is shown before the export so that the test
  // can see the export hide it.
  QWidget* editor = new QWidget;
  shell.windows.AddWindow("frmFormula", [editor](ChildContext&) { return editor; });
  shell.main->FormulaEditor(true)->show();
  window().mnuExport()->trigger();
  const std::filesystem::path page = shell.folder.path() / "TavexStandings.htm";
  ASSERT_EQ(opened, std::vector<std::string>{page.string()});
  EXPECT_EQ(shows, std::vector<int>{4});
  EXPECT_TRUE(shell.main->FormulaEditor(false)->isHidden());
  EXPECT_TRUE(shell.host.messages.empty());
  // A missing file becomes an empty text, and the check below stops the test there instead of
  // failing on each search that follows.
  const std::string html = ReadFileBytes(page).value_or("");
  ASSERT_FALSE(html.empty());
  EXPECT_NE(html.find(">Tavex 2001 Standings</FONT>"), std::string::npos);
  EXPECT_NE(html.find("<P>These Statistics are being brought to you by: <a href='"),
            std::string::npos);
  EXPECT_NE(html.find("'> Tavex 2001 </a></P>"), std::string::npos);
  // Every row of the grid, cell by cell, after the title row.
  const QString text = QString::fromStdString(html);
  // Captures the text of a table cell, with or without bold tags around it. The part before SIZE
  // can't cross a line end, so a match can't begin in one line's cell and take its text from a
  // later line.
  const QRegularExpression cell("<TD>[^\\n]*?SIZE=\"\\d+\">(?:<B>)?(.*?)(?:</B>)?</FONT></TD>");
  std::vector<std::string> cells;
  for (const auto& match : cell.globalMatch(text))
    cells.push_back(match.captured(1).toStdString());
  // 19 rows of 11 cells make 209. The test must stop on any other number, because the loop below
  // indexes the list by row and column.
  ASSERT_EQ(cells.size(), 19u * 11u);
  for (int32_t r = 1; r <= 19; ++r)
    for (int32_t c = 1; c <= 11; ++c) {
      const std::string shown = grid().CellText(r, c);
      // The cells were found row by row, so row 2, column 1 is entry 1 * 11 + 0 = 11. An empty
      // grid cell is written as a non-breaking space.
      EXPECT_EQ(cells[(r - 1) * 11 + (c - 1)], shown.empty() ? "&nbsp;" : shown) << r << "," << c;
    }
  EXPECT_NE(html.find("New England"), std::string::npos);
}

TEST_F(StandingsWindowTest, TheOutputsRefuseWhileTheGraphIsShown) {
  StandingsWindow& w = window();
  // Shown directly, without choosing a team, since the outputs look at whether the graph is
  // visible.
  w.Graph1()->show();
  w.mnuExport()->trigger();
  w.mnuPrint()->trigger();
  w.mnuHTMLPrint()->trigger();
  EXPECT_EQ(shell.host.messages, (std::vector<std::string>{"Sorry, the graphs aren't exportable.",
                                                           "Sorry, the graphs aren't printable.",
                                                           "Sorry, the graphs aren't printable."}));
  EXPECT_EQ(shell.host.titles, (std::vector<std::string>{"No graph exporting", "No graph printing",
                                                         "No graph printing"}));
  EXPECT_EQ(shell.host.icons, std::vector<MsgIcon>(3, MsgIcon::Critical));
  EXPECT_TRUE(opened.empty());
  // Refusing has to come before any writing: neither the export page nor the temporary page for
  // HTML printing may exist.
  EXPECT_FALSE(std::filesystem::exists(shell.folder.path() / "TavexStandings.htm"));
  EXPECT_FALSE(std::filesystem::exists(shell.folder.path() / "~Temp.htm"));
  // A click on the graph hides it; the standings export again.
  emit w.Graph1()->Click();
  EXPECT_TRUE(w.Graph1()->isHidden());
  w.mnuExport()->trigger();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(StandingsWindowTest, WithTheScheduleShownTheOutputsWriteTheSchedule) {
  StandingsWindow& w = window();
  Grid& sched = schedule();
  constexpr int kBuffalo = 4;
  ClickTeam(kBuffalo);
  ASSERT_TRUE(sched.isVisible());
  EXPECT_EQ(w.scheduleTeam(), kBuffalo);
  w.mnuExport()->trigger();
  // With a schedule in front, the page is named after the team instead of the standings, and the
  // standings page must not appear beside it.
  const std::filesystem::path page = shell.folder.path() / "Buf.htm";
  ASSERT_EQ(opened, std::vector<std::string>{page.string()});
  EXPECT_FALSE(std::filesystem::exists(shell.folder.path() / "TavexStandings.htm"));
  const std::string html = ReadFileBytes(page).value_or("");
  // The apostrophe is escaped, and the title ends in a line break inside the FONT tag, so both
  // belong to the searched text.
  EXPECT_NE(html.find(">Buffalo&#39;s Schedule\r\n</FONT>"), std::string::npos);
  EXPECT_NE(html.find("<P>These Statistics"), std::string::npos);
  EXPECT_NE(html.find(">Miami</FONT>"), std::string::npos);
  // A left click on the schedule brings the standings back; another button does not.
  QTest::mouseClick(sched.viewport(), Qt::RightButton);
  EXPECT_TRUE(w.grdTeam()->isHidden());
  QTest::mouseClick(sched.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_FALSE(w.grdTeam()->isHidden());
  EXPECT_TRUE(sched.isHidden());
}

TEST_F(StandingsWindowTest, ScheduleHeadingClicksSortByTheirColumns) {
  Grid& sched = *window().grdSched();
  // The test fills the schedule grid itself, without opening a team, so that the texts can be
  // picked to tell one way of sorting from another.
  for (int32_t c = 1; c <= 10; ++c)
    sched.AddColumn(std::to_string(c), std::to_string(c));
  // Column 6 holds the order the rows were written in.
  const char* rows[][10] = {
      {"Wk 3", "bills", "10", "Jets", "3", "2", "-3", "WIN", "LOSS", "OVER"},
      {"Wk 1", "Colts", "7", "Bills", "21", "10", "3.5", "LOSS", "WIN", "UNDER"},
      {"Wk 2", "Jets", "24", "colts", "20", "1", "-1", "PUSH", "LOSS", "PUSH"},
  };
  for (const auto& row : rows) {
    const int32_t r = sched.AddRow();
    for (int32_t c = 1; c <= 10; ++c)
      sched.SetCellText(r, c, row[c - 1]);
  }
  auto column = [&sched](int32_t c) {
    std::vector<std::string> texts;
    for (int32_t r = 1; r <= sched.Rows(); ++r)
      texts.push_back(sched.CellText(r, c));
    return texts;
  };
  const struct {
    int32_t clicked;
    int32_t shown;
    std::vector<std::string> order;
  } cases[] = {
      {1, 6, {"1", "2", "10"}},            // by written order, numbers ascending
      {2, 2, {"bills", "Colts", "Jets"}},  // text ascending without case
      {3, 3, {"24", "10", "7"}},           // numbers descending
      {8, 8, {"WIN", "PUSH", "LOSS"}},     // text descending
      {7, 7, {"-1", "-3", "3.5"}},         // text ascending
      {6, 6, {"10", "2", "1"}},            // numbers descending
  };
  // The cases run one after another on the same grid, so each click starts from the order the last
  // one left. Clicking column 1 sorts by column 6: "Wk 2", "Wk 3", "Wk 1" for 1, 2, 10, which as
  // text would run 1, 10, 2. In column 2 "bills" would come last if capitals counted. In column 7
  // "-1" stands before "-3" because the characters are compared, not the values.
  for (const auto& c : cases) {
    emit sched.horizontalHeader()->sectionClicked(c.clicked - 1);
    EXPECT_EQ(column(c.shown), c.order) << c.clicked;
  }
}

TEST_F(StandingsWindowTest, PrintAndHtmlPrintTitleTheSelectedWeek) {
  testing::PrintIntoPdf printer(shell.folder.path() / "standings.pdf");
  window().mnuPrint()->trigger();
  EXPECT_EQ(printer.dialogs, 1);
  // The text is taken before the second print, so that each check searches the output of its own
  // print.
  std::string printed = printer.Take();
  EXPECT_NE(printed.find("Standings by Tavex 2001 for Wk 17 of 2001 - Printed 12-12-2026"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("New England"), std::string::npos);
  EXPECT_NE(printed.find("11 - 5 - 0"), std::string::npos);
  window().mnuHTMLPrint()->trigger();
  printed = printer.Take();
  EXPECT_NE(printed.find("Tavex 2001 Standings for Week Wk 17 of 2001"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("St.Louis"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(shell.folder.path() / "~Temp.htm"));
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(StandingsWindowTest, GraphStyleIsReadAtLoadAndStoredAtUnload) {
  // The stored text and the item it checks.
  const struct {
    const char* stored;
    int checked;  // 0 Line, 1 Bar, 2 Stacked Bar, 3 Point
    const char* kept;
  } cases[] = {{"0", 1, "0"}, {"1", 0, "1"}, {"2", 2, "2"}, {"3", 3, "3"}, {"pie", 3, "3"}};
  // The stored number is not the position in the menu: "0" checks Bar and "1" checks Line, while 2
  // and 3 agree. A text that is no style, such as "pie", ends as Point, and unloading replaces it
  // with "3".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    kGraphType.set(c.stored);
    ASSERT_TRUE(shell.Restart());
    StandingsWindow& w = window();
    const QList<QAction*> items = {w.mnuLine(), w.mnuBar(), w.mnuStacked(), w.mnuPoint()};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(items[i]->isChecked(), i == c.checked) << i;
    // Unloaded without showing a graph, the style is kept.
    shell.main.reset();
    EXPECT_EQ(kGraphType.get(), c.kept);
  }
  // A style chosen is stored; choosing the checked style again leaves the marks alone.
  ASSERT_TRUE(shell.Restart());
  StandingsWindow& w = window();
  // Triggered twice on purpose: a checkable action would normally lose its mark the second time,
  // but a chosen style has to stay checked.
  w.mnuStacked()->trigger();
  EXPECT_EQ(w.Graph1()->ChartType(), 2);
  EXPECT_EQ(w.Graph1()->DrawWidth(), 1);
  w.mnuStacked()->trigger();
  EXPECT_TRUE(w.mnuStacked()->isChecked());
  EXPECT_FALSE(w.mnuPoint()->isChecked());
  w.mnuLine_Click();
  // Line charts are drawn with a width of 2, the stacked bars above with 1, so switching styles
  // has to change the pen as well as the chart type.
  EXPECT_EQ(w.Graph1()->DrawWidth(), 2);
  EXPECT_TRUE(w.mnuLine()->isChecked());
  EXPECT_FALSE(w.mnuStacked()->isChecked());
  w.mnuStacked_Click();
  shell.main.reset();
  EXPECT_EQ(kGraphType.get(), "2");
  ASSERT_TRUE(shell.Restart());
  EXPECT_TRUE(window().mnuStacked()->isChecked());
  EXPECT_TRUE(shell.host.messages.empty());
}

// The colour roles in which two palettes differ, as "group/role" texts.
std::string ColourDifferences(const QPalette& a, const QPalette& b) {
  // Whole brushes are compared in each colour group, disabled and inactive ones included, so a
  // leftover in a state not on screen is found too. Equal palettes give an empty text; a
  // difference in the active window text would read "0/0 ".
  std::string differences;
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto g = QPalette::ColorGroup(group);
      const auto r = QPalette::ColorRole(role);
      if (a.brush(g, r) != b.brush(g, r))
        differences += std::to_string(group) + "/" + std::to_string(role) + " ";
    }
  return differences;
}

TEST_F(StandingsWindowTest, WithoutAThemeTheFilterCaptionsAreWhiteAndAThemeRestoresTheColours) {
  StandingsWindow& w = window();
  // Both palettes are saved before the theme changes, as the state the window has to return to at
  // the end.
  const QPalette grid_colours = grid().palette();
  const QPalette window_colours = w.palette();
  const QList<QCheckBox*> strip = {w.chkFavorite(), w.chkDog(), w.allgames()};
  auto caption = [](QCheckBox* box) { return box->palette().color(QPalette::WindowText); };
  for (QCheckBox* box : strip)
    EXPECT_EQ(caption(box), QColor(Qt::black)) << box->text().toStdString();

  shell.main->ThemeMenuChoice(MainWindow::kThemeNone);
  const QImage none = w.grab().toImage();
  testing::KeepPicture(none, "standings-theme-none");
  for (QCheckBox* box : strip) {
    SCOPED_TRACE(box->text().toStdString());
    EXPECT_EQ(caption(box), QColor(Qt::white));
    // The caption is drawn in white on the window's navy.
    const QRect at = box->geometry();
    // One pure white pixel inside the box is enough, since smoothed letters have few of them. The
    // box's geometry serves as picture coordinates, which holds while the boxes are direct
    // children of the window and the picture has one pixel per widget pixel.
    bool white = false;
    for (int y = at.top(); y <= at.bottom(); ++y)
      for (int x = at.left(); x <= at.right(); ++x)
        white |= none.pixelColor(x, y) == Qt::white;
    EXPECT_TRUE(white);
    // A point just inside the top right corner, away from the letters, shows the background that
    // the caption is drawn on.
    EXPECT_EQ(none.pixelColor(at.right() - 1, at.top() + 1), QColor(0, 0, 128));
  }
  // A checked filter is red (lighter on the navy), and white again once unchecked.
  w.chkFavorite()->click();
  EXPECT_TRUE(IsRed(caption(w.chkFavorite())));
  EXPECT_TRUE(CaptionsRead(&w));
  w.chkFavorite()->click();
  EXPECT_EQ(caption(w.chkFavorite()), QColor(Qt::white));

  // A theme again: the window's and the grid's own colours, black captions.
  shell.main->ThemeMenuChoice(MainWindow::kThemeDefault);
  testing::KeepPicture(w.grab().toImage(), "standings-theme-default-again");
  EXPECT_EQ(ColourDifferences(grid().palette(), grid_colours), "");
  EXPECT_EQ(ColourDifferences(w.palette(), window_colours), "");
  for (QCheckBox* box : strip)
    EXPECT_EQ(caption(box), QColor(Qt::black)) << box->text().toStdString();
}

TEST_F(StandingsWindowTest, ClosedByItsCloseBoxTheWindowIsUnloadedAndItsButtonLoadsItAnew) {
  const auto rows = TeamRows();
  // The close box, then Ctrl+W, each followed by the Standings button.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "close box" : "Ctrl+W");
    // A QPointer turns null when its object is destroyed, which tells a window that was really
    // unloaded from one that was just hidden.
    QPointer<StandingsWindow> closed = &window();
    auto* frame = qobject_cast<QMdiSubWindow*>(closed->parentWidget());
    ASSERT_NE(frame, nullptr);
    // A value the window would not write itself, so finding "0" afterwards proves that the unload
    // stored the style.
    kGraphType.set("x");
    if (way == 0)
      frame->close();
    else
      QTest::keyClick(frame, Qt::Key_W, Qt::ControlModifier);
    // The window isn't deleted inside the close call but later, by the event loop, so the test has
    // to wait before it looks at what the unload left.
    EXPECT_TRUE(testing::WaitFor("the window closed", [&] { return closed.isNull(); }));
    EXPECT_EQ(kGraphType.get(), "0");  // its unload work ran
    EXPECT_EQ(shell.main->activeChild(), nullptr);
    EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001");

    QWidget* button =
        shell.main->cToolbar1()->widgetForAction(shell.main->cToolbar1()->actions()[0]);
    QTest::mouseClick(button, Qt::LeftButton);
    StandingsWindow& reopened = window();
    EXPECT_TRUE(reopened.isVisible());
    EXPECT_TRUE(reopened.grdTeam()->isVisible());
    EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Standings]");
    EXPECT_EQ(TeamRows(), rows);
    // The window may count as visible and still paint nothing; a picture in a single colour would
    // give that away, for the whole area and for the grid alone.
    const QImage picture = shell.main->mdiArea()->grab().toImage();
    testing::KeepPicture(picture, "standings-reopened");
    EXPECT_FALSE(testing::OneColour(picture));
    EXPECT_FALSE(testing::OneColour(reopened.grdTeam()->grab().toImage()));
  }
}

TEST_F(StandingsWindowTest, TheGridsFontIsMadeSmallEnoughForEveryTextToFitItsCell) {
  Grid& g = grid();
  // QTableView makes its size hint functions protected, while the base class has them public, so
  // they are called through a reference to the base.
  const QAbstractItemView& view = g;
  GridFont big = g.Font();
  big.size = 30;
  // Size 30 is far too large for the cells, so the fitting has to reduce it; each column and row
  // is then measured against its real size.
  FitStandingsFont(g, big);
  const double fitted = g.Font().size;
  EXPECT_LT(fitted, 30);
  for (int32_t c = 0; c < g.Columns(); ++c)
    EXPECT_LE(view.sizeHintForColumn(c), g.columnWidth(c)) << c;
  for (int32_t r = 0; r < g.Rows(); ++r)
    EXPECT_LE(view.sizeHintForRow(r), g.rowHeight(r)) << r;
  // The headings are a bold copy of the grid's font; half a point more would not fit.
  EXPECT_EQ(g.CellFont(1, 3).size, fitted);
  EXPECT_TRUE(g.CellFont(1, 3).bold);
  // Starting half a point above the result has to lead back to the same size, which shows that the
  // fitting does not shrink the font further than needed.
  GridFont bigger = g.Font();
  bigger.size = fitted + 0.5;
  FitStandingsFont(g, bigger);
  EXPECT_EQ(g.Font().size, fitted);
  // A size that fits is kept.
  GridFont small = g.Font();
  // The fitting goes downwards only: a size of 7 already fits and must not be enlarged to fill the
  // cells, and the headings take it over as well.
  small.size = 7;
  FitStandingsFont(g, small);
  EXPECT_EQ(g.Font().size, 7);
  EXPECT_EQ(g.CellFont(14, 9).size, 7);
}

// Each limit belongs to the smaller border: 12000 still gives 340 and 12001 gives 400, while 9600
// gives 280 and 9601 gives 340.
TEST(StandingsBorder, FollowsTheScreensWidth) {
  EXPECT_EQ(StandingsBorder(19200), 400);
  EXPECT_EQ(StandingsBorder(12001), 400);
  EXPECT_EQ(StandingsBorder(12000), 340);
  EXPECT_EQ(StandingsBorder(9601), 340);
  EXPECT_EQ(StandingsBorder(9600), 280);
}

}  // namespace
}  // namespace tavex
