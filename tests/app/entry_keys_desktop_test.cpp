// Keys typed ahead in the entry windows on a desktop with a window manager
// (openbox): real keys and clicks through xdotool, queued while the program
// is busy. Its own CTest entry runs it under
// scripts/with_openbox.sh.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStandardPaths>

#include "entry/game_entry.h"
#include "entry/ui/enter_lines_window.h"
#include "entry/ui/input_stats_window.h"
#include "entry/ui/lines_grid.h"
#include "season/season_file.h"
#include "shell/ui/display_support.h"

namespace tavex {
namespace {

using testing::ClickAt;
using testing::Xdo;

class EntryKeysOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(testing::StartOnTheDisplay(shell, host));
  }
  void TearDown() override {
    shell.main.reset();
    host.UnloadSplash();
  }
  GameRecord Record(int n) {
    GameRecord record;
    EXPECT_TRUE(ReadGameRecord(SeasonFilePath(shell.folder.path(), 2001), n, record));
    return record;
  }

  testing::ShellFixture shell{{2000, 2001}};
  testing::RealBoxesHost host;
};

// A line, Enter, and straight away a click on another game's Line cell, and
// a line typed there with Enter: the second line is that game's line, not
// its O / U, and nothing else changes.
TEST_F(EntryKeysOnTheDesktop, AClickAndKeysWhileEnterSavesGoToTheCellClicked) {
  ASSERT_TRUE(shell.SelectWeek("Wk 17 of 2001"));
  auto* lines = dynamic_cast<EnterLinesWindow*>(shell.main->SwitchTo("lines"));
  ASSERT_NE(lines, nullptr);
  ASSERT_TRUE(testing::WaitFor("Enter Lines activated", [&] { return lines->activated(); }));
  Grid& grid = *lines->Grid1();
  ASSERT_GE(grid.Rows(), 7);
  const int first = lines->week().first_record;
  auto centre = [&](int32_t row, int32_t column) {
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, column - 1));
    return grid.viewport()->mapToGlobal(cell.center());
  };
  const GameRecord row3 = Record(first + 2);
  const GameRecord row7 = Record(first + 6);

  ClickAt(centre(3, kLineColumn));
  ASSERT_TRUE(testing::WaitFor("the cursor on row 3's line", [&] {
    return grid.hasFocus() && grid.currentIndex() == grid.model()->index(2, kLineColumn - 1);
  }));
  Xdo({"type", "12"});
  ASSERT_TRUE(
      testing::WaitFor("the editor with 12", [&] { return lines->txtEdit()->text() == "12"; }));

  // Enter and the click are sent while the program is busy (xdotool runs
  // blocking), as on a busy machine: both wait in its queue and come in one
  // batch, the click before anything Enter leaves for later. The line is
  // typed once the first one is stored.
  const QPoint other = centre(7, kLineColumn);
  Xdo({"key", "Return", "mousemove", QString::number(other.x()), QString::number(other.y()),
       "click", "1"});
  ASSERT_TRUE(testing::WaitFor("the first line stored", [&] {
    return !lines->txtEdit()->isVisible() && grid.CellText(3, kLineColumn) == "12";
  }));
  Xdo({"key", "4", "5", "Return"});
  ASSERT_TRUE(testing::WaitFor("the second line stored", [&] {
    return !lines->txtEdit()->isVisible() &&
           (grid.CellText(7, kLineColumn) == "45" || grid.CellText(7, kTotalColumn) == "45");
  }));
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(6, kTotalColumn - 1));

  const GameRecord saved3 = Record(first + 2);
  const GameRecord saved7 = Record(first + 6);
  EXPECT_EQ(saved3.Spread, 120000);
  EXPECT_EQ(saved3.Total, row3.Total);
  EXPECT_EQ(saved7.Spread, 450000);
  EXPECT_EQ(saved7.Total, row7.Total);
  EXPECT_EQ(grid.CellText(3, kTotalColumn), LineText(row3.Total));
  EXPECT_TRUE(host.messages.empty());
}

// Enter in an Input Stats box and straight away a click on another box: the
// box clicked keeps the focus, and the number typed next is its number.
TEST_F(EntryKeysOnTheDesktop, AClickRightAfterEnterInInputStatsKeepsTheBoxClicked) {
  ASSERT_TRUE(shell.SelectWeek("Wk 2 of 2001"));
  auto* input = dynamic_cast<InputStatsWindow*>(shell.main->SwitchTo("FORM2"));
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(testing::WaitFor("Input Stats activated", [&] { return input->activated(); }));
  const int record = input->game()->record;
  const GameRecord stored = Record(record);
  QLineEdit* score = input->txtData(3);
  QLineEdit* rush = input->txtData(6);
  auto centre = [](QWidget* box) { return box->mapToGlobal(box->rect().center()); };
  ClickAt(centre(score));
  ASSERT_TRUE(testing::WaitFor("the score box's focus", [&] { return score->hasFocus(); }));
  Xdo({"key", "ctrl+a", "2", "4"});
  ASSERT_TRUE(testing::WaitFor("the typed score", [&] { return score->text() == "24"; }));
  const QPoint other = centre(rush);
  Xdo({"key", "Return", "mousemove", QString::number(other.x()), QString::number(other.y()),
       "click", "1"});
  ASSERT_TRUE(testing::WaitFor("the score stored", [&] { return Record(record).AwayScore == 24; }));
  // The click's focus, whenever it comes; the number typed next shows it kept.
  EXPECT_TRUE(testing::WaitFor("the focus in the box clicked", [&] { return rush->hasFocus(); }));
  Xdo({"key", "ctrl+a", "1", "3", "1", "Tab"});
  ASSERT_TRUE(testing::WaitFor("131 stored", [&] {
    const GameRecord now = Record(record);
    return now.AwayRushYards == 131 || now.AwayPassYards == 131;
  }));
  const GameRecord saved = Record(record);
  EXPECT_EQ(saved.AwayRushYards, 131);
  EXPECT_EQ(saved.AwayPassYards, stored.AwayPassYards);
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace tavex
