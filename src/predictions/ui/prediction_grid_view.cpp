/*
 * Builds the prediction grid's columns, then fills, colours and sizes it for a set of rows.
 * SetupPredictionColumns has to run before ShowPredictionRows, which writes to those columns by
 * number. ColourPredictionRows can also run alone to repaint the backgrounds without touching
 * texts.
 */
#include "predictions/ui/prediction_grid_view.h"

#include <QHeaderView>
#include <algorithm>

#include "components/twips.h"
#include "platform/numbers.h"

namespace tavex {

void SetupPredictionColumns(Grid& grid, int32_t width_pixels) {
  // The resize comes first because the column widths are shares of the new width: a share of 0.1
  // in a 600 pixel grid gives 60.
  grid.resize(width_pixels, grid.height());
  // Widths: the grid's width in pixels times the column's share, rounded.
  const double width = double(grid.Width()) / kTwipsPerPixel;
  for (const PredictionColumnInfo& column : kPredictionColumnInfo) {
    // A column without a share gets a fixed 64 pixels.
    const int32_t column_width = column.WidthFactor > 0 ? rt::CLng(width * column.WidthFactor) : 64;
    const int32_t index = grid.AddColumn(column.Key, column.Header, column_width, GridAlign::Left);
    grid.SetColumnVisible(index, column.Visible);
  }
}

void ColourPredictionRows(Grid& grid, uint32_t theme_color1, bool theme_picture) {
  for (int32_t row = 1; row <= grid.Rows(); ++row) {
    // Rows without a colour of their own get the default, which also clears a colour left from an
    // earlier theme.
    const uint32_t back =
        RowBackColor(row, theme_color1, theme_picture).value_or(kGridDefaultColor);
    for (int32_t column = 1; column <= kPredictionColumns; ++column)
      grid.SetCellBackColor(row, column, back);
  }
}

void ShowPredictionRows(Grid& grid, const std::vector<PredictionRow>& rows, int row_height,
                        uint32_t theme_color1, bool theme_picture) {
  grid.SetRows(static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i) + 1;
    // Qt counts rows from 0, the grid's own cell methods from 1.
    grid.setRowHeight(row - 1, row_height);
    for (int32_t column = 1; column <= kPredictionColumns; ++column) {
      const PredictionCell& cell = rows[i][column - 1];
      grid.SetCellText(row, column, cell.Text);
      grid.SetCellForeColor(row, column, cell.ForeColor.value_or(kGridDefaultColor));
    }
  }
  ColourPredictionRows(grid, theme_color1, theme_picture);
  // The font as large as the rows and columns hold; the header as tall as
  // that font needs, and never shorter than its design height.
  grid.FitFont(grid.RowFontSize());
  QHeaderView* header = grid.horizontalHeader();
  // The header is measured after FitFont, since its size hint follows the font.
  header->setFixedHeight(std::max(kPredictionHeaderTwips / kTwipsPerPixel - 2 * grid.frameWidth(),
                                  header->sizeHint().height()));
  const int height_twips = GridHeightTwips(static_cast<int>(rows.size()), row_height);
  // The taller of the two heights wins, so the rows are not cut off when they need more than the
  // computed height.
  grid.resize(grid.width(), std::max(height_twips / kTwipsPerPixel, grid.HeightForRows()));
}

}  // namespace tavex
