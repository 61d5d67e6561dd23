/*
 * Checks the Statistics window's league table, stat rankings, menus, heading, HTML export,
 * printing and layout. The tests use menu items, shortcuts, clicks and settings, then compare the
 * grid with fixed texts or with the tables that LeagueTable() and StatRanking() build from the
 * same session. The window switches between two views: a heading click or menu item brings up a
 * ranking of 7 columns, and a further click or a refresh returns to the league table of 16.
 * Settings written straight into the formula array are followed by a refresh() to bring them into
 * view.
 */
#include "statistics/ui/statistics_window.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBrowser>

#include "components/ui/mouse_pointer.h"
#include "platform/file_io.h"
#include "platform/numbers.h"
#include "shell/ui/help_viewer.h"
#include "statistics/league_table.h"
#include "statistics/stat_ranking.h"
#include "statistics_window_fixture.h"
#include "support/ui/control_pictures.h"

namespace tavex {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class StatisticsWindowLeague : public testing::StatisticsWindowTest {
 protected:
  // The texts of the exported page's table rows, cell by cell.
  static std::vector<std::vector<std::string>> PageRows(const std::string& html) {
    std::vector<std::vector<std::string>> rows;
    // Rows span several lines, so the dot has to match line breaks here, while a cell is matched
    // within one line. The lazy groups stop at the first closing tag; a greedy one would swallow
    // the rest of the table. Cell tags may carry attributes.
    const QRegularExpression row("<TR[^>]*>\\r\\n(.*?)</TR>",
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cell("<TD[^>]*>.*?SIZE=\"\\d+\">(.*?)</FONT></TD>");
    for (const auto& r : row.globalMatch(QString::fromStdString(html))) {
      std::vector<std::string> cells;
      for (const auto& c : cell.globalMatch(r.captured(1)))
        cells.push_back(c.captured(1).toStdString());
      rows.push_back(cells);
    }
    return rows;
  }
};

TEST_F(StatisticsWindowLeague, OpensOnTheWeeksLeagueTableUnderItsMenus) {
  StatisticsWindow& w = window();
  testing::KeepPicture(w.grab().toImage(), "statistics-league-table");
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Statistics]");
  // The heading, centred, over the 16 columns sized as shares of the grid.
  EXPECT_EQ(w.heading(),
            "Stats for Wk 18 of 2001 using The season to date\r\n"
            " and no separate home and away games");
  // The label shows the same text without the carriage return that heading() has.
  EXPECT_EQ(w.lblHeading()->text(),
            "Stats for Wk 18 of 2001 using The season to date\n"
            " and no separate home and away games");
  EXPECT_LE(std::abs(w.lblHeading()->x() - (w.width() - w.lblHeading()->width()) / 2), 1);
  EXPECT_GE(grid().y(), w.lblHeading()->y() + w.lblHeading()->height());
  const std::vector<StatsColumn> columns = LeagueColumns();
  ASSERT_EQ(grid().Columns(), 16);
  for (int32_t c = 1; c <= 16; ++c) {
    EXPECT_EQ(grid().ColumnHeader(c), columns[c - 1].header);
    EXPECT_EQ(grid().ColumnWidth(c), rt::CLng(grid().width() * columns[c - 1].share)) << c;
  }
  EXPECT_EQ(grid().width(), rt::CLng(0.99 * w.width()));
  // Four games: blocks of away, "   DEFENSE", home, "   DEFENSE", blank.
  ASSERT_EQ(grid().Rows(), 20);
  // The whole grid is compared with the table built straight from the session; the fixed texts
  // that follow would catch a mistake shared by both.
  EXPECT_EQ(GridRows(), RowsOf(LeagueTable(shell.state.session, LeagueForm::Full, true)));
  EXPECT_EQ(grid().CellText(1, 1), "N.Y. Jets");
  // Every name and figure shows whole, none cut short with an ellipsis.
  EXPECT_TRUE(grid().TextsFit());
  EXPECT_EQ(grid().CellText(4, 1), "   DEFENSE");
  EXPECT_EQ(grid().CellText(3, 2), "24.9");
  EXPECT_EQ(grid().CellText(3, 16), " 31:11");
  // Blocks alternate white and the theme's first colour.
  EXPECT_EQ(grid().CellBackColor(1, 1), 0xFFFFFFu);
  EXPECT_EQ(grid().CellBackColor(6, 1), shell.state.theme.ThemeColor1);
  // Row 5 is the blank row that closes the first block and takes neither colour. Row 6 opens the
  // second game.
  EXPECT_EQ(grid().CellBackColor(5, 1), kGridDefaultColor);
  // Rows as tall as the screen's height in twips / 450; the grid fits them and the headings.
  const int32_t row_height = rt::CLng(w.screen()->geometry().height() * 15.0 / 450);
  EXPECT_EQ(grid().rowHeight(0), row_height);
  // The smaller of two heights wins: all rows with the headings, or the window less 1000 twips. On
  // a screen 900 pixels high rows are 30 pixels, so 20 of them need 600 + 26.67; a window 500
  // pixels high would hold the grid to (7500 - 1000) / 15 = 433.33.
  EXPECT_EQ(grid().height(), std::min(rt::CLng((20.0 * row_height * 15 + HeadingRoom()) / 15),
                                      rt::CLng((w.height() * 15.0 - 1000) / 15)));
}

TEST_F(StatisticsWindowLeague, MenusCarryTheirCaptionsAndShortcuts) {
  QStringList bar;
  QAction* help = nullptr;
  for (QAction* menu : shell.main->menuBar()->actions()) {
    if (menu->isSeparator()) continue;
    bar << menu->text();
    if (menu->text() == "&Help") help = menu;
  }
  EXPECT_EQ(bar, (QStringList{"&File", "&View", "&Totals", "&Averages", "&Boxscores", "&Help"}));
  // Help stands at the right end; it opens the help page at this window's section.
  ASSERT_NE(help, nullptr);
  QMenuBar* menus = shell.main->menuBar();
  QAction* boxscores = menus->actions()[4];
  EXPECT_GT(menus->actionGeometry(help).left(),
            menus->actionGeometry(boxscores).right() + menus->width() / 3);
  help->trigger();
  ASSERT_NE(HelpViewer(), nullptr);
  EXPECT_TRUE(HelpViewer()->isVisible());
  auto* page = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->source().fragment(), "statistics");
  EXPECT_TRUE(page->toHtml().contains("TavexStats.htm"));

