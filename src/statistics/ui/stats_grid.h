#pragma once

#include <cstdint>

#include "components/ui/grid.h"
#include "statistics/stats_table.h"

namespace tavex {

// How the rows of the Statistics grid are coloured: White rows white, Theme
// rows in the theme's first colour, and no row coloured while the theme's
// picture lies under the grid.
struct StatsGridLook {
  uint32_t themeColor1 = 0;
  bool themePicture = false;
};

// The colour value a row's shade takes; kGridDefaultColor for none.
uint32_t ShadeColor(RowShade shade, const StatsGridLook& look);

// The height of a grid row in pixels on a screen `screenHeight` pixels high:
// the screen's height in twips / 450, rounded.
int32_t StatsRowHeight(int32_t screenHeight);

// Writes a table into the grid: its columns, then its rows. The columns stay
// when the grid already has the same keys and headings (only the rows are
// cleared); otherwise the grid is cleared with its columns and they are
// added, each as wide as its share of the grid's width in pixels, rounded,
// left-aligned. Every row is `rowHeight` pixels high; its cells are written
// without icon, coloured by the row's shade, red cells in red.
void FillStatsGrid(Grid& grid, const StatsTable& table, int32_t rowHeight,
                   const StatsGridLook& look);

// How tall each view makes the grid.
enum class StatsGridHeight {
  League,     // its rows and a heading's room, never past the window's height - 1000 twips
  Ranking,    // its rows and a heading's room
  BoxScores,  // as the ranking, but at most 0.6 of the screen's height
  TeamView,   // as the ranking
};

// The grid's height in pixels for `rows` rows of `rowHeight` pixels, on a
// screen `screenHeight` pixels high, in a window `windowHeight` pixels high.
int32_t StatsGridHeightFor(StatsGridHeight rule, int32_t rows, int32_t rowHeight,
                           int32_t screenHeight, int32_t windowHeight);

}  // namespace tavex
