/*
 * Drives the Power Ratings window inside the whole program: it is opened from the toolbar, clicked
 * and printed as a user would do it. The fixture starts the program on two seasons, sets the
 * formula and the week, and then opens the window, which works out its table from that shared
 * state. A row click swaps the table for the team's weekly graph, and a click on the graph or a
 * change of week swaps it back. Tests change the shared formula through Element and read messages,
 * opened documents and stored settings to see what the window did.
 */
#include "standings/ui/power_window.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <map>

#include "components/twips.h"
#include "platform/file_io.h"
#include "platform/numbers.h"
#include "platform/ui/open_document.h"
#include "platform/ui/settings.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/shell_fixture.h"
#include "support/ui/control_pictures.h"
#include "support/ui/documents_opened.h"
#include "support/ui/print_into_pdf.h"

namespace tavex {
namespace {

using testing::ShellFixture;

// The same stored setting that the window reads at load and writes at unload. With nothing stored
// it acts like "0".
const Setting<std::string> kGraphType2{"Preference", "GraphType2", "0"};

constexpr int kNewEngland = 18;
constexpr int kPowerButton = 10;  // "Power Ratings" on the first toolbar

// The program on 2000 and 2001, rolling average 0, Wk 18 of 2001 selected,
// and the Power Ratings window opened from its toolbar button.
class PowerWindowTest : public ::testing::Test, public testing::DocumentsOpened {
 protected:
  // A fatal failure in here keeps the test body from running, so the tests can count on an open
  // window.
  void SetUp() override { Open(); }

  void Open() {
    ASSERT_TRUE(shell.Start());
    ShowPower();
  }
  // The formula and the week are set before the button click, because the window computes its
  // ratings from both as it opens. The graph type test calls this again after each restart.
  void ShowPower() {
    shell.state.session.Formula.FormulaParams[fpRollingAverage] = 0;
    SelectWeek("Wk 18 of 2001");
    shell.main->cToolbar1_ButtonClick(kPowerButton);
    ASSERT_NE(dynamic_cast<PowerWindow*>(shell.main->activeChild()), nullptr);
  }
  void SelectWeek(const QString& week) {
    ASSERT_TRUE(shell.SelectWeek(week)) << week.toStdString();
  }
  // Looks the window up on each call, so it finds the new one after a close and reopen. A
  // reference kept from before does not survive that. ASSERT_NE cannot be used here, as it needs a
  // function that returns void.
  PowerWindow& window() {
    auto* power = dynamic_cast<PowerWindow*>(shell.main->activeChild());
    EXPECT_NE(power, nullptr);
    return *power;
  }
  Grid& grid() { return *window().Grid1(); }
  GraphLitePro& graph() { return *window().Graph1(); }
  // Grid rows and columns count from 1, and the heading is not among the rows.
  std::vector<std::string> Column(int32_t column) {
    std::vector<std::string> texts;
    for (int32_t r = 1; r <= grid().Rows(); ++r)
      texts.push_back(grid().CellText(r, column));
    return texts;
  }
  // Gives 0, which is no valid row, when the name is missing, and the first match when two teams
  // share a name.
  int32_t RowOf(const std::string& name) {
    for (int32_t r = 1; r <= grid().Rows(); ++r)
      if (grid().CellText(r, 1) == name) return r;
    return 0;
  }
  // A user's click on a row of the table.
  void ClickRow(int32_t row) {
    // The Qt model counts from 0, unlike the grid: row 1 is index 0, and column index 1 is the OPR
    // column.
    const QModelIndex at = grid().model()->index(row - 1, 1);
    // Scrolls first, as a row outside the viewport has no place there for the mouse to hit. Only
    // about sixteen of the 31 rows are in view.
    grid().scrollTo(at);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(at).center());
  }
  void ClickHeading(int32_t column) {
    QHeaderView* header = grid().horizontalHeader();
    // Aims at the middle of the heading, since a press near its edge would drag the column width
    // instead of sorting.
    const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }
  // The first row of the graph data holds the labels below the axis, and the rows after it the
  // values of the series. std::get throws if a label cell holds a number.
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const GraphCell& cell : graph().Model().GraphData()[0])
      labels.push_back(std::get<std::string>(cell));
    return labels;
  }
  // A reference into the live formula: a value assigned here is what the window finds at its next
  // calculation, while a table already shown stays as it is.
  float& Element(int element) { return shell.state.session.Formula.FormulaParams[element]; }

  ShellFixture shell{{2000, 2001}};
};

