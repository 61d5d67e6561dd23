/*
 * Sizes four columns as shares of the grid's width, then fills them a row at a time; the columns
 * must be set up first, since cells are written by column number.
 */
#include "entry/ui/lines_grid.h"

#include <array>

#include "platform/numbers.h"

namespace tavex {

namespace {

struct LinesColumn {
  const char* heading;
  double share;
};
// The shares add up to 0.98, so a 500 pixel grid gets 175, 70, 70 and 175, leaving 10 free.
constexpr std::array<LinesColumn, 4> kColumns = {
    {{"Home Team", 0.35}, {"Line", 0.14}, {"O / U", 0.14}, {"Away Team", 0.35}}};

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

void SetupLinesGrid(Grid& grid) {
  const double width = grid.width();
  for (const LinesColumn& column : kColumns)
    grid.AddColumn(column.heading, column.heading,
                   static_cast<int32_t>(rt::RoundHalfEven(width * column.share)));
}

void WriteLinesRows(Grid& grid, const std::vector<LinesRow>& rows, int32_t row_height,
                    uint32_t odd_row_color, bool theme_picture) {
  grid.SetRows(static_cast<int32_t>(rows.size()));
  // Cells count from 1, but `rows` and setRowHeight count from 0.
  for (int32_t r = 1; r <= grid.Rows(); ++r) {
    const LinesRow& row = rows[r - 1];
    const std::array<const std::string*, 4> texts = {&row.home, &row.line, &row.total, &row.away};
    // A theme picture overrides the striping.
    const uint32_t back = theme_picture ? kGridDefaultColor : r % 2 == 1 ? odd_row_color : kWhite;
    for (int32_t c = 1; c <= 4; ++c) {
      grid.SetCellText(r, c, *texts[c - 1]);
      grid.SetCellBackColor(r, c, back);
    }
    grid.setRowHeight(r - 1, row_height);
  }
}

}  // namespace tavex