  // Each row gives a control name, its caption and its shortcut; an empty shortcut means that none
  // may be set. Some captions repeat, such as "&Team" and "Yards Per Rush", so items are looked up
  // by control name.
  const struct {
    const char* control;
    const char* caption;
    const char* shortcut;
  } items[] = {
      {"print", "&Print", ""},
      {"Html", "Export to &HTML", ""},
      {"exit", "E&xit", ""},
      {"mnuStats", "&Stats", ""},
      {"LETTS", "&Letters", ""},
      {"NUMS", "&Numbers", ""},
      {"TTS", "&Team", ""},
      {"PTS", "&Points", ""},
      {"RA", "R&ushing Attempts", ""},
      {"DF", "&Fumbles (Recovered)", ""},
      {"DS", "&Sacks", ""},
      {"TAS", "&Team", ""},
      {"YPR", "Yards Per Rush", "Ctrl+R"},
      {"YPP", "Yards Per Pass Attempt", "Ctrl+A"},
      {"YPC", "Yards Per Pass (Comp)", "Ctrl+C"},
      {"YPPOINT", "Yards Per Point", "Ctrl+P"},
      {"mnuOTOP", "Time of Possession", "Ctrl+T"},
      {"PP100", "Points Per 100 Yards", "Ctrl+Y"},
      {"AYPR", "Yards Per Rush", "Ctrl+F1"},
      {"AYPP", "Yards Per Pass Attempt", "Ctrl+F2"},
      {"DYPC", "Yards Per Pass (Comp.)", "Ctrl+F3"},
      {"AYPPA", "Yards Per Point", "Ctrl+F4"},
      {"mnuDTOP", "Time Of Possession", "Ctrl+F5"},
      {"PP100A", "Points Per 100 Yards", "Ctrl+F6"},
      {"BXST", "&Team", ""},
      {"BXSW", "&Week", ""},
  };
  for (const auto& i : items) {
    QAction* action = window().item(i.control);
    ASSERT_NE(action, nullptr) << i.control;
    EXPECT_EQ(action->text(), i.caption) << i.control;
    EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), i.shortcut) << i.control;
    EXPECT_TRUE(action->isEnabled()) << i.control;
  }
  EXPECT_FALSE(window().item("LETTS")->isChecked());
  EXPECT_FALSE(window().item("NUMS")->isChecked());
  // The week popup is no menu of the bar: "Week 01" to "Week 22".
  const QList<QAction*> weeks = window().WEEKNUM()->actions();
  ASSERT_EQ(weeks.size(), 22);
  EXPECT_EQ(weeks.front()->text(), "Week 01");
  EXPECT_EQ(weeks[8]->text(), "Week 09");
  EXPECT_EQ(weeks.back()->text(), "Week 22");

  // A shortcut ranks its statistic.
  shell.main->activateWindow();
  // Qt delivers a shortcut only while its window is active, so the key clicks below would do
  // nothing before this wait succeeds.
  ASSERT_TRUE(QTest::qWaitForWindowActive(shell.main.get(), testing::kWaitMs));
  QTest::keyClick(shell.main.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(window().heading(), "AVERAGE YARDS PER RUSH");
  QTest::keyClick(shell.main.get(), Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(window().heading(), "TIME OF POSSESSION ALLOWED");
  EXPECT_EQ(grid().CellText(1, 3).size(), 6u) << grid().CellText(1, 3);  // " 29:59" and the like
}

// Zero in the rolling setting selects the season to date; the numbers above zero select that many
// weeks. The discard and home/away settings each change their own part of the text, whatever the
// window.
TEST_F(StatisticsWindowLeague, HeadingNamesTheAveragingWindowAndTheSides) {
  const struct {
    float rolling, separate, discard;
    const char* first_line;
    const char* second_line;
  } cases[] = {
      {4, 0, 1, "Stats for Wk 18 of 2001 using A rolling average of 4  weeks (Discard High / Low)",
       " and no separate home and away games"},
      {0, 0, 0, "Stats for Wk 18 of 2001 using The season to date",
       " and no separate home and away games"},
      {0, 1, 1, "Stats for Wk 18 of 2001 using The season to date (Discard High / Low)",
       " and separate home and away games"},
      {6, 1, 0, "Stats for Wk 18 of 2001 using A rolling average of 6 weeks",
       " and separate home and away games"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_line);
    formula()[fpRollingAverage] = c.rolling;
    formula()[fpSeparateHomeAway] = c.separate;
    formula()[fpDiscardHighLow] = c.discard;
    window().refresh();
    EXPECT_EQ(window().heading(), std::string(c.first_line) + "\r\n" + c.second_line);
    QLabel* label = window().lblHeading();
    // The label's width changes with its text, so it has to be centred again on each refresh.
    EXPECT_LE(std::abs(label->x() - (window().width() - label->width()) / 2), 1);
  }
}

TEST_F(StatisticsWindowLeague, HeadingClicksRankTheirColumnsAndAnyClickReturns) {
  const Rows league = GridRows();
  QHeaderView* header = grid().horizontalHeader();
  // "Team Name" changes nothing.
  QSignalSpy redraws(grid().model(), &QAbstractItemModel::dataChanged);
  // The header counts sections from 0, while the grid's own calls count columns from 1: section 0
  // is "Team Name" in column 1.
  emit header->sectionClicked(0);
  EXPECT_EQ(grid().Columns(), 16);
  EXPECT_EQ(GridRows(), league);
  EXPECT_TRUE(grid().Redraw());
  // "P%" ranks code 114 under its heading.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(11) + 5, header->height() / 2));
  // Section 11 is the twelfth column. That click goes through the real mouse path, five pixels
  // inside the section, where the other heading clicks in this test emit the signal directly.
  EXPECT_EQ(window().heading(), "OFFENSIVE PASSING PERCENTAGE");
  EXPECT_EQ(window().lblHeading()->text(), "OFFENSIVE PASSING PERCENTAGE");
  EXPECT_EQ(Headers(), (std::vector<std::string>{"Team Name", "Games", "Stat", "", "Team Name",
                                                 "Games", "Stat"}));
  EXPECT_EQ(GridRows(), RowsOf(StatRanking(shell.state.session, 114)));
  // The 31 teams and the league average fill two halves side by side: 16 teams on the left, 15 and
  // the average on the right.
  EXPECT_EQ(grid().Rows(), 16);
  EXPECT_EQ(grid().width(), rt::CLng(0.75 * window().width()));
  EXPECT_TRUE(grid().Redraw());
  // A cell click goes back to the league table, and so does a heading click.
  QTest::mouseClick(grid().viewport(), Qt::LeftButton, {},
                    grid().visualRect(grid().model()->index(2, 1)).center());
  EXPECT_EQ(grid().Columns(), 16);
  EXPECT_EQ(GridRows(), league);
  EXPECT_EQ(window().heading().substr(0, 24), "Stats for Wk 18 of 2001 ");
  const struct {
    int section;
    const char* heading;
  } columns[] = {{1, "AVERAGE POINTS SCORED"},
                 {6, "TOTAL RUSHING ATTEMPTS"},
                 {8, "TOTAL PASS COMPLETIONS"},
                 {13, "TOTAL SACKS AGAINST"},
                 {15, "AVERAGE OFFENSIVE TIME OF POSSESSION"}};
  for (const auto& c : columns) {
    // The first click ranks the column. The second lands on a ranking, where even section 0 leads
    // back, though it does nothing on the league table.
    emit header->sectionClicked(c.section);
    EXPECT_EQ(window().heading(), c.heading);
    EXPECT_EQ(grid().Columns(), 7);
    emit header->sectionClicked(0);
    EXPECT_EQ(grid().Columns(), 16);
  }
  // The league table's cells lead nowhere.
  emit grid().clicked(grid().model()->index(0, 0));
  EXPECT_EQ(GridRows(), league);
}

// Row() gives a vector counted from 0, while CellForeColor() counts columns from 1, so the
// average's name is Row(16)[4] and also column 5.
TEST_F(StatisticsWindowLeague, MenuRankingsShowTheLeagueAverageInRed) {
  window().item("PTS")->trigger();
  EXPECT_EQ(window().heading(), "TOTAL POINTS SCORED");
  ASSERT_EQ(grid().Rows(), 16);
  EXPECT_EQ(Row(1)[0], "St.Louis");
  EXPECT_EQ(Row(1)[2], "503.0");
  EXPECT_EQ(Row(16)[0], "Kansas City");
  EXPECT_EQ(Row(1)[4], "N.Y. Jets");
  EXPECT_EQ(Row(15)[4], "Cincinnati");
  EXPECT_EQ(Row(16)[4], "League Ave.");
  EXPECT_EQ(Row(16)[6], "323.4");
  // The number holds red in its lowest byte, so 0x0000FF is red. The row above is checked as well,
  // to show that the colour stops at the average.
  EXPECT_EQ(grid().CellForeColor(16, 5), 0x0000FFu);
  EXPECT_EQ(grid().CellForeColor(16, 7), 0x0000FFu);
  EXPECT_EQ(grid().CellForeColor(15, 5), kGridDefaultColor);
  // The grid fits its rows: 16 rows and the headings.
  const int32_t row_height = grid().rowHeight(0);
  EXPECT_EQ(grid().height(), rt::CLng((16.0 * row_height * 15 + HeadingRoom()) / 15));
  EXPECT_TRUE(AllRowsShown());
  // A ranking without figures (the first week of the season), then a refresh: the league table.
  SelectWeek("Wk 1 of 2001");
  window().item("DPTS")->trigger();
  EXPECT_EQ(window().heading(), "TOTAL POINTS SCORED AGAINST");
  // With no games to average, the league average's caption is left out too, not shown beside an
  // empty figure.
  EXPECT_EQ(Row(16)[4], "");
  window().refresh();
  EXPECT_EQ(window().heading().substr(0, 23), "Stats for Wk 1 of 2001 ");
  EXPECT_EQ(grid().Columns(), 16);
  SelectWeek("Wk 2 of 2001");
  EXPECT_EQ(grid().Rows(), 5 * 14);  // fourteen games
  EXPECT_EQ(GridRows(), RowsOf(LeagueTable(shell.state.session, LeagueForm::Full, true)));
}

// The two items exclude each other, and triggering the checked one clears it: letters, then
// numbers, then numbers again ends with neither set and the full table. Simplified games take 3
// rows in place of 5, so four games give 12 rows.
TEST_F(StatisticsWindowLeague, LettersThenNumbersThenNumbersLeavesTheFullTable) {
  QAction* letters = window().item("LETTS");
  QAction* numbers = window().item("NUMS");
  letters->trigger();
  EXPECT_TRUE(letters->isChecked());
  EXPECT_FALSE(numbers->isChecked());
  ASSERT_EQ(grid().Rows(), 12);
  EXPECT_EQ(Row(1)[0], "N.Y. Jets");
  EXPECT_EQ(Row(1)[1], " C");
  EXPECT_EQ(Row(2)[1], " B");
  EXPECT_EQ(Row(1)[15], " C");
  numbers->trigger();
  EXPECT_FALSE(letters->isChecked());
  EXPECT_TRUE(numbers->isChecked());
  EXPECT_EQ(Row(1)[1], "19.8");
  // Simplified figures differ from the full table's: the first game's home team shows 24.9 points
  // there and 21.7 here.
  EXPECT_EQ(Row(2)[1], "21.7");
  EXPECT_EQ(Row(1)[15], " 29:15");
  EXPECT_EQ(Row(2)[15], " 30:59");
  // Simplified rows take no colour.
  EXPECT_EQ(grid().CellBackColor(1, 2), kGridDefaultColor);
  // A refresh keeps the form.
  window().refresh();
  EXPECT_EQ(Row(1)[1], "19.8");
  numbers->trigger();
  EXPECT_FALSE(letters->isChecked());
  EXPECT_FALSE(numbers->isChecked());
  EXPECT_EQ(grid().Rows(), 20);
  EXPECT_EQ(Row(2)[0], "   DEFENSE");
  // View > Stats brings the league table back from a ranking.
  window().item("PTS")->trigger();
  window().item("mnuStats")->trigger();
  EXPECT_EQ(grid().Rows(), 20);
}

TEST_F(StatisticsWindowLeague, ARefreshRedrawsOnceWithTheWaitCursorGone) {
  // The count of change signals stands for the number of redraws: the whole refill has to reach
  // the view as one.
  QSignalSpy redraws(grid().model(), &QAbstractItemModel::dataChanged);
  int pointer_at_message = -1;
  window().refresh();
  EXPECT_EQ(redraws.count(), 1);
  EXPECT_TRUE(grid().Redraw());
  EXPECT_EQ(ScreenMousePointer(), kPointerDefault);
  // A week below 1 is refused with the headings and no rows, after the wait cursor.
  formula()[fpCurrentWeek] = 0;
  shell.host.messages.clear();
  window().refresh();
  // Read once refresh() has returned, so this shows that a refused refresh also gives the default
  // pointer back.
  pointer_at_message = ScreenMousePointer();
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{"Week can not be 0"});
  EXPECT_EQ(pointer_at_message, kPointerDefault);
  EXPECT_EQ(grid().Columns(), 16);
  EXPECT_EQ(grid().Rows(), 0);
  EXPECT_TRUE(grid().Redraw());
}

