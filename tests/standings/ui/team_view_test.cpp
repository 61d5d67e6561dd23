// A team's schedule and points graph in the Standings window, opened by a
// click on the standings grid.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

#include "components/twips.h"
#include "platform/numbers.h"
#include "shell/ui/shell_fixture.h"
#include "standings/team_schedule.h"
#include "standings/ui/standings_window_fixture.h"
#include "support/ui/control_pictures.h"
#include "support/ui/veiled_colour.h"

namespace tavex {
namespace {

using testing::ShellFixture;
using testing::StandingsWindowFixture;

constexpr int kNewEngland = 18;
constexpr int kRaiders = 22;
constexpr int kRams = 25;

// Pixels of a picture, inside a rectangle, that a test on their colour accepts.
int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& match) {
  int count = 0;
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (match(image.pixelColor(x, y))) ++count;
  return count;
}
bool Reddish(QColor c) {
  return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}
bool Greenish(QColor c) {
  return c.green() > 90 && c.red() < 70 && c.blue() < 70;
}
bool Blueish(QColor c) {
  return c.blue() > 180 && c.red() < 70 && c.green() < 70;
}
bool Black(QColor c) {
  return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

// The program started on 2000 and 2001 with Wk 17 of 2001 selected and the
// Standings window in front.
class TeamViewTest : public StandingsWindowFixture {
 protected:
  TeamViewTest() : StandingsWindowFixture({2000, 2001}) {}

  std::vector<std::string> ScheduleRow(int32_t row) {
    std::vector<std::string> cells;
    for (int32_t c = 1; c <= 10; ++c)
      cells.push_back(schedule().CellText(row, c));
    return cells;
  }
  int32_t RowOfWeek(const std::string& week) {
    for (int32_t r = 1; r <= schedule().Rows(); ++r)
      if (schedule().CellText(r, 1) == week) return r;
    return 0;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const GraphCell& cell : window().Graph1()->Model().GraphData()[0])
      labels.push_back(std::holds_alternative<std::string>(cell) ? std::get<std::string>(cell)
                                                                 : std::string("(empty)"));
    return labels;
  }
  std::vector<std::string> Values(size_t series) {
    std::vector<std::string> values;
    for (const GraphCell& cell : window().Graph1()->Model().GraphData()[series])
      values.push_back(std::holds_alternative<double>(cell) ? rt::CStr(std::get<double>(cell))
                                                            : std::string("-"));
    return values;
  }
  // Texts the last drawing of the graph wrote.
  std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    for (const GraphShape& shape : window().Graph1()->LastPicture().shapes)
      if (shape.kind == GraphShape::Kind::Text) texts.push_back(shape.text);
    return texts;
  }
  bool Drawn(const std::string& text) {
    const auto texts = DrawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // A picture file of one colour, whatever its name says.
  void WritePicture(const std::filesystem::path& file, QColor color) {
    std::filesystem::create_directories(file.parent_path());
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(color);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
  }
};

TEST_F(TeamViewTest, NameClickLaysTheScheduleOverTheStandings) {
  const QRect standings_rect = grid().geometry();
  ClickTeam(kNewEngland);
  StandingsWindow& w = window();
  EXPECT_EQ(w.scheduleTeam(), kNewEngland);
  EXPECT_TRUE(schedule().isVisible());
  EXPECT_TRUE(grid().isHidden());
  EXPECT_TRUE(w.Graph1()->isHidden());
  EXPECT_EQ(schedule().geometry(), standings_rect);
  EXPECT_TRUE(shell.host.messages.empty());

  // Ten columns, widths as shares of the schedule's width, the row number hidden.
  ASSERT_EQ(schedule().Columns(), 10);
  const double width = schedule().width();
  for (int32_t c = 1; c <= 10; ++c) {
    SCOPED_TRACE(c);
    const ScheduleColumn& column = kScheduleColumns[c - 1];
    EXPECT_EQ(schedule().ColumnKey(c), column.key);
    EXPECT_EQ(schedule().ColumnHeader(c), column.heading);
    EXPECT_EQ(schedule().ColumnVisible(c), c != 6);
    if (c != 6) {
      EXPECT_EQ(schedule().ColumnWidth(c), rt::CLng(width * column.width));
      EXPECT_EQ(schedule().ColumnAlign(c), GridAlign::Center);  // the heading centred
    }
  }

  // 16 games of 2000, 16 and 3 playoff games of 2001; no rows for the byes.
  ASSERT_EQ(schedule().Rows(), 35);
  EXPECT_EQ(schedule().CellText(1, 1), "Wk 1 of 2000");
  EXPECT_EQ(RowOfWeek("Wk 9 of 2000"), 0);
  EXPECT_EQ(RowOfWeek("Wk 16 of 2001"), 0);
  const struct {
    const char* week;
    std::vector<std::string> cells;
    uint32_t ats_color;
    uint32_t straight_color;
    uint32_t surface_color;
    bool away;  // New England the away team
  } games[] = {
      {"Wk 1 of 2001",
       {"Wk 1 of 2001", "New England", "17", "Cincinnati", "23", "17", "0/36", "LOSS/OVER", "LOSS",
        "Grass"},
       kResultLossColor,
       kResultLossColor,
       0x008000,
       true},
      {"Wk 19 of 2001",
       {"Wk 19 of 2001", "Oakland", "13", "New England", "16", "33", "-3/41.5", "PUSH/UNDER", "WIN",
        "Grass"},
       kResultPushColor,
       kResultWinColor,
       0x008000,
       false},
      {"Wk 21 of 2001",
       {"Wk 21 of 2001", "St.Louis", "17", "New England", "20", "35", "14/53", "WIN/UNDER", "WIN",
        "Dome"},
       kResultWinColor,
       kResultWinColor,
       0xFF0000,
       false},
  };
  const QImage picture = schedule().viewport()->grab().toImage();
  testing::KeepPicture(picture, "schedule-new-england");
  for (const auto& game : games) {
    SCOPED_TRACE(game.week);
    const int32_t r = RowOfWeek(game.week);
    ASSERT_GT(r, 0);
    EXPECT_EQ(ScheduleRow(r), game.cells);
    EXPECT_EQ(schedule().CellForeColor(r, 8), game.ats_color);
    EXPECT_EQ(schedule().CellForeColor(r, 9), game.straight_color);
    EXPECT_EQ(schedule().CellForeColor(r, 10), game.surface_color);
    // The team's name bold in black (no picture), the opponent's plain.
    const int32_t team_cell = game.away ? 2 : 4, other_cell = game.away ? 4 : 2;
    EXPECT_TRUE(schedule().CellBold(r, team_cell));
    EXPECT_EQ(schedule().CellForeColor(r, team_cell), 0u);
    EXPECT_FALSE(schedule().CellBold(r, other_cell));
    EXPECT_EQ(schedule().CellFont(r, other_cell).name, grid().Font().name);
    EXPECT_EQ(schedule().CellAlign(r, 2), GridAlign::Left);
    EXPECT_EQ(schedule().CellAlign(r, 8), GridAlign::Center);
  }
  // What the picture shows: each result and surface in its colour.
  const auto cell = [this](int32_t row, int32_t column) {
    return schedule().visualRect(schedule().model()->index(row - 1, column - 1));
  };
  schedule().scrollTo(schedule().model()->index(RowOfWeek("Wk 1 of 2001") - 1, 0));
  const QImage shown = schedule().viewport()->grab().toImage();
  const int32_t wk1 = RowOfWeek("Wk 1 of 2001");
  EXPECT_GT(CountPixels(shown, cell(wk1, 8), Reddish), 10);  // LOSS/OVER
  EXPECT_EQ(CountPixels(shown, cell(wk1, 8), Greenish), 0);
  EXPECT_GT(CountPixels(shown, cell(wk1, 10), Greenish), 10);  // Grass
  EXPECT_GT(CountPixels(shown, cell(wk1, 2), Black), 10);      // New England
  const int32_t wk21 = RowOfWeek("Wk 21 of 2001");
  schedule().scrollTo(schedule().model()->index(wk21 - 1, 0));
  const QImage last = schedule().viewport()->grab().toImage();
  EXPECT_GT(CountPixels(last, cell(wk21, 9), Greenish), 10);  // WIN
  EXPECT_GT(CountPixels(last, cell(wk21, 10), Blueish), 10);  // Dome
  EXPECT_EQ(CountPixels(last, cell(wk21, 9), Reddish), 0);
}

TEST_F(TeamViewTest, TeamPictureLiesUnderTheScheduleAndColoursTheName) {
  WritePicture(shell.folder.path() / "images" / "NE.gif", QColor(255, 0, 255));
  ClickTeam(kNewEngland);
  ASSERT_TRUE(schedule().isVisible());
  const int32_t r = RowOfWeek("Wk 21 of 2001");
  ASSERT_GT(r, 0);
  // New England's first colour, navy, bold.
  EXPECT_EQ(schedule().CellForeColor(r, 4), 0x800000u);
  EXPECT_TRUE(schedule().CellBold(r, 4));
  const QModelIndex at = schedule().model()->index(r - 1, 3);
  schedule().scrollTo(at);
  const QImage shown = schedule().viewport()->grab().toImage();
  testing::KeepPicture(shown, "schedule-new-england-picture");
  const QRect name = schedule().visualRect(at);
  // Navy made readable over the veiled picture: a blue still.
  const std::optional<PictureInk> ink = schedule().CellInk(r, 4);
  ASSERT_TRUE(ink.has_value());
  const QColor blue = ToQColor(ink->text);
  EXPECT_GT(blue.blue(), std::max(blue.red(), blue.green()) + 64) << blue.name().toStdString();
  EXPECT_GT(CountPixels(shown, name, [&](QColor c) { return c == blue; }), 10);
  // The picture shows through the cells, which take no colour of their own.
  const QColor veiled = testing::ThroughItsVeil(QColor(255, 0, 255));
  const auto magenta = [&](QColor c) { return c == veiled; };
  EXPECT_GT(CountPixels(shown, name, magenta), name.width() * name.height() / 2);

  // A team without a picture keeps the grid's picture and is named in black.
  emit schedule().clicked(schedule().model()->index(0, 0));
  ASSERT_TRUE(grid().isVisible());
  ClickTeam(kRams);
  ASSERT_EQ(window().scheduleTeam(), kRams);
  const int32_t first = 1;
  const int32_t rams_cell = schedule().CellText(first, 2) == "St.Louis" ? 2 : 4;
  EXPECT_EQ(schedule().CellForeColor(first, rams_cell), 0u);
  const QImage kept = schedule().viewport()->grab().toImage();
  testing::KeepPicture(kept, "schedule-st-louis-kept-picture");
  EXPECT_GT(CountPixels(kept, schedule().visualRect(schedule().model()->index(0, 0)), magenta), 10);
}

TEST_F(TeamViewTest, ClicksOutsideTheTeamRowsChangeNothing) {
  // With New England's schedule shown once and the standings back.
  ClickTeam(kNewEngland);
  Click(schedule(), 1, 1);
  ASSERT_TRUE(grid().isVisible());
  ASSERT_TRUE(schedule().isHidden());
  const std::vector<std::string> schedule_first_row = ScheduleRow(1);
  QWidget& w = window();
  grid().selectionModel()->clear();  // the cell marks of the click
  const QImage before = w.grab().toImage();
  const struct {
    int32_t row, column;
  } cells[] = {
      {1, 1},   // "AFC East"
      {7, 9},   // a column heading
      {13, 7},  // the empty row under the NFC Central
      {2, 6},   // between the conferences
      {15, 6},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    Click(grid(), c.row, c.column);
    EXPECT_EQ(window().scheduleTeam(), 0);
    EXPECT_TRUE(grid().isVisible());
    EXPECT_TRUE(schedule().isHidden());
    EXPECT_TRUE(window().Graph1()->isHidden());
    EXPECT_EQ(ScheduleRow(1), schedule_first_row);
    grid().selectionModel()->clear();  // the cell marks of the click
    EXPECT_EQ(w.grab().toImage(), before);
  }
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(TeamViewTest, FiltersAndWeekRebuildTheScheduleAndTheStandingsFollowBack) {
  StandingsWindow& w = window();
  w.cboSi()->setCurrentIndex(1);  // "Home"
  ClickTeam(kNewEngland);
  ASSERT_TRUE(schedule().isVisible());
  ASSERT_GT(schedule().Rows(), 10);
  for (int32_t r = 1; r <= schedule().Rows(); ++r)
    EXPECT_EQ(schedule().CellText(r, 4), "New England") << r;
  ASSERT_GT(RowOfWeek("Wk 11 of 2001"), 0);  // New Orleans at New England, "0/42"
  EXPECT_EQ(schedule().CellText(RowOfWeek("Wk 11 of 2001"), 7), "0/42");
  // "Favorite" drops the pick'em game, which the standings count.
  w.chkFavorite()->click();
  ASSERT_TRUE(schedule().isVisible());
  EXPECT_EQ(RowOfWeek("Wk 11 of 2001"), 0);
  EXPECT_GT(schedule().Rows(), 5);
  // A new week rebuilds the same team's schedule with the names of that season.
  shell.main->cToolbar2_ButtonClick(10);  // nicknames
  EXPECT_EQ(schedule().CellText(1, 4), "Patriots");
  SelectWeek("Wk 5 of 2001");
  EXPECT_TRUE(schedule().isVisible());
  EXPECT_EQ(w.scheduleTeam(), kNewEngland);
  // Back to the standings: they are those of the week and filters now chosen.
  Click(schedule(), 1, 1);
  ASSERT_TRUE(grid().isVisible());
  const StandingsTable now = ComputeStandings(shell.state.session, w.filter());
  const auto [row, column] = CellOf(kNewEngland);
  for (const DivisionBlock& division : now.Divisions)
    for (size_t rank = 0; rank < division.Rows.size(); ++rank)
      if (division.Rows[rank].Team == kNewEngland) {
        EXPECT_EQ(grid().CellText(row, column + 1), division.Rows[rank].Record);
        EXPECT_EQ(grid().CellText(row, column + 2), division.Rows[rank].AtsRecord);
      }
  EXPECT_EQ(grid().CellText(row, column), "Patriots");
}

TEST_F(TeamViewTest, PointsColumnsOpenTheGraphInTheCheckedStyle) {
  StandingsWindow& w = window();
  const QRect standings_rect = grid().geometry();
  ClickTeam(kNewEngland, 3);  // PF
  GraphLitePro& graph = *w.Graph1();
  ASSERT_TRUE(graph.isVisible());
  EXPECT_TRUE(grid().isVisible());  // under the graph
  EXPECT_TRUE(schedule().isHidden());
  EXPECT_EQ(graph.geometry(), standings_rect);
  EXPECT_EQ(w.scheduleTeam(), kNewEngland);
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"Cin", "NYJ", "Ind", "Mia", "SD ", "Ind", "Den", "Atl", "Buf",
                                      "StL", "NO ", "NYJ", "Cle", "Buf", "Mia", "(empty)", "Car"}));
  EXPECT_EQ(Values(1),
            (std::vector<std::string>{"17", "3", "44", "10", "29", "38", "20", "24", "21", "17",
                                      "34", "17", "27", "12", "20", "-", "38"}));
  EXPECT_EQ(Values(2),
            (std::vector<std::string>{"23", "10", "13", "30", "26", "17", "31", "10", "11", "24",
                                      "17", "16", "16", "9", "13", "-", "6"}));
  EXPECT_EQ(graph.Title(), "Points Scored For / Against - New England for 2001");
  EXPECT_EQ(graph.Model().SeriesLegend[0], "Points For (23.2)");
  EXPECT_EQ(graph.Model().SeriesLegend[1], "Points Against (17)");
  // New England's second colour for points for, its first for points against.
  EXPECT_EQ(graph.Model().SeriesColor[0], 0x0000FFu);
  EXPECT_EQ(graph.Model().SeriesColor[1], 0x800000u);
  EXPECT_EQ(graph.ForeColor(), 0x800000u);
  EXPECT_EQ(graph.VerticalTickInterval(), 2);
  EXPECT_EQ(graph.HorizontalTickFrequency(), 1);
  EXPECT_TRUE(graph.DisplayLegend());
  EXPECT_EQ(graph.HighScale(), 0);
  EXPECT_EQ(graph.LowScale(), 0);
  // No stored style: "&Bar" is checked and drawn.
  EXPECT_TRUE(w.mnuBar()->isChecked());
  EXPECT_EQ(graph.ChartType(), 0);
  EXPECT_EQ(graph.DrawWidth(), 1);
  EXPECT_TRUE(Drawn("Points For (23.2)"));
  EXPECT_TRUE(Drawn("Points Against (17)"));
  EXPECT_TRUE(Drawn("Points Scored For / Against - New England for 2001"));
  EXPECT_TRUE(Drawn("Cin"));
  testing::KeepPicture(w.grab().toImage(), "points-graph-new-england");
  EXPECT_TRUE(shell.host.messages.empty());

  // A click on the graph hides it; the next graph takes the style checked since.
  QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(graph.isHidden());
  w.mnuLine()->trigger();
  ClickTeam(kRams, 4);  // an NFC team's PA
  ASSERT_TRUE(graph.isVisible());
  EXPECT_EQ(w.scheduleTeam(), kRams);
  EXPECT_EQ(graph.ChartType(), 1);
  EXPECT_EQ(graph.DrawWidth(), 2);
  EXPECT_EQ(graph.Title(), "Points Scored For / Against - St.Louis for 2001");
  EXPECT_TRUE(w.mnuLine()->isChecked());
}

