#pragma once

#include <cstdint>
#include <vector>

#include "components/ui/grid.h"
#include "standings/power_table.h"

namespace tavex {

// Clears the grid of rows and columns and adds the seven power columns, each
// as wide as its share of `width` pixels, headings left-aligned.
void SetupPowerColumns(Grid& grid, double width);

// Writes the rows in their order, each `rowHeight` pixels high: the team's
// name and its six ratings with one decimal in `decimal_separator`. Rows alternate white and
// `oddRowColor`, starting white; over the theme's picture they take no colour.
// The rows there before are removed.
void WritePowerRows(Grid& grid, const std::vector<PowerRow>& rows, int32_t rowHeight,
                    uint32_t oddRowColor, bool themePicture, char decimal_separator);

}  // namespace tavex