TEST_F(StatisticsWindowLeague, ExportWritesTavexStatsAndOpensIt) {
  window().item("Html")->trigger();
  const std::filesystem::path page = shell.folder.path() / "TavexStats.htm";
  ASSERT_EQ(opened, std::vector<std::string>{page.string()});
  const std::string html = ReadFileBytes(page).value_or("");
  ASSERT_FALSE(html.empty());
  EXPECT_NE(html.find(">Stats for Wk 18 of 2001 using The season to date<br>"
                      " and no separate home and away games</P>"),
            std::string::npos)
      << html.substr(0, 400);
  const auto rows = PageRows(html);
  // The page puts the title and the headings before the data, so grid row r is rows[r + 1]: the
  // first game's home team, grid row 3, is rows[4], and the blank grid row 5 is rows[6], with a
  // non-breaking space in each cell.
  ASSERT_EQ(rows.size(), 22u);  // the title, the headings and 20 rows
  EXPECT_EQ(rows[0], std::vector<std::string>{"Tavex 2001 Stats"});
  EXPECT_EQ(rows[1], Headers());
  ASSERT_EQ(rows[2].size(), 16u);
  EXPECT_EQ(rows[2][0], "N.Y. Jets");
  EXPECT_EQ(rows[4][15], " 31:11");
  EXPECT_EQ(rows[6], std::vector<std::string>(16, "&nbsp;"));
  EXPECT_NE(html.find("</TABLE><P>These Statistics are being brought to you by: <a href='"),
            std::string::npos);
  EXPECT_NE(html.find("'> Tavex 2001 </a></P>"), std::string::npos);
}

