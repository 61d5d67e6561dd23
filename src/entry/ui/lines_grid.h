#pragma once

#include <cstdint>
#include <vector>

#include "components/ui/grid.h"
#include "entry/game_entry.h"

namespace tavex {

// The columns of the lines grid, from 1: the home team, its line, the
// over/under and the away team. Only the line and the over/under are edited.
inline constexpr int32_t kHomeTeamColumn = 1;
inline constexpr int32_t kLineColumn = 2;
inline constexpr int32_t kTotalColumn = 3;
inline constexpr int32_t kAwayTeamColumn = 4;

// Adds the four columns ("Home Team", "Line", "O / U", "Away Team"), widths
// as shares of the grid's present width in pixels.
void SetupLinesGrid(Grid& grid);

// Writes a week's rows, each `row_height` pixels high: odd rows in
// `odd_row_color`, even rows white; over the theme's picture no colour.
void WriteLinesRows(Grid& grid, const std::vector<LinesRow>& rows, int32_t row_height,
                    uint32_t odd_row_color, bool theme_picture);

}  // namespace tavex
