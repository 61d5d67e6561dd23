#pragma once

#include <cstdint>
#include <vector>

#include "components/ui/grid.h"
#include "predictions/prediction_grid.h"

namespace tavex {

// The predictions grid's width in pixels on a screen 768 pixels high; the
// columns are shares of it.
inline constexpr int kPredictionGridWidth = 600;
// The height its header and frame take at the least, in twips.
inline constexpr int kPredictionHeaderTwips = 300;

// Sets the grid to its width, `width_pixels`, and adds the ten columns:
// keys, headers ("P/S" over both predicted-points columns), widths as shares
// of the width, header-aligned left, "Pool" hidden.
void SetupPredictionColumns(Grid& grid, int32_t width_pixels);

// Shows the rows of a run: one grid row per row, `row_height` pixels high,
// every cell's text and text colour, and the back colour of its position
// (`theme_color1` on odd rows, white on even ones, none over the theme's
// picture). The grid's font is the largest the cells hold (Grid::FitFont),
// its header as tall as that font needs. The grid's height follows the rows:
// rows x row height x 15 + 300 twips, or what the header and the rows need
// where that is more.
void ShowPredictionRows(Grid& grid, const std::vector<PredictionRow>& rows, int row_height,
                        uint32_t theme_color1, bool theme_picture);

// Colours the rows the grid shows again, after a change of theme.
void ColourPredictionRows(Grid& grid, uint32_t theme_color1, bool theme_picture);

}  // namespace tavex