TEST_F(PowerWindowTest, OpensCentredWithEveryTeamSortedByTotalPowerRating) {
  PowerWindow& w = window();
  EXPECT_EQ(w.windowTitle(), "Power Ratings / Strength of Schedule");
  EXPECT_EQ(w.windowName(), "Power");
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Power Ratings / Strength of Schedule]");
  EXPECT_TRUE(grid().isVisible());
  EXPECT_TRUE(graph().isHidden());
  QStringList menus;
  for (QAction* menu : shell.main->menuBar()->actions())
    menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Graph Type", "", "&Help"}));
  EXPECT_EQ(w.Print()->text(), "&Print");
  EXPECT_EQ(w.HTML()->text(), "&Export to HTML");
  EXPECT_EQ(w.HTMLP()->text(), "&HTML Print");
  EXPECT_EQ(w.exit()->text(), "E&xit");

  // 0.6 of the main window's width, centred on it; columns share its width.
  const int main_width = shell.main->width();
  // For a main window 1000 pixels wide the grid is 600 wide and starts at 500 - 300 = 200.
  EXPECT_EQ(grid().width(), rt::CLng(main_width * 0.6));
  EXPECT_EQ(grid().x(), rt::CLng(main_width * 0.5 - grid().width() / 2.0));
  ASSERT_EQ(grid().Columns(), 7);
  const char* headings[] = {"NFL Teams", "OPR", "DPR", "TPR", "OSS", "DSS", "TSS"};
  for (int32_t c = 1; c <= 7; ++c) {
    EXPECT_EQ(grid().ColumnHeader(c), headings[c - 1]);
    EXPECT_EQ(grid().ColumnWidth(c), rt::CLng(grid().width() * kPowerColumns[c - 1].width)) << c;
    EXPECT_EQ(grid().ColumnAlign(c), GridAlign::Left);
  }
  // 31 rows of the screen's height / 450 twips, sixteen of them in view:
  // h x 16 x 15 + 300 twips high, or more by what a header grown with the
  // font needs.
  ASSERT_EQ(grid().Rows(), 31);
  // At 15 twips a pixel, a screen 1080 pixels high gives rows of 1080 x 15 / 450 = 36 pixels. The
  // grid is then (36 x 240 + 300) / 15 = 596 high: 576 for sixteen rows and 20 for the heading and
  // frame.
  const int32_t h = rt::CLng(w.screen()->geometry().height() * double(kTwipsPerPixel) / 450);
  EXPECT_EQ(grid().rowHeight(0), h);
  const int32_t sixteen_rows =
      grid().horizontalHeader()->height() + 16 * h + 2 * grid().frameWidth();
  EXPECT_EQ(grid().height(),
            std::max(rt::CLng((h * 16.0 * 15 + 300) / kTwipsPerPixel), sixteen_rows));
  // Index 15 is the sixteenth row, and its lower edge must still be inside the viewport.
  EXPECT_LE(grid().rowViewportPosition(15) + h, grid().viewport()->height());

  // St.Louis first, Buffalo last; equal texts in the order of their values.
  EXPECT_EQ(grid().CellText(1, 1), "St.Louis");
  EXPECT_EQ(grid().CellText(1, 2), "112.2");
  EXPECT_EQ(grid().CellText(1, 3), "101.8");
  EXPECT_EQ(grid().CellText(1, 4), "107.0");
  EXPECT_EQ(grid().CellText(31, 1), "Buffalo");
  EXPECT_EQ(grid().CellText(31, 4), "95.3");
  // Collects the teams whose totals look equal once rounded. Their order is not alphabetical,
  // which shows that the sort uses the full values and not the texts.
  std::vector<std::string> at_103, at_99;
  for (int32_t r = 1; r <= 31; ++r) {
    if (grid().CellText(r, 4) == "103.1") at_103.push_back(grid().CellText(r, 1));
    if (grid().CellText(r, 4) == "99.0") at_99.push_back(grid().CellText(r, 1));
  }
  EXPECT_EQ(at_103, (std::vector<std::string>{"Philadelphia", "Green Bay", "New England"}));
  EXPECT_EQ(at_99, (std::vector<std::string>{"Washington", "Tennessee"}));
  // The grid shows the window's rows, each value with one decimal.
  ASSERT_EQ(w.rows().size(), 31u);
  // Row r of the grid is rows()[r - 1], and rating k is in column k + 2 because the name comes
  // first. Ratings[2] is therefore the TPR in column 4.
  for (int32_t r = 1; r <= 31; ++r) {
    const PowerRow& row = w.rows()[r - 1];
    EXPECT_EQ(grid().CellText(r, 1), row.Name);
    for (int32_t k = 0; k < 6; ++k)
      EXPECT_EQ(grid().CellText(r, k + 2), PowerRatingText(row.Ratings[k]));
    if (r > 1) {
      EXPECT_GE(w.rows()[r - 2].Ratings[2], row.Ratings[2]);
    }
    // Rows alternate white and the theme's first colour.
    EXPECT_EQ(grid().CellBackColor(r, 3), r % 2 == 1 ? 0xFFFFFFu : shell.state.theme.ThemeColor1);
  }
  testing::KeepPicture(w.grab().toImage(), "power-week-18");
  // The host gathers the messages the program would show, so an empty list means that nothing
  // reported an error.
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(PowerWindowTest, HeadingClicksSortByNameOrByValue) {
  // Kept so that the last click can be held against it: sorting by TPR must bring back the opening
  // order exactly, ties included.
  const std::vector<std::string> by_total = Column(1);
  ClickHeading(1);
  const std::vector<std::string> names = Column(1);
  EXPECT_EQ(names.front(), "Arizona");
  EXPECT_EQ(names.back(), "Washington");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // A rating: descending by value, equal values by name.
  ClickHeading(2);
  // Checks the rows behind the grid, because the grid's rounded texts cannot tell a true tie from
  // two close values.
  const std::vector<PowerRow>& rows = window().rows();
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GE(rows[i - 1].Ratings[0], rows[i].Ratings[0]) << i;
    if (rows[i - 1].Ratings[0] == rows[i].Ratings[0]) {
      EXPECT_LT(rows[i - 1].Name, rows[i].Name);
    }
  }
  // The grid has to be refilled in the new order together with the rows, or a click would draw the
  // graph of the wrong team.
  EXPECT_EQ(Column(1)[0], rows[0].Name);
  EXPECT_EQ(Column(2)[0], PowerRatingText(rows[0].Ratings[0]));
  ClickHeading(4);
  EXPECT_EQ(Column(1), by_total);
}

