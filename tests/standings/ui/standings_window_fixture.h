#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/open_document.h"
#include "shell/ui/shell_fixture.h"
#include "standings/ui/standings_window.h"
#include "support/ui/documents_opened.h"

namespace tavex::testing {

// The program started on the given seasons with Wk 17 of 2001 selected and
// the Standings window in front; every document it opens is recorded.
class StandingsWindowFixture : public ::testing::Test, public DocumentsOpened {
 protected:
  explicit StandingsWindowFixture(std::initializer_list<int> years) : shell(years) {}

  void SetUp() override { Start(); }

  void Start() {
    ASSERT_TRUE(shell.Start());
    SelectWeek("Wk 17 of 2001");
  }
  void SelectWeek(const QString& week) {
    ASSERT_TRUE(shell.SelectWeek(week)) << week.toStdString();
  }
  StandingsWindow& window() {
    auto* standings = dynamic_cast<StandingsWindow*>(shell.main->activeChild());
    EXPECT_NE(standings, nullptr);
    return *standings;
  }
  // The standings grid and the team schedule laid over it.
  Grid& grid() { return *window().grdTeam(); }
  Grid& schedule() { return *window().grdSched(); }

  // The standings cell of a team's row: its name column plus `offset`.
  std::pair<int32_t, int32_t> CellOf(int team, int32_t offset = 0) {
    for (const DivisionBlock& division : window().table().Divisions)
      for (size_t rank = 0; rank < division.Rows.size(); ++rank)
        if (division.Rows[rank].Team == team)
          return {division.FirstRow + int32_t(rank), division.FirstColumn + offset};
    ADD_FAILURE() << "team " << team << " not in the standings";
    return {0, 0};
  }
  // A user's click on a cell of a grid.
  static void Click(Grid& grid, int32_t row, int32_t column) {
    const QModelIndex at = grid.model()->index(row - 1, column - 1);
    grid.scrollTo(at);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
  }
  // A click on a team's name, or on the cell `offset` columns right of it.
  void ClickTeam(int team, int32_t offset = 0) {
    const auto [row, column] = CellOf(team, offset);
    Click(grid(), row, column);
  }

  ShellFixture shell;
};

}  // namespace tavex::testing
