#pragma once

#include <array>
#include <cstdint>

#include "components/ui/grid.h"
#include "standings/standings_table.h"

namespace tavex {

// One column of the standings grid: its key, heading and share of the grid's width.
struct StandingsColumn {
  const char* key;
  const char* header;
  double share;
};

// The eleven columns: the AFC block, an empty column, the NFC block.
extern const std::array<StandingsColumn, 11> kStandingsColumns;

inline constexpr int32_t kStandingsRows = 19;
// The rows of the division and column headings.
inline constexpr std::array<int32_t, 3> kHeadingRows = {1, 7, 14};
inline constexpr uint32_t kHeadingBackColor = 0xC0C0C0;
inline constexpr uint32_t kAfcHeadingColor = 0x0000FF;  // red
inline constexpr uint32_t kNfcHeadingColor = 0xFF0000;  // blue
// Pictures of the main window's image list: the conference emblems.
inline constexpr int32_t kAfcIcon = 32;
inline constexpr int32_t kNfcIcon = 33;

// The border of the filter strip, in twips, for a screen of that width in twips.
int32_t StandingsBorder(int32_t screenWidthTwips);

// Lays the standings grid out for its present size, once: the eleven columns
// (widths as shares of the grid's width), 19 rows filling the grid's height,
// and the heading cells of rows 1, 7 and 14 in a bold copy of the grid's
// font. Does nothing when the grid already has 11 or more columns.
void SetupStandingsGrid(Grid& grid, GridImageList images);

// Writes the team rows of a table into the grid set up above. Rows alternate
// white and `oddRowColor`, starting white; over the theme's picture they
// take no colour.
void WriteStandingsRows(Grid& grid, const StandingsTable& table, uint32_t oddRowColor,
                        bool themePicture);

// Fits the grid's texts into their cells: from `font` (the grid's font as the
// layout scaled it) down in half points, the largest size at which every
// cell's text, picture included, fits its column and row; the grid takes it,
// and the heading cells a bold copy of it.
void FitStandingsFont(Grid& grid, GridFont font);

// Empties every team row; the headings stay.
void ClearStandingsRows(Grid& grid);

}  // namespace tavex
