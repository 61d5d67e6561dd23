#pragma once

#include <QPixmap>
#include <filesystem>

#include "components/ui/grid.h"
#include "standings/team_schedule.h"

namespace tavex {

// Adds the ten schedule columns to an empty grid, each as wide as its share
// of `width` pixels (rounded halves to even); the hidden column 6 keeps the
// grid's default width. Visible headings are centred. A grid that already has
// columns keeps them and their widths.
void SetupScheduleColumns(Grid& grid, double width);

// Writes a team's schedule into the grid set up above, one row a game, each
// `rowHeight` pixels high: every cell in `font` (the Line cell only over the
// theme's picture, else in the grid's own font), names, week and surface
// left-aligned, the rest centred; the team's name cells bold in the highlight
// colour; results and surfaces in their colours. The rows there before are
// removed. Where a text would not fit its cell, both fonts are made smaller
// by half a point at a time (down to 6 points) until every text fits.
void WriteScheduleRows(Grid& grid, const TeamSchedule& schedule, const GridFont& font,
                       bool themePicture, int32_t rowHeight);

// Lays a picture file under a grid's cells (tiled). A file that is no picture
// leaves the grid as it was; returns whether the picture was laid.
bool SetGridPicture(Grid& grid, const std::filesystem::path& file);

}  // namespace tavex
