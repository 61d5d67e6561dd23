/*
 * Lays out the power ratings grid and fills it in the order given; the columns must exist first,
 * because the colouring loop runs over them.
 */
#include "standings/ui/power_grid.h"

#include "platform/numbers.h"

namespace tavex {

void SetupPowerColumns(Grid& grid, double width) {
  grid.ClearColumns();
  for (const PowerColumn& column : kPowerColumns)
    grid.AddColumn(column.key, column.heading, rt::CLng(width * column.width), GridAlign::Left);
}

void WritePowerRows(Grid& grid, const std::vector<PowerRow>& rows, int32_t rowHeight,
                    uint32_t oddRowColor, bool themePicture, char decimal_separator) {
  grid.Clear();
  for (const PowerRow& team : rows) {
    const int32_t r = grid.AddRow();
    // AddRow gives a number counted from 1, while setRowHeight counts from 0.
    grid.setRowHeight(r - 1, rowHeight);
    const uint32_t back = themePicture ? kGridDefaultColor : (r % 2 == 1 ? 0xFFFFFFu : oddRowColor);
    grid.SetCellText(r, 1, team.Name);
    // Ratings[0] goes to column 2 and Ratings[5] to column 7.
    for (int32_t k = 0; k < 6; ++k)
      grid.SetCellText(r, k + 2, PowerRatingText(team.Ratings[k], decimal_separator));
    for (int32_t c = 1; c <= grid.Columns(); ++c)
      grid.SetCellBackColor(r, c, back);
  }
}

}  // namespace tavex
