#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/grid_source.h"
#include "components/ui/grid_cell_delegate.h"
#include "components/ui/veiled_picture.h"

namespace tavex {

class GridModel;

// Horizontal alignment of a column or a cell.
enum class GridAlign { Left, Center, Right };

// How Sort compares a column: as text without regard to case, or as numbers
// (the leading number of the text, as Val reads it with the key's decimal
// separator; an empty cell is 0).
enum class GridSortType { Text, Numeric };

// One key of a sort.
struct GridSortKey {
  int32_t column = 1;
  bool descending = false;
  GridSortType type = GridSortType::Text;
  char decimal_separator = '.';
};

// A cell colour that means: the grid's own colour.
inline constexpr uint32_t kGridDefaultColor = 0xFFFFFFFF;

// The pictures a grid draws in its cells, by number; an empty icon for a
// number it does not have.
using GridImageList = std::function<QIcon(int32_t index)>;

// A font for the screen or the printer from a grid font, and back.
QFont ToQFont(const GridFont& font);
GridFont FromQFont(const QFont& font);

// The grid every window shows its tables in: a read-only table of text cells
// over Qt's table view.
//
// Rows and columns count from 1. Row 0 is the header row: the column headers,
// shown when Header() is true. Columns are added with a key (unique within the
// grid) and found again by it with ColumnIndex. A column has a width in
// pixels, an alignment, a display position (ColumnOrder) and can be hidden;
// rows can be hidden too. A cell has its text, and may have its own text and
// background colours, font, bold and alignment; what it leaves unset comes
// from the grid (colours, font) or its column (alignment).
//
// Filling a large grid: SetRedraw(false), set the cells, SetRedraw(true),
// which repaints once. Sort reorders whole rows (texts, formats and row
// visibility move with them). Colours are colour values (red in the low byte,
// system colours from &H80000000 up).
//
// A click on a cell comes as the view's clicked(QModelIndex) signal, whose
// row() and column() count from 0: grid row = row() + 1.
class Grid : public QTableView, public GridSource, public PictureUnderText {
  Q_OBJECT

 public:
  explicit Grid(QWidget* parent = nullptr);
  ~Grid() override;

  // Rows. New rows are empty and visible; fewer rows drops the last ones.
  int32_t Rows() const override;
  void SetRows(int32_t rows);
  // Adds an empty row at the end; returns its number.
  int32_t AddRow();
  // Removes every row; the columns stay.
  void Clear();

  // Columns. AddColumn returns the new column's number; it is shown last.
  int32_t Columns() const override;
  int32_t AddColumn(const std::string& key, const std::string& header, int32_t width = 64,
                    GridAlign align = GridAlign::Left);
  // Removes every row and column.
  void ClearColumns();
  // The column with a key; 0 when there is none.
  int32_t ColumnIndex(const std::string& key) const;
  std::string ColumnKey(int32_t column) const override;
  std::string ColumnHeader(int32_t column) const override;
  void SetColumnHeader(int32_t column, const std::string& text);
  int32_t ColumnWidth(int32_t column) const override;
  void SetColumnWidth(int32_t column, int32_t width);
  GridAlign ColumnAlign(int32_t column) const;
  void SetColumnAlign(int32_t column, GridAlign align);
  bool ColumnVisible(int32_t column) const override;
  void SetColumnVisible(int32_t column, bool visible);
  // Display position of a column (1..Columns); setting it moves the column
  // there and shifts the columns in between.
  int32_t ColumnOrder(int32_t column) const override;
  void SetColumnOrder(int32_t column, int32_t position);

  // The header row.
  bool Header() const override;
  void SetHeader(bool shown);

  bool RowVisible(int32_t row) const override;
  void SetRowVisible(int32_t row, bool visible);

