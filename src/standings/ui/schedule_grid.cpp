/*
 * Lays out the schedule grid and fills it from a finished TeamSchedule. The columns must be set up
 * before the rows are written, since the cells are addressed by column number. The rows are
 * written whole in a trial font, measured, and written again in a smaller one while a text does
 * not fit.
 */
#include "standings/ui/schedule_grid.h"

#include <QHeaderView>
#include <algorithm>
#include <string>

#include "platform/numbers.h"

namespace tavex {

namespace {

constexpr int32_t kHiddenColumn = 6;
constexpr int32_t kLineColumn = 7;

void WriteCell(Grid& grid, int32_t row, int32_t column, const std::string& text,
               const GridFont* font, uint32_t color = kGridDefaultColor) {
  grid.SetCellText(row, column, text);
  // Columns count from 1 and the array from 0: column 7 reads entry 6, the centred Line.
  const ScheduleColumn& layout = kScheduleColumns[column - 1];
  if (column != kHiddenColumn)
    grid.SetCellAlign(row, column, layout.centred ? GridAlign::Center : GridAlign::Left);
  if (font) grid.SetCellFont(row, column, *font);
  if (color != kGridDefaultColor) grid.SetCellForeColor(row, column, color);
}

void WriteRows(Grid& grid, const TeamSchedule& schedule, const GridFont& font, bool themePicture,
               int32_t rowHeight) {
  grid.Clear();
  GridFont bold = font;
  bold.bold = true;
  // Null leaves the Line cell without a font of its own, so it follows the grid's font.
  const GridFont* line_font = themePicture ? &font : nullptr;
  for (const ScheduleRow& game : schedule.Rows) {
    const int32_t r = grid.AddRow();
    grid.setRowHeight(r - 1, rowHeight);
    WriteCell(grid, r, 1, game.WeekText, &font);
    if (game.AwayHighlighted)
      WriteCell(grid, r, 2, game.AwayName, &bold, schedule.HighlightColor);
    else
      WriteCell(grid, r, 2, game.AwayName, &font);
    if (game.AwayScore) WriteCell(grid, r, 3, std::to_string(*game.AwayScore), &font);
    if (game.HomeHighlighted)
      WriteCell(grid, r, 4, game.HomeName, &bold, schedule.HighlightColor);
    else
      WriteCell(grid, r, 4, game.HomeName, &font);
    if (game.HomeScore) WriteCell(grid, r, 5, std::to_string(*game.HomeScore), &font);
    WriteCell(grid, r, kLineColumn, game.Line, line_font);
    if (!game.RowNumber) continue;  // not played yet: no results
    WriteCell(grid, r, kHiddenColumn, std::to_string(*game.RowNumber), &font);
    WriteCell(grid, r, 8, game.Ats, &font, game.AtsColor);
    WriteCell(grid, r, 9, game.Straight, &font, game.StraightColor);
    WriteCell(grid, r, 10, game.Surface, &font, game.SurfaceColor);
  }
}

}  // namespace

void SetupScheduleColumns(Grid& grid, double width) {
  if (grid.Columns() > 0) return;
  for (const ScheduleColumn& column : kScheduleColumns) {
    if (!column.visible) {
      // The hidden column's width of -1 is no share and must not be multiplied.
      grid.AddColumn(column.key, column.heading, grid.horizontalHeader()->defaultSectionSize(),
                     GridAlign::Left);
      // Columns() is now the number of the column just added.
      grid.SetColumnVisible(grid.Columns(), false);
      continue;
    }
    grid.AddColumn(column.key, column.heading, rt::CLng(column.width * width), GridAlign::Center);
  }
}

void WriteScheduleRows(Grid& grid, const TeamSchedule& schedule, const GridFont& font,
                       bool themePicture, int32_t rowHeight) {
  constexpr double kSmallest = 6;
  GridFont fitted = font;
  while (true) {
    GridFont own = grid.Font();
    // The grid's own font is only lowered: at 8 points it stays while the trial size falls from 10
    // to 8, then follows it to 7.5. Without this a Line cell in the grid's font would never
    // shrink.
    if (own.size > fitted.size) {
      own.size = fitted.size;
      grid.SetFont(own);
    }
    WriteRows(grid, schedule, fitted, themePicture, rowHeight);
    // At 6 points the loop ends even if a text is still too wide.
    if (fitted.size <= kSmallest || grid.TextsFit()) return;
    // The floor makes the last try exactly 6 points: 6.3 would give 5.8 and becomes 6.
    fitted.size = std::max(kSmallest, fitted.size - 0.5);
  }
}

bool SetGridPicture(Grid& grid, const std::filesystem::path& file) {
  const QPixmap picture(QString::fromStdString(file.string()));
  // QPixmap reports a file it cannot load as a null picture, not by an exception.
  if (picture.isNull()) return false;
  grid.SetPicture(picture);
  return true;
}

}  // namespace tavex
