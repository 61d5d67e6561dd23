#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "components/grid_source.h"

namespace tavex::testing {

// A grid held in plain tables, for printing and exporting without a widget.
class FakeGrid : public GridSource {
 public:
  struct Column {
    std::string key;
    std::string header;
    int32_t width = 80;
    bool visible = true;
    int32_t order = 0;  // 0: the column's own position
  };

  // Adds a column; the display order is the order of adding.
  void AddColumn(std::string key, std::string header, int32_t width = 80) {
    columns.push_back({std::move(key), std::move(header), width, true, 0});
  }
  // Adds a row of texts in the grid's font.
  void AddRow(std::vector<std::string> texts) { rows.push_back({std::move(texts), true}); }
  void SetBold(int32_t row, int32_t column) { bold_cells[{row, column}] = true; }

  int32_t Rows() const override { return static_cast<int32_t>(rows.size()); }
  int32_t Columns() const override { return static_cast<int32_t>(columns.size()); }
  bool Header() const override { return header; }
  int32_t ColumnOrder(int32_t j) const override {
    const int32_t order = columns.at(j - 1).order;
    return order ? order : j;
  }
  bool ColumnVisible(int32_t j) const override { return columns.at(j - 1).visible; }
  int32_t ColumnWidth(int32_t j) const override { return columns.at(j - 1).width; }
  std::string ColumnKey(int32_t j) const override { return columns.at(j - 1).key; }
  std::string ColumnHeader(int32_t j) const override { return columns.at(j - 1).header; }
  bool RowVisible(int32_t r) const override { return rows.at(r - 1).visible; }
  std::string CellFormattedText(int32_t r, int32_t j) const override {
    if (fail_at_row && r == fail_at_row) fail();
    const auto& texts = rows.at(r - 1).texts;
    return j <= static_cast<int32_t>(texts.size()) ? texts[j - 1] : std::string();
  }
  GridFont CellFont(int32_t r, int32_t j) const override {
    GridFont cell = font;
    cell.bold = bold_cells.count({r, j}) > 0;
    return cell;
  }
  GridFont Font() const override { return font; }
  int32_t Width() const override { return width_twips; }
  uint32_t BackColor() const override { return back_color; }
  uint32_t ForeColor() const override { return fore_color; }

  struct Row {
    std::vector<std::string> texts;
    bool visible = true;
  };

  std::vector<Column> columns;
  std::vector<Row> rows;
  std::map<std::pair<int32_t, int32_t>, bool> bold_cells;
  bool header = true;
  GridFont font{"Arial", 9};
  int32_t width_twips = 6000;
  uint32_t back_color = 0xFFFFFF;
  uint32_t fore_color = 0x000000;
  // Reading a cell of this row (when not 0) calls fail, which throws.
  int32_t fail_at_row = 0;
  std::function<void()> fail;
};

}  // namespace tavex::testing
