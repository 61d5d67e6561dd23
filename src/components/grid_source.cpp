/*
 * Searches all columns afresh for each display position, so a position that no column holds yields
 * the last column, which can then appear twice.
 */
#include "components/grid_source.h"

namespace tavex {

std::vector<int32_t> VisibleColumnsInDisplayOrder(const GridSource& grid) {
  std::vector<int32_t> columns;
  const int32_t count = grid.Columns();
  for (int32_t position = 1; position <= count; ++position) {
    int32_t column = 1;
    while (column < count && grid.ColumnOrder(column) != position)
      ++column;
    if (grid.ColumnVisible(column)) columns.push_back(column);
  }
  return columns;
}

}  // namespace tavex
