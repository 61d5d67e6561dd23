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
  char decimalSeparator = '.';  // the user's, in which numbers show
};

// The colour value a row's shade takes; kGridDefaultColor for none.
uint32_t ShadeColor(RowShade shade, const StatsGridLook& look);

// Writes a table into the grid: its columns, then its rows. The columns stay
// when the grid already has the same keys and headings (only the rows are
// cleared); otherwise the grid is cleared with its columns and they are
// added, each as wide as its share of the grid's width in pixels, rounded,
// left-aligned. Every row is `rowHeight` pixels high; its cells are written
// without icon, coloured by the row's shade, red cells in red, numbers in
// the look's decimal separator.
void FillStatsGrid(Grid& grid, const StatsTable& table, int32_t rowHeight,
                   const StatsGridLook& look);

// How tall each view makes the grid: its rows and room for the headings,
// 400 twips or, when they take more, `headingRoom` pixels (the heading row
// and the grid's frame), so that rows that fit never need a scroll bar.
enum class StatsGridHeight {
  League,     // never past the window's height - 1000 twips
  Ranking,    // the rows and the headings
  BoxScores,  // at most 0.6 of the screen's height; that height without rows
  TeamView,   // the rows, counted in unrounded row heights, and the headings
};

// The grid's height in pixels for `rows` rows of `rowHeight` pixels, on a
// screen `screenHeight` pixels high, in a window `windowHeight` pixels high;
// where the view shows all its rows, at least `rowsRoom` pixels (what the
// header, the frame and the rows take: Grid::HeightForRows).
int32_t StatsGridHeightFor(StatsGridHeight rule, int32_t rows, int32_t rowHeight,
                           int32_t headingRoom, int32_t screenHeight, int32_t windowHeight,
                           int32_t rowsRoom);

}  // namespace tavex