TEST_F(PowerWindowTest, RowClickDrawsTheTeamsWeeklyGraphOverTheSeasonToDate) {
  PowerWindow& w = window();
  SelectWeek("Wk 17 of 2001");
  const std::vector<std::string> table = Column(1);
  // The formula counts four games; the graph's call counts the season to date.
  Element(fpRollingAverage) = 4;
  Element(fpSeasonToDate) = 0;
  // -1 is a value neither element takes here, so it would show that the callback was never called.
  float during[2] = {-1, -1};
  // Runs while the engine is at work, the only moment at which the formula values set for the
  // graph can be seen.
  w.KvPredict1().Stats = [&](StatTotals&, StatTotals&, StatAverages&, StatAverages&) {
    during[0] = Element(fpRollingAverage);
    during[1] = Element(fpSeasonToDate);
  };
  const int32_t row = RowOf("New England");
  ASSERT_GT(row, 0);
  ClickRow(row);
  ASSERT_TRUE(graph().isVisible());
  EXPECT_EQ(during[0], 0);
  EXPECT_EQ(during[1], 1);
  // Both elements are back at the user's values once the graph is drawn, since the formula is
  // shared with the rest of the program.
  EXPECT_EQ(Element(fpRollingAverage), 4);
  EXPECT_EQ(Element(fpSeasonToDate), 0);
  EXPECT_EQ(Column(1), table);  // the table is not rebuilt

  // One label of three characters for each week, filled up with blanks. Weeks 1 to 15 name the
  // opponent; week 16 is New England's open week, and the selected week 17 is blank as well.
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"Cin", "NYJ", "Ind", "Mia", "SD ", "Ind", "Den", "Atl", "Buf",
                                      "StL", "NO ", "NYJ", "Cle", "Buf", "Mia", "   ", "   "}));
  EXPECT_EQ(graph().Model().GraphData()[1].size(), 17u);
  EXPECT_EQ(graph().Model().SeriesLegend[0], "Offensive Power (100.3)");
  EXPECT_EQ(graph().Model().SeriesLegend[1], "Defensive Power (104.6)");
  EXPECT_EQ(graph().Title(), "Weekly Power Ratings for New England");
  EXPECT_EQ(graph().Model().SeriesColor[0], 0x0000FFu);
  EXPECT_EQ(graph().Model().SeriesColor[1], 0x800000u);
  EXPECT_TRUE(graph().DisplayLegend());
  // Defence below the axis.
  const auto& values = graph().Model().GraphData();
  // Points count from 0 and weeks from 1, so point 0 is week 1. The defensive value changes its
  // sign: 104 is plotted at -104.
  for (int p = 0; p < 17; ++p) {
    EXPECT_EQ(std::get<double>(values[1][p]), w.KvPredict1().WeeklyOPR[p + 1][kNewEngland]);
    EXPECT_EQ(std::get<double>(values[2][p]), -w.KvPredict1().WeeklyDPR[p + 1][kNewEngland]);
  }
  // Looks at the shapes really drawn, as the model could hold the right texts without their
  // reaching the picture.
  std::vector<std::string> drawn;
  for (const GraphShape& shape : graph().LastPicture().shapes)
    if (shape.kind == GraphShape::Kind::Text) drawn.push_back(shape.text);
  for (const char* text : {"Offensive Power (100.3)", "Defensive Power (104.6)",
                           "Weekly Power Ratings for New England", "StL"})
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << text;
  // Over the table, 0.9 of the window's width, centred.
  EXPECT_EQ(graph().y(), grid().y());
  EXPECT_EQ(graph().height(), grid().height());
  EXPECT_EQ(graph().width(), rt::CLng(w.width() * 0.9));
  EXPECT_EQ(graph().x(), rt::CLng(w.width() / 2.0 - graph().width() / 2.0));
  testing::KeepPicture(w.grab().toImage(), "power-graph-new-england");

  // A click on the graph, or on the window, brings the table back.
  QTest::mouseClick(&graph(), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_TRUE(graph().isHidden());
  ClickRow(RowOf("St.Louis"));
  ASSERT_TRUE(graph().isVisible());
  EXPECT_EQ(graph().Title(), "Weekly Power Ratings for St.Louis");
  // The lower left corner is clear of the graph, which leaves a margin of a twentieth of the
  // window's width on either side.
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(2, w.height() - 2));
  EXPECT_TRUE(graph().isHidden());
  // A week change shows the table of that week.
  ClickRow(1);
  SelectWeek("Wk 5 of 2001");
  EXPECT_TRUE(graph().isHidden());
  EXPECT_NE(Column(1), table);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(PowerWindowTest, FormulaIsRestoredWhenTheGraphFails) {
  // 3 and 0 both differ from the 0 and 1 that the graph works with, so a formula not put back
  // after the failure would show in either element.
  Element(fpRollingAverage) = 3;
  Element(fpSeasonToDate) = 0;
  // A selected week off the loaded weeks: the graph cannot be built.
  Element(fpCurrentWeek) = 300;
  ClickRow(RowOf("New England"));
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_NE(shell.host.messages[0], "");
  EXPECT_TRUE(graph().isHidden());
  EXPECT_EQ(Element(fpRollingAverage), 3);
  EXPECT_EQ(Element(fpSeasonToDate), 0);
  // A week that is no whole number fails before the engine runs.
  Element(fpCurrentWeek) = 1e9f;
  Element(fpRollingAverage) = 6;
  Element(fpSeasonToDate) = 1;
  ClickRow(1);
  EXPECT_EQ(shell.host.messages.size(), 2u);
  EXPECT_EQ(Element(fpRollingAverage), 6);
  EXPECT_EQ(Element(fpSeasonToDate), 1);
  // A failed graph leaves the table standing; a failed refresh, just below, empties it, so that
  // ratings of another week are not taken for this one's.
  EXPECT_EQ(grid().Rows(), 31);
  // A refresh for a week that is not loaded says so and shows no ratings.
  Element(fpCurrentWeek) = 300;
  window().refresh();
  EXPECT_EQ(shell.host.messages.size(), 3u);
  EXPECT_EQ(grid().Rows(), 0);
  EXPECT_TRUE(window().rows().empty());
}

