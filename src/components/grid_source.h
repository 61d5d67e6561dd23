// components/: pieces many windows share: the grid's model, printing and
// HTML output, the common dialogs, graphs, the progress bar, RTF documents,
// downloads and the version file; in ui/, their Qt widgets and the helpers
// every window uses alike. May include platform/ and season/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavex {

// A font as a grid keeps it: name, point size and style.
struct GridFont {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  friend bool operator==(const GridFont&, const GridFont&) = default;
};

// What printing and the HTML export read of a grid on screen. Rows and
// columns count from 1; the header row, where the grid has one, is row 0.
// Texts are UTF-8, as shown on screen. The grid widget implements it; tests
// use a fake.
class GridSource {
 public:
  virtual ~GridSource() = default;

  // Number of data rows and of columns (hidden ones included).
  virtual int32_t Rows() const = 0;
  virtual int32_t Columns() const = 0;
  // Whether the grid shows a header row.
  virtual bool Header() const = 0;
  // Display position (1..Columns) of a column.
  virtual int32_t ColumnOrder(int32_t column) const = 0;
  virtual bool ColumnVisible(int32_t column) const = 0;
  // Width of a column in screen pixels.
  virtual int32_t ColumnWidth(int32_t column) const = 0;
  // Key and header text of a column; keys are unique within a grid.
  virtual std::string ColumnKey(int32_t column) const = 0;
  virtual std::string ColumnHeader(int32_t column) const = 0;
  virtual bool RowVisible(int32_t row) const = 0;
  // A cell's text as shown, and its font.
  virtual std::string CellFormattedText(int32_t row, int32_t column) const = 0;
  virtual GridFont CellFont(int32_t row, int32_t column) const = 0;
  // The grid's own font, its width in twips and its colours (colour values:
  // red in the low byte, system colours from &H80000000 up).
  virtual GridFont Font() const = 0;
  virtual int32_t Width() const = 0;
  virtual uint32_t BackColor() const = 0;
  virtual uint32_t ForeColor() const = 0;
};

// The visible columns in display order. For each display position i the
// column is the first j below Columns whose ColumnOrder is i, else the last
// column; hidden columns are left out.
std::vector<int32_t> VisibleColumnsInDisplayOrder(const GridSource& grid);

}  // namespace tavex