TEST_F(StatisticsWindowLeague, PrintShowsTheHeadingTheDateAndTheGrid) {
  int dialogs = 0;
  const std::string printed = PrintToPdf("statistics.pdf", &dialogs);
  EXPECT_EQ(dialogs, 1);
  testing::KeepDocument(QString::fromStdString((shell.folder.path() / "statistics.pdf").string()),
                        "statistics-league.pdf");
  EXPECT_NE(printed.find("Stats for Wk 18 of 2001 using The season to date"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("and no separate home and away games"), std::string::npos);
  // This date is fixed text, so the check holds only while the program takes its date from a set
  // clock, not from the day of the run.
  EXPECT_NE(printed.find("12-12-2026"), std::string::npos);
  EXPECT_NE(printed.find("N.Y. Jets"), std::string::npos);
  EXPECT_NE(printed.find("31:11"), std::string::npos);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(StatisticsWindowLeague, ResizingKeepsTheGridUnderTheCentredHeading) {
  StatisticsWindow& w = window();
  const int32_t team_width = grid().ColumnWidth(1);
  auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget());
  ASSERT_NE(sub, nullptr);
  // Brings the child out of any maximized state first, since a maximized one fills its area
  // whatever size is asked for.
  sub->showNormal();
  sub->resize(700, 420);
  testing::Settle();
  // The grid 100 twips from either side, below the heading, which stays centred.
  EXPECT_EQ(grid().x(), rt::CLng(100.0 / 15));
  // The left edge and the width are converted from twips separately: 100 twips are 6.67 pixels and
  // 200 are 13.33, so the two margins needn't come out equal.
  EXPECT_EQ(grid().width(), w.width() - rt::CLng(200.0 / 15));
  EXPECT_GE(grid().y(), w.lblHeading()->y() + w.lblHeading()->height());
  EXPECT_LE(std::abs(w.lblHeading()->x() - (w.width() - w.lblHeading()->width()) / 2), 1);
  // A refresh places the grid for the new width; the league table's columns keep theirs.
  w.refresh();
  EXPECT_EQ(grid().width(), rt::CLng(0.99 * w.width()));
  EXPECT_EQ(grid().ColumnWidth(1), team_width);
  EXPECT_EQ(grid().Rows(), 20);
}

// After the exit there's no active child, so window() would have nothing to return. The checks go
// to the main window, which is hidden but still exists.
TEST_F(StatisticsWindowLeague, ExitUnloadsEveryWindow) {
  window().item("exit")->trigger();
  EXPECT_FALSE(shell.main->isVisible());
  EXPECT_TRUE(shell.main->childWindows().isEmpty());
}

}  // namespace
}  // namespace tavex