TEST_F(PowerWindowTest, GraphTypeIsReadAtLoadAndStoredAtUnload) {
  // "0" is Bar, "1" and "2" are Line and other texts are Point. What is stored back is the type in
  // use and not the text read: "2" checks Line, draws chart type 1 with width 2 and comes back as
  // "1"; "pie" comes back as "3".
  const struct {
    const char* stored;  // nullptr: none stored
    int checked;         // 0 Line, 1 Bar, 2 Point
    int32_t chart;       // the type of the next graph
    int width;           // its line width
    const char* kept;    // stored at unload
  } cases[] = {
      {nullptr, 1, 0, 1, "0"}, {"0", 1, 0, 1, "0"}, {"1", 0, 1, 2, "1"},
      {"2", 0, 1, 2, "1"},     {"3", 2, 3, 3, "3"}, {"pie", 2, 3, 3, "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    // The old window stores its graph type as it goes, so it must be gone before the settings are
    // cleared. In the other order its value would leak into the next case.
    shell.main.reset();
    OpenSettingsStore()->clear();
    if (c.stored) kGraphType2.set(c.stored);
    ASSERT_TRUE(shell.Restart());
    ShowPower();
    PowerWindow& w = window();
    const QList<QAction*> items = {w.mnuLine(), w.mnuBar(), w.mnuPoint()};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(items[i]->isChecked(), i == c.checked) << i;
    // Unloaded before any graph, the type is kept.
    shell.main->cToolbar1_ButtonClick(0);  // Standings
    EXPECT_EQ(kGraphType2.get(), c.kept);
    // The window opened here reads the value just kept, which must lead to the same type as the
    // text first stored.
    shell.main->cToolbar1_ButtonClick(kPowerButton);
    ClickRow(1);
    ASSERT_TRUE(graph().isVisible());
    EXPECT_EQ(graph().ChartType(), c.chart);
    EXPECT_EQ(graph().DrawWidth(), c.width);
  }
  // Bar after Point keeps the line width; the type chosen is stored.
  PowerWindow& w = window();
  w.mnuPoint()->trigger();
  EXPECT_EQ(graph().ChartType(), 3);
  w.mnuBar()->trigger();
  EXPECT_EQ(graph().ChartType(), 0);
  // A Bar graph read at load is drawn with width 1. Here the 3 set by Point stays, since choosing
  // Bar changes only the type.
  EXPECT_EQ(graph().DrawWidth(), 3);
  EXPECT_TRUE(w.mnuBar()->isChecked());
  EXPECT_FALSE(w.mnuPoint()->isChecked());
  // The type chosen lasts through a refresh.
  w.refresh();
  EXPECT_TRUE(w.mnuBar()->isChecked());
  w.mnuLine()->trigger();
  EXPECT_EQ(graph().DrawWidth(), 2);
  // Closing the program unloads the window too, and that is when the choice is written.
  shell.main.reset();
  EXPECT_EQ(kGraphType2.get(), "1");
  EXPECT_TRUE(shell.host.messages.empty());
}

// Up to 1994 the Raiders and the Rams both read "Los Angeles": each row
// draws its own team's graph.
TEST(PowerWindowLosAngeles, EachRowDrawsItsOwnTeam) {
  ShellFixture shell{{1993, 1994}};
  ASSERT_TRUE(shell.Start());
  shell.main->cboWeek()->setCurrentIndex(shell.main->cboWeek()->findText("Wk 10 of 1994"));
  shell.main->cToolbar1_ButtonClick(kPowerButton);
  auto* w = dynamic_cast<PowerWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  // Keyed by team number, as the two names are the same.
  std::map<int, std::string> first_opponent;
  for (int32_t r = 1; r <= w->Grid1()->Rows(); ++r) {
    if (w->Grid1()->CellText(r, 1) != "Los Angeles") continue;
    // Calls the handler with the row itself; a search by name would find the first Los Angeles row
    // both times.
    w->Grid1_CellSelected(r, 1);
    ASSERT_TRUE(w->Graph1()->isVisible());
    EXPECT_EQ(w->Graph1()->Title(), "Weekly Power Ratings for Los Angeles");
    first_opponent[w->rows()[r - 1].Team] =
        std::get<std::string>(w->Graph1()->Model().GraphData()[0][0]);
    // Puts the graph away again, so that the visibility check in the next pass is about that row's
    // graph.
    w->Graph1_Click();
  }
  // Must come before the lookups below, because operator[] on a map adds an empty entry for a
  // missing team.
  ASSERT_EQ(first_opponent.size(), 2u);
  EXPECT_EQ(first_opponent[22], "SF ");  // the Raiders opened at San Francisco
  EXPECT_NE(first_opponent[25], "SF ");
  EXPECT_TRUE(shell.host.messages.empty());
}

// The cells of the first table of an HTML page, as a browser reads them.
std::vector<std::vector<std::string>> TableOf(const std::string& html) {
  QTextDocument document;
  document.setHtml(QString::fromStdString(html));
  std::vector<std::vector<std::string>> cells;
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    // The cast gives nullptr for a frame that is not a table, and the loop goes on to the next. A
    // page without a table gives an empty result.
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    for (int r = 0; r < table->rows(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        // Qt returns the same cell for each column it spans, so only its first column counts. The
        // title across seven columns thus becomes a row with one entry.
        if (cell.column() != c) continue;  // inside a spanning cell
        QTextCursor cursor = cell.firstCursorPosition();
        // Stretches the selection from the first to the last position of the cell, which takes in
        // all its text.
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        row.push_back(cursor.selectedText().trimmed().toStdString());
      }
      cells.push_back(row);
    }
    break;
  }
  return cells;
}