TEST_F(TeamViewTest, GraphOfTheSeasonsFirstWeekShowsNothing) {
  SelectWeek("Wk 1 of 2001");
  ClickTeam(kNewEngland, 3);
  EXPECT_TRUE(window().Graph1()->isHidden());
  EXPECT_TRUE(grid().isVisible());
  EXPECT_EQ(window().scheduleTeam(), kNewEngland);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(TeamViewTest, FailedBuildShowsTheErrorAndLeavesTheStandingsInFront) {
  StandingsWindow& w = window();
  // The schedule is shown; the selected week then leaves the loaded weeks.
  ClickTeam(kNewEngland);
  ASSERT_TRUE(schedule().isVisible());
  const auto [row, column] = CellOf(kNewEngland);
  shell.state.session.Formula.FormulaParams[fpCurrentWeek] = 99;
  w.refresh();
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_EQ(shell.host.titles[0], "Error Occured");
  EXPECT_EQ(shell.host.icons[0], MsgIcon::Critical);
  EXPECT_TRUE(schedule().isHidden());
  EXPECT_TRUE(grid().isVisible());
  // A click on a name or on points stops the same way, once each.
  Click(grid(), row, column);
  Click(grid(), row, column + 4);
  EXPECT_EQ(shell.host.messages.size(), 3u);
  EXPECT_TRUE(schedule().isHidden());
  EXPECT_TRUE(w.Graph1()->isHidden());
  EXPECT_TRUE(grid().isVisible());
}

// Up to 1994 the Raiders and the Rams both read "Los Angeles": each row
// opens its own team.
TEST(TeamViewLosAngeles, EachRowOpensItsOwnTeam) {
  ShellFixture shell{{1993, 1994}};
  ASSERT_TRUE(shell.Start());
  const int index = shell.main->cboWeek()->findText("Wk 17 of 1994");
  ASSERT_GE(index, 0);
  shell.main->cboWeek()->setCurrentIndex(index);
  auto* w = dynamic_cast<StandingsWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  for (int team : {kRaiders, kRams}) {
    SCOPED_TRACE(team);
    int32_t row = 0, column = 0;
    for (const DivisionBlock& division : w->table().Divisions)
      for (size_t rank = 0; rank < division.Rows.size(); ++rank)
        if (division.Rows[rank].Team == team) {
          row = division.FirstRow + int32_t(rank);
          column = division.FirstColumn;
        }
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->grdTeam()->CellText(row, column), "Los Angeles");
    w->grdTeam_CellSelected(row, column);
    EXPECT_EQ(w->scheduleTeam(), team);
    Grid& sched = *w->grdSched();
    ASSERT_TRUE(sched.isVisible());
    // Only this team's games are marked.
    for (int32_t r = 1; r <= sched.Rows(); ++r)
      EXPECT_TRUE(sched.CellBold(r, 2) || sched.CellBold(r, 4)) << r;
    if (team == kRaiders) {
      // Wk 1 of 1994: the Raiders at San Francisco, 14-44.
      const int32_t first = [&sched] {
        for (int32_t r = 1; r <= sched.Rows(); ++r)
          if (sched.CellText(r, 1) == "Wk 1 of 1994") return r;
        return 0;
      }();
      ASSERT_GT(first, 0);
      EXPECT_EQ(sched.CellText(first, 2), "Los Angeles");
      EXPECT_TRUE(sched.CellBold(first, 2));
      EXPECT_EQ(sched.CellText(first, 3), "14");
      EXPECT_EQ(sched.CellText(first, 4), "San Francisco");
      EXPECT_EQ(sched.CellText(first, 5), "44");
    }
    w->grdSched_CellSelected(1, 1);
  }
  EXPECT_TRUE(shell.host.messages.empty());
}

}  // namespace
}  // namespace tavex
