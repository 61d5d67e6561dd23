#include "statistics/ui/stats_grid.h"

#include <algorithm>
#include <string>

#include "components/twips.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
// Room for the heading row, in twips, at the least.
constexpr double kHeadingRoom = 400;

bool SameColumns(const Grid& grid, const std::vector<StatsColumn>& columns) {
  if (grid.Columns() != static_cast<int32_t>(columns.size())) return false;
  for (int32_t c = 1; c <= grid.Columns(); ++c)
    if (grid.ColumnKey(c) != columns[c - 1].key || grid.ColumnHeader(c) != columns[c - 1].header)
      return false;
  return true;
}

}  // namespace

uint32_t ShadeColor(RowShade shade, const StatsGridLook& look) {
  if (look.themePicture) return kGridDefaultColor;
  switch (shade) {
    case RowShade::White:
      return kWhite;
    case RowShade::Theme:
      return look.themeColor1;
    default:
      return kGridDefaultColor;
  }
}

void FillStatsGrid(Grid& grid, const StatsTable& table, int32_t rowHeight,
                   const StatsGridLook& look) {
  // 1. The columns, unless the grid has them already.
  if (SameColumns(grid, table.columns)) {
    grid.Clear();
  } else {
    grid.ClearColumns();
    const double width = grid.width();
    for (const StatsColumn& column : table.columns)
      grid.AddColumn(column.key, column.header, rt::CLng(width * column.share), GridAlign::Left);
  }
  // 2. The rows, each cell in its row's colour.
  grid.SetRows(static_cast<int32_t>(table.rows.size()));
  for (int32_t r = 1; r <= grid.Rows(); ++r) {
    const StatsRow& row = table.rows[r - 1];
    grid.setRowHeight(r - 1, rowHeight);
    const uint32_t back = ShadeColor(row.shade, look);
    const int32_t cells = std::min<int32_t>(static_cast<int32_t>(row.cells.size()), grid.Columns());
    for (int32_t c = 1; c <= cells; ++c) {
      const StatsCell& cell = row.cells[c - 1];
      grid.SetCellText(r, c, ShownCellText(cell.text, look.decimalSeparator));
      grid.SetCellIcon(r, c, -1);
      grid.SetCellBackColor(r, c, back);
      if (cell.red) grid.SetCellForeColor(r, c, kRed);
    }
  }
}

int32_t StatsGridHeightFor(StatsGridHeight rule, int32_t rows, int32_t rowHeight,
                           int32_t headingRoom, int32_t screenHeight, int32_t windowHeight,
                           int32_t rowsRoom) {
  // Heights in twips, as the window lays its controls out; rows counted in
  // the unrounded row height come short of rows of whole pixels, so a view
  // that shows all its rows takes at least the room they need.
  const double unrounded_row = UnroundedGridRowHeight(screenHeight);
  const double heading = std::max(kHeadingRoom, double(headingRoom) * kTwipsPerPixel);
  const double all_rows = double(rowsRoom) * kTwipsPerPixel;
  double twips = 0;
  switch (rule) {
    case StatsGridHeight::League:
      twips = std::max(double(rows) * rowHeight * kTwipsPerPixel + heading, all_rows);
      twips = std::min(twips, double(windowHeight) * kTwipsPerPixel - 1000);
      break;
    case StatsGridHeight::Ranking:
      twips = std::max(double(rows) * rowHeight * kTwipsPerPixel + heading, all_rows);
      break;
    case StatsGridHeight::BoxScores: {
      twips = 0.6 * screenHeight * kTwipsPerPixel;
      const double fitted = std::max(rows * unrounded_row * kTwipsPerPixel + heading, all_rows);
      if (rows >= 1 && fitted < twips) twips = fitted;
      break;
    }
    case StatsGridHeight::TeamView:
      twips = std::max(rows * unrounded_row * kTwipsPerPixel + heading, all_rows);
      break;
  }
  return rt::CLng(twips / kTwipsPerPixel);
}

}  // namespace tavex