TEST_F(PowerWindowTest, ExportWritesPowerHtmWithTheGridEvenUnderTheGraph) {
  // A plain widget takes the place of the formula editor. It is shown first, so that finding it
  // hidden later is the work of the export.
  QWidget* editor = new QWidget;
  shell.windows.AddWindow("frmFormula", [editor](ChildContext&) { return editor; });
  shell.main->FormulaEditor(true)->show();
  ClickRow(RowOf("New England"));
  ASSERT_TRUE(graph().isVisible());
  window().HTML()->trigger();
  const std::filesystem::path page = shell.folder.path() / "Power.htm";
  // Exactly one document is opened, and it is the page just written into the program folder.
  ASSERT_EQ(opened, std::vector<std::string>{page.string()});
  EXPECT_TRUE(shell.main->FormulaEditor(false)->isHidden());
  // A missing file becomes an empty text, so that the searches below fail with a message instead
  // of reading a value that is not there.
  const std::string html = ReadFileBytes(page).value_or("");
  EXPECT_NE(html.find("<P>These Power Ratings are being brought to you by: <a href='"),
            std::string::npos);
  EXPECT_NE(html.find("'> Tavex 2001 </a></P>"), std::string::npos);
  const auto table = TableOf(html);
  ASSERT_EQ(table.size(), 33u);  // title, headings, 31 teams
  EXPECT_EQ(table[0], std::vector<std::string>{"Tavex 2001 Power Ratings for the NFL"});
  EXPECT_EQ(table[1],
            (std::vector<std::string>{"NFL Teams", "OPR", "DPR", "TPR", "OSS", "DSS", "TSS"}));
  for (int32_t r = 1; r <= 31; ++r) {
    // Two rows come before the teams and the vector counts from 0, so grid row r is table[r + 1]:
    // St.Louis, in row 1, is table[2]. The size is checked before the cells are read by index.
    ASSERT_EQ(table[r + 1].size(), 7u) << r;
    for (int32_t c = 1; c <= 7; ++c)
      EXPECT_EQ(table[r + 1][c - 1], grid().CellText(r, c)) << r << "," << c;
  }
  EXPECT_EQ(table[2][0], "St.Louis");
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(PowerWindowTest, PrintAndHtmlPrintTheTable) {
  // Has to exist before the print command, as it answers the print dialog and sends the pages into
  // the PDF. Take then gives the text printed.
  testing::PrintIntoPdf printer(shell.folder.path() / "power.pdf");
  window().Print()->trigger();
  EXPECT_EQ(printer.dialogs, 1);
  std::string printed = printer.Take();
  EXPECT_NE(printed.find("Tavex 2001 Power Ratings"), std::string::npos) << printed;
  // Only the HTML page has "for the NFL" in its title, so this tells the two kinds of print apart.
  EXPECT_EQ(printed.find("for the NFL"), std::string::npos);
  EXPECT_NE(printed.find("St.Louis"), std::string::npos);
  // Buffalo's total is in row 31, well below the rows in view, so the print covers the whole table
  // and not just the visible part.
  EXPECT_NE(printed.find("95.3"), std::string::npos) << printed;  // the last row
  EXPECT_NE(printed.find("107.0"), std::string::npos);
  window().HTMLP()->trigger();
  printed = printer.Take();
  EXPECT_NE(printed.find("Tavex 2001 Power Ratings for the NFL"), std::string::npos) << printed;
  EXPECT_NE(printed.find("These Power Ratings are being brought to you by:"), std::string::npos);
  EXPECT_NE(printed.find("Detroit"), std::string::npos);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(PowerWindowTest, HelpOpensItsSectionAndExitEndsTheProgram) {
  window().Hlp()->trigger();
  ASSERT_NE(HelpViewer(), nullptr);
  auto* browser = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().fragment(), "power-ratings-strength-of-schedule");
  EXPECT_TRUE(browser->toPlainText().contains("TPR"));
  // Stores a value other than the one expected at the end, so that the "3" can only come from the
  // window being unloaded on exit.
  kGraphType2.set("0");
  window().mnuPoint()->trigger();
  window().exit()->trigger();
  // The program may close a little after the menu command returns, so the test waits. A main
  // window destroyed and one merely hidden both count as closed.
  EXPECT_TRUE(testing::WaitFor("the program closed",
                               [this] { return !shell.main || !shell.main->isVisible(); }));
  EXPECT_EQ(kGraphType2.get(), "3");
}

}  // namespace
}  // namespace tavex