  // Cells.
  std::string CellText(int32_t row, int32_t column) const;
  void SetCellText(int32_t row, int32_t column, const std::string& text);
  std::string CellFormattedText(int32_t row, int32_t column) const override;
  // kGridDefaultColor: the grid's colour.
  uint32_t CellForeColor(int32_t row, int32_t column) const;
  void SetCellForeColor(int32_t row, int32_t column, uint32_t color);
  uint32_t CellBackColor(int32_t row, int32_t column) const;
  void SetCellBackColor(int32_t row, int32_t column, uint32_t color);
  // The cell's font: its own, else the grid's; bold as set for the cell.
  GridFont CellFont(int32_t row, int32_t column) const override;
  void SetCellFont(int32_t row, int32_t column, const GridFont& font);
  bool CellBold(int32_t row, int32_t column) const;
  void SetCellBold(int32_t row, int32_t column, bool bold);
  GridAlign CellAlign(int32_t row, int32_t column) const;
  void SetCellAlign(int32_t row, int32_t column, GridAlign align);
  // The picture of the image list drawn before the cell's text; -1 for none.
  int32_t CellIcon(int32_t row, int32_t column) const;
  void SetCellIcon(int32_t row, int32_t column, int32_t icon);
  void SetImageList(GridImageList images);

  // The grid's font and colours. A font set on the widget (a layout pass
  // scaling it) becomes the grid's font.
  GridFont Font() const override;
  void SetFont(const GridFont& font);
  // Whether every cell's text shows whole in its column and row at the
  // grid's fonts.
  bool TextsFit() const;
  // Makes the grid's font smaller, half a point at a time down to `smallest`
  // points, until every cell's text shows whole.
  void ShrinkFontToFit(double smallest = 6);
  // Gives the grid the largest font, from `largest` points down half a point
  // at a time to `smallest`, at which every cell's text shows whole.
  void FitFont(double largest, double smallest = 6);
  // The largest font size a row of the grid shows with some room above and
  // below its letters: letters 0.7 of the first row's height, in whole half
  // points. The grid's own size when it has no rows.
  double RowFontSize() const;
  // The height in pixels that shows the header and every shown row whole,
  // with the frame and, where the columns are wider than the grid, the
  // horizontal scroll bar.
  int32_t HeightForRows() const;
  uint32_t BackColor() const override;
  void SetBackColor(uint32_t color);
  // The picture laid under the cells without a colour of their own,
  // repeated from the top-left corner; a null picture for none. The back
  // colour stays the grid's, drawn again once the picture goes. The picture
  // shows through a veil that dims or lightens it evenly, and each cell's
  // text is drawn in the one colour its own takes over all of the veiled
  // picture: 4.5 : 1 over every pixel of it, a green text still green and a
  // red one red (GridCellDelegate).
  const QPixmap& Picture() const override { return picture_; }
  void SetPicture(const QPixmap& picture) override;
  // The picture as the cells show it, through its veil; null for none.
  const QPixmap& VeiledPicture() const { return veiled_; }
  // How a cell's text is drawn over the veiled picture where the view shows
  // the cell now; none where the picture does not show under it.
  std::optional<PictureInk> CellInk(int32_t row, int32_t column) const;
  uint32_t ForeColor() const override;
  void SetForeColor(uint32_t color);

  // Width of the grid in twips.
  int32_t Width() const override;

  // Redraw off: changes are not shown until redraw is turned on again.
  bool Redraw() const;
  void SetRedraw(bool on);

  // Sorts the rows by the keys, first key first; equal rows keep their order.
  void Sort(const std::vector<GridSortKey>& keys);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ApplyColumn(int32_t column);
  void ApplyRowVisibility();
  // The back colour or the picture as the viewport's base.
  void ApplyBase();

  std::unique_ptr<GridModel> model_;
  GridCellDelegate* delegate_;
  GridFont font_;
  uint32_t back_color_ = 0x80000005;
  QPixmap picture_;
  QPixmap veiled_;
  uint32_t fore_color_ = 0x80000008;
  bool redraw_ = true;
};

}  // namespace tavex
