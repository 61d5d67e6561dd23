/*
 * Shows a table whose rows and columns are numbered from 1, on a Qt table view that counts from 0.
 * Setters write into GridModel, which holds the data and tells the view what changed; the view
 * reads it back through data() when it paints. Widths and hidden states also live in the view's
 * headers, so ApplyColumn and ApplyRowVisibility carry the stored values over. Colours and
 * pictures travel through the palette, and changeEvent hands the resulting base colours to the
 * model. With redraw off, cell changes are stored and shown when it is turned on again.
 */
#include "components/ui/grid.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "components/gradient.h"
#include "components/text_contrast.h"
#include "components/twips.h"
#include "components/ui/readable_text.h"
#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/ui/qt_colors.h"
#include "season/utilities.h"

namespace tavex {

namespace {

// One cell with its own settings. An empty optional, kGridDefaultColor or an icon of -1 means the
// cell has none of its own and follows its column or the grid.
struct CellData {
  std::string text;
  uint32_t fore = kGridDefaultColor;
  uint32_t back = kGridDefaultColor;
  std::optional<GridFont> font;
  // Kept apart from font so that a cell can be bold and still follow the grid's font in name and
  // size.
  std::optional<bool> bold;
  std::optional<GridAlign> align;
  int32_t icon = -1;
};

// Holds one cell for each column; data() indexes cells by column without a check, so the two
// counts must stay equal. The visible flag sits here so that it moves with the row in Sort.
struct RowData {
  std::vector<CellData> cells;
  bool visible = true;
};

struct ColumnData {
  std::string key;
  std::string header;
  int32_t width = 64;
  GridAlign align = GridAlign::Left;
  bool visible = true;
};

Qt::Alignment ToQtAlignment(GridAlign align) {
  switch (align) {
    case GridAlign::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case GridAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

[[noreturn]] void OutOfRange() {
  throw RunTimeError(kErrSubscriptOutOfRange, "Subscript out of range");
}

}  // namespace

// The cells of a grid, as Qt's table view reads them.
class GridModel : public QAbstractTableModel {
 public:
  // Only stores the reference: the grid is still under construction when it makes its model.
  explicit GridModel(const Grid& grid) : grid_(grid) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const CellData& cell = rows[index.row()].cells[index.column()];
    switch (role) {
      case Qt::DisplayRole:
        return QString::fromStdString(cell.text);
      case Qt::ForegroundRole: {
        // A text colour that would not stand out from what lies under it
        // (the cell's colour, or the grid's own background) shows lighter or
        // darker; over a picture the cell's delegate gives the colour that
        // reads over all of it.
        const uint32_t fore = cell.fore != kGridDefaultColor ? cell.fore : grid_.ForeColor();
        if (cell.back != kGridDefaultColor) return ToQColor(Shown(fore, cell.back).text);
        const uint32_t shown = OverBase(fore);
        // With no answer the view uses its own palette, which is enough when the cell has no
        // colour and the grid's text colour needs no change.
        if (cell.fore == kGridDefaultColor && shown == TranslateColour(fore)) return {};
        return ToQColor(shown);
      }
      case Qt::BackgroundRole:
        if (cell.back != kGridDefaultColor) {
          // Asks for the same pair as the text colour does, so text and background are always
          // chosen together.
          const uint32_t fore = cell.fore != kGridDefaultColor ? cell.fore : grid_.ForeColor();
          return ToQColor(Shown(fore, cell.back).back);
        }
        return {};
      case Qt::FontRole:
        // Cells without a font or weight of their own give no answer and take the view's font.
        if (cell.font || cell.bold)
          return ToQFont(grid_.CellFont(index.row() + 1, index.column() + 1));
        return {};
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            ToQtAlignment(cell.align.value_or(columns[index.column()].align)));
      case Qt::DecorationRole:
        // The image list is a function that may not have been set.
        if (cell.icon >= 0 && images) return images(cell.icon);
        return {};
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(columns.size()))
      return QString::fromStdString(columns[section].header);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 0 &&
        section < static_cast<int>(columns.size()))
      return QVariant::fromValue(ToQtAlignment(columns[section].align));
    return QAbstractTableModel::headerData(section, orientation, role);
  }

  // Finds a cell by numbers from 1 and throws when either is out of range. The cell setters call
  // it before CellChanged, so a bad number changes and reports nothing.
  CellData& Cell(int32_t row, int32_t column) {
    if (row < 1 || row > static_cast<int32_t>(rows.size()) || column < 1 ||
        column > static_cast<int32_t>(columns.size()))
      OutOfRange();
    return rows[row - 1].cells[column - 1];
  }
  const CellData& Cell(int32_t row, int32_t column) const {
    return const_cast<GridModel*>(this)->Cell(row, column);
  }

  // A changed cell repaints unless redraw is off.
  void CellChanged(int32_t row, int32_t column) {
    // Nothing is lost by staying silent: SetRedraw reports the whole table when redraw comes back
    // on.
    if (!grid_.Redraw()) return;
    const QModelIndex at = index(row - 1, column - 1);
    emit dataChanged(at, at);
  }

  void AllChanged() {
    // An empty table has no first or last cell to name in the signal.
    if (rows.empty() || columns.empty()) return;
    emit dataChanged(index(0, 0), index(static_cast<int>(rows.size()) - 1,
                                        static_cast<int>(columns.size()) - 1));
  }

  // Adds or drops rows at the end. From 3 rows to 5 it announces rows 3 to 4, counted from 0; from
  // 5 to 3 it announces the same two as removed. The change must stand between the begin and end
  // calls, or the view's count goes out of step.
  void SetRowCount(int32_t count) {
    const int old = static_cast<int>(rows.size());
    if (count > old) {
      beginInsertRows({}, old, count - 1);
      rows.resize(count, RowData{std::vector<CellData>(columns.size()), true});
      endInsertRows();
    } else if (count < old) {
      beginRemoveRows({}, count, old - 1);
      rows.resize(count);
      endRemoveRows();
    }
  }

  void AddColumn(ColumnData column) {
    const int at = static_cast<int>(columns.size());
    beginInsertColumns({}, at, at);
    columns.push_back(std::move(column));
    // Existing rows get their cell before the insertion is announced as done, because the view may
    // read the new column from then on.
    for (RowData& row : rows)
      row.cells.emplace_back();
    endInsertColumns();
  }

  // Rows go with the columns, since a row's cells have no meaning without them.
  void RemoveAll() {
    beginResetModel();
    rows.clear();
    columns.clear();
    endResetModel();
  }

  void HeaderChanged(int32_t column) {
    emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
  }

  // What lies under the cells without a colour of their own: the grid's
  // base colour, or the colours of the brush laid under them.
  void SetBaseColours(std::vector<uint32_t> colours) {
    // Equal colours keep the cache. Otherwise over_base_ must be emptied, as its answers were
    // worked out for the old base; on_colour_ does not depend on the base and stays.
    if (colours == base_colours_) return;
    base_colours_ = std::move(colours);
    over_base_.clear();
  }

  std::vector<ColumnData> columns;
  std::vector<RowData> rows;
  GridImageList images;

 private:
  // A cell's colours as drawn over its own colour.
  CellColours Shown(uint32_t fore, uint32_t back) const {
    // Text colour in the upper half, background in the lower: 0x0000FF on 0xFFFFFF gives
    // 0x000000FF00FFFFFF.
    const uint64_t key = (uint64_t{fore} << 32) | back;
    if (const auto it = on_colour_.find(key); it != on_colour_.end()) return it->second;
    const CellColours shown = ReadableCell(fore, back);
    on_colour_.emplace(key, shown);
    return shown;
  }
  uint32_t OverBase(uint32_t fore) const {
    // No base colours are set while a picture lies under the cells; the colour then passes through
    // unadjusted and the delegate settles it.
    if (base_colours_.empty()) return TranslateColour(fore);
    if (const auto it = over_base_.find(fore); it != over_base_.end()) return it->second;
    const uint32_t shown = ReadableTextColour(fore, base_colours_);
    over_base_.emplace(fore, shown);
    return shown;
  }

  const Grid& grid_;
  std::vector<uint32_t> base_colours_;
  // Mutable because data() is const. Painting asks for the same few colours again and again, and
  // each pair is worked out once.
  mutable std::unordered_map<uint64_t, CellColours> on_colour_;
  mutable std::unordered_map<uint32_t, uint32_t> over_base_;
};

QFont ToQFont(const GridFont& font) {
  QFont result(QString::fromStdString(font.name));
  // A size of 0 or less is left out, so the font keeps Qt's default size. FromQFont gives -1 for a
  // font that was set in pixels.
  if (font.size > 0) result.setPointSizeF(font.size);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStrikeOut(font.strikethrough);
  return result;
}

GridFont FromQFont(const QFont& font) {
  return {font.family().toStdString(),
          font.pointSizeF(),
          font.bold(),
          font.italic(),
          font.underline(),
          font.strikeOut()};
}

// The model is attached before the colours are set, because setting them changes the palette and
// changeEvent then uses model_.
Grid::Grid(QWidget* parent)
    : QTableView(parent),
      model_(std::make_unique<GridModel>(*this)),
      delegate_(new GridCellDelegate(this)) {
  setModel(model_.get());
  setItemDelegate(delegate_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  // Columns and rows take the sizes given, however small.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  font_ = FromQFont(QTableView::font());
  SetBackColor(back_color_);
  SetForeColor(fore_color_);
  // A column resized with the mouse keeps its new width.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int size) {
            // Hiding a column is reported as a resize to 0; skipping it keeps the stored width for
            // when the column is shown again.
            if (size > 0 && section < static_cast<int>(model_->columns.size()))
              model_->columns[section].width = size;
          });
}

Grid::~Grid() {
  // model_ is destroyed before the table view base class, so the view has to let go of it first.
  setModel(nullptr);
}

int32_t Grid::Rows() const {
  return static_cast<int32_t>(model_->rows.size());
}

void Grid::SetRows(int32_t rows) {
  if (rows < 0) OutOfRange();
  model_->SetRowCount(rows);
}

int32_t Grid::AddRow() {
  // New rows go at the end, so the new count is also the new row's number.
  SetRows(Rows() + 1);
  return Rows();
}

void Grid::Clear() {
  model_->SetRowCount(0);
}

int32_t Grid::Columns() const {
  return static_cast<int32_t>(model_->columns.size());
}

int32_t Grid::AddColumn(const std::string& key, const std::string& header, int32_t width,
                        GridAlign align) {
  // Checked before anything is added. Columns with an empty key may repeat.
  if (!key.empty() && ColumnIndex(key) != 0)
    throw RunTimeError(kErrDuplicateKey,
                       "This key is already associated with an element of this collection");
  model_->AddColumn({key, header, width, align, true});
  // The header has a section for the column only after the model has announced it, so width and
  // visibility are applied last.
  ApplyColumn(Columns());
  return Columns();
}

void Grid::ClearColumns() {
  model_->RemoveAll();
}

// Returns 0 when no column has the key. Letter case counts, and the first match wins.
int32_t Grid::ColumnIndex(const std::string& key) const {
  for (size_t j = 0; j < model_->columns.size(); ++j)
    if (model_->columns[j].key == key) return static_cast<int32_t>(j + 1);
  return 0;
}

namespace {

// Turns a column number from 1 into its entry and throws for 0, negative numbers or one past the
// last. Some callers use it for that check alone.
template <typename Columns>
auto& ColumnAt(Columns& columns, int32_t column) {
  if (column < 1 || column > static_cast<int32_t>(columns.size())) OutOfRange();
  return columns[column - 1];
}

}  // namespace

std::string Grid::ColumnKey(int32_t column) const {
  return ColumnAt(model_->columns, column).key;
}

std::string Grid::ColumnHeader(int32_t column) const {
  return ColumnAt(model_->columns, column).header;
}

void Grid::SetColumnHeader(int32_t column, const std::string& text) {
  ColumnAt(model_->columns, column).header = text;
  model_->HeaderChanged(column);
}

int32_t Grid::ColumnWidth(int32_t column) const {
  return ColumnAt(model_->columns, column).width;
}

void Grid::SetColumnWidth(int32_t column, int32_t width) {
  ColumnAt(model_->columns, column).width = std::max(width, 0);
  ApplyColumn(column);
}

GridAlign Grid::ColumnAlign(int32_t column) const {
  return ColumnAt(model_->columns, column).align;
}

void Grid::SetColumnAlign(int32_t column, GridAlign align) {
  ColumnAt(model_->columns, column).align = align;
  // The header text follows the column's alignment too, so it is repainted along with the cells.
  // Cells with an alignment of their own keep it.
  model_->HeaderChanged(column);
  if (redraw_) model_->AllChanged();
}

bool Grid::ColumnVisible(int32_t column) const {
  return ColumnAt(model_->columns, column).visible;
}

void Grid::SetColumnVisible(int32_t column, bool visible) {
  ColumnAt(model_->columns, column).visible = visible;
  ApplyColumn(column);
}

int32_t Grid::ColumnOrder(int32_t column) const {
  ColumnAt(model_->columns, column);
  // The place on screen, which differs from the column number once columns have been moved.
  return horizontalHeader()->visualIndex(column - 1) + 1;
}

// Moves the column on screen only; its number and its cells stay. With columns 1, 2, 3, moving
// column 3 to position 1 shows 3, 1, 2.
void Grid::SetColumnOrder(int32_t column, int32_t position) {
  ColumnAt(model_->columns, column);
  if (position < 1 || position > Columns()) OutOfRange();
  horizontalHeader()->moveSection(horizontalHeader()->visualIndex(column - 1), position - 1);
}

// Carries a column's stored state to the view. The column is shown before it is sized, and a
// hidden one is not sized.
void Grid::ApplyColumn(int32_t column) {
  const ColumnData& data = model_->columns[column - 1];
  setColumnHidden(column - 1, !data.visible);
  if (data.visible) setColumnWidth(column - 1, data.width);
}

bool Grid::Header() const {
  return !horizontalHeader()->isHidden();
}

void Grid::SetHeader(bool shown) {
  horizontalHeader()->setVisible(shown);
}

bool Grid::RowVisible(int32_t row) const {
  if (row < 1 || row > Rows()) OutOfRange();
  return model_->rows[row - 1].visible;
}

void Grid::SetRowVisible(int32_t row, bool visible) {
  if (row < 1 || row > Rows()) OutOfRange();
  // Stored as well as applied, since the view knows hidden rows only by position and
  // ApplyRowVisibility needs the flags after a sort.
  model_->rows[row - 1].visible = visible;
  setRowHidden(row - 1, !visible);
}

void Grid::ApplyRowVisibility() {
  for (int32_t r = 0; r < Rows(); ++r)
    setRowHidden(r, !model_->rows[r].visible);
}

std::string Grid::CellText(int32_t row, int32_t column) const {
  return model_->Cell(row, column).text;
}

void Grid::SetCellText(int32_t row, int32_t column, const std::string& text) {
  model_->Cell(row, column).text = text;
  model_->CellChanged(row, column);
}

std::string Grid::CellFormattedText(int32_t row, int32_t column) const {
  return CellText(row, column);
}

// Gives the colour as it was set, possibly kGridDefaultColor, not the one adjusted for reading.
uint32_t Grid::CellForeColor(int32_t row, int32_t column) const {
  return model_->Cell(row, column).fore;
}

void Grid::SetCellForeColor(int32_t row, int32_t column, uint32_t color) {
  model_->Cell(row, column).fore = color;
  model_->CellChanged(row, column);
}

uint32_t Grid::CellBackColor(int32_t row, int32_t column) const {
  return model_->Cell(row, column).back;
}

void Grid::SetCellBackColor(int32_t row, int32_t column, uint32_t color) {
  model_->Cell(row, column).back = color;
  model_->CellChanged(row, column);
}

// Starts from the cell's own font, or else the grid's, then applies the cell's weight. With a
// regular 10 point grid font, a cell set bold gives 10 point bold, and 12 point bold once the grid
// goes to 12.
GridFont Grid::CellFont(int32_t row, int32_t column) const {
  const CellData& cell = model_->Cell(row, column);
  GridFont font = cell.font.value_or(font_);
  if (cell.bold) font.bold = *cell.bold;
  return font;
}

void Grid::SetCellFont(int32_t row, int32_t column, const GridFont& font) {
  CellData& cell = model_->Cell(row, column);
  cell.font = font;
  // A weight set earlier would otherwise override the one in the new font.
  cell.bold.reset();
  model_->CellChanged(row, column);
}

bool Grid::CellBold(int32_t row, int32_t column) const {
  return CellFont(row, column).bold;
}

void Grid::SetCellBold(int32_t row, int32_t column, bool bold) {
  model_->Cell(row, column).bold = bold;
  model_->CellChanged(row, column);
}

GridAlign Grid::CellAlign(int32_t row, int32_t column) const {
  return model_->Cell(row, column).align.value_or(ColumnAlign(column));
}

void Grid::SetCellAlign(int32_t row, int32_t column, GridAlign align) {
  model_->Cell(row, column).align = align;
  model_->CellChanged(row, column);
}

int32_t Grid::CellIcon(int32_t row, int32_t column) const {
  return model_->Cell(row, column).icon;
}

void Grid::SetCellIcon(int32_t row, int32_t column, int32_t icon) {
  model_->Cell(row, column).icon = icon;
  model_->CellChanged(row, column);
}

void Grid::SetImageList(GridImageList images) {
  model_->images = std::move(images);
  if (redraw_) model_->AllChanged();
}

GridFont Grid::Font() const {
  return font_;
}

void Grid::SetFont(const GridFont& font) {
  font_ = font;
  // When this changes the widget's font, changeEvent reads font_ back from it, so font_ ends up as
  // Qt holds the font.
  setFont(ToQFont(font));
  if (redraw_) model_->AllChanged();
}

// Compares the sizes the cells ask for with the sizes they have. Hidden columns and rows are
// skipped: their size is 0, so any text in them would count as too large.
bool Grid::TextsFit() const {
  for (int column = 0; column < model_->columnCount(); ++column)
    if (!isColumnHidden(column) && sizeHintForColumn(column) > columnWidth(column)) return false;
  for (int row = 0; row < model_->rowCount(); ++row)
    if (!isRowHidden(row) && sizeHintForRow(row) > rowHeight(row)) return false;
  return true;
}

// Starts from the present size, so the font can shrink here but not grow.
void Grid::ShrinkFontToFit(double smallest) {
  FitFont(Font().size, smallest);
}

void Grid::FitFont(double largest, double smallest) {
  GridFont font = Font();
  // Measures by really setting the grid's font, so the size tried last stays in force until
  // another is set.
  auto fits_at = [&](double size) {
    font.size = size;
    SetFont(font);
    return TextsFit();
  };
  // The sizes tried: `largest` less k half points, k = 0 ... steps, the
  // last one no smaller than `smallest`.
  const int steps =
      largest > smallest ? static_cast<int>(std::ceil((largest - smallest) / 0.5)) : 0;
  // From 10 down to 8.2 there are 4 steps: 10, 9.5, 9, 8.5 and 8.2, the last held up from 8 by the
  // lower limit.
  auto size_at = [&](int k) { return k == 0 ? largest : std::max(smallest, largest - k * 0.5); };
  // Texts that fit at one size fit at every smaller one: halve the range
  // between a step that fails (none yet: -1) and one taken to fit (the last).
  int fails = -1;
  // The last step is taken to fit without a test: if nothing fits, the smallest size is used
  // anyway.
  int fits = steps;
  // With steps 0 to 8 where 4 is the first that fits, this tries 3 (fails), 5 (fits) and 4 (fits),
  // then stops with fails at 3 and fits at 4.
  while (fits - fails > 1) {
    const int middle = (fits + fails) / 2;
    if (fits_at(size_at(middle)))
      fits = middle;
    else
      fails = middle;
  }
  // The last size tried may be one that failed, or none was tried at all; the chosen size is then
  // set here.
  if (font.size != size_at(fits)) fits_at(size_at(fits));
}

double Grid::RowFontSize() const {
  // Letters 0.7 of the row's height leave a little room above and below them.
  if (Rows() == 0) return Font().size;
  // Turns pixels into points and rounds to half a point, the step FitFont uses. A row of 25 pixels
  // at 96 dots per inch gives 17.5 pixels, 13.125 points, rounded to 13. The first row stands for
  // all the others.
  return std::round(2 * 0.7 * rowHeight(0) * 72.0 / std::max(1, logicalDpiY())) / 2;
}

// Adds up the frame, the header, the visible rows and, if needed, the horizontal scroll bar. A
// frame of 1, a header of 24 and five rows of 20 give 2 + 24 + 100 = 126.
int32_t Grid::HeightForRows() const {
  int height = 2 * frameWidth();
  const QHeaderView* header = horizontalHeader();
  if (!header->isHidden())
    height +=
        std::clamp(header->sizeHint().height(), header->minimumHeight(), header->maximumHeight());
  for (int row = 0; row < model_->rowCount(); ++row)
    if (!isRowHidden(row)) height += rowHeight(row);
  int columns = 0;
  for (int column = 0; column < model_->columnCount(); ++column)
    if (!isColumnHidden(column)) columns += columnWidth(column);
  // The bar takes its height from the rows, so it is added when the columns are wider than the
  // space inside the frame and the bar is not switched off.
  if (columns > width() - 2 * frameWidth() && horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    height += horizontalScrollBar()->sizeHint().height();
  return height;
}

void Grid::changeEvent(QEvent* event) {
  // Also catches a font set directly on the widget or inherited from its parent, so cells that
  // build on font_ follow it.
  if (event->type() == QEvent::FontChange) font_ = FromQFont(font());
  if (event->type() == QEvent::PaletteChange) {
    // Over a picture the cells take the colours their delegate gives.
    model_->SetBaseColours(picture_.isNull()
                               ? ColoursOfBrush(palette().brush(QPalette::Active, QPalette::Base))
                               : std::vector<uint32_t>());
    // The selected cell's text reads over the selection; the palette this
    // sets comes back here with nothing left to change.
    QPalette colours = palette();
    if (MakeSelectionReadable(colours)) setPalette(colours);
  }
  QTableView::changeEvent(event);
}

uint32_t Grid::BackColor() const {
  return back_color_;
}

void Grid::SetBackColor(uint32_t color) {
  // Remembered even while a picture covers it; ApplyBase uses it again when there is no veiled
  // picture.
  back_color_ = color;
  ApplyBase();
}

void Grid::SetPicture(const QPixmap& picture) {
  // Set before ApplyBase, whose palette change makes changeEvent look at picture_ to decide on the
  // base colours. The delegate likewise needs the new picture before it is asked for the veiled
  // one.
  picture_ = picture;
  delegate_->SetPicture(picture.toImage());
  veiled_ = QPixmap::fromImage(delegate_->Veiled());
  ApplyBase();
}

std::optional<PictureInk> Grid::CellInk(int32_t row, int32_t column) const {
  const QModelIndex index = model_->index(row - 1, column - 1);
  // The model gives an invalid index for numbers outside the table, which becomes the usual
  // subscript error.
  if (!index.isValid()) OutOfRange();
  // Builds the option much as the view does for painting, with the cell's place and selection,
  // since the delegate's answer is asked for that cell as it now stands.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  if (selectionModel() && selectionModel()->isSelected(index))
    option.state |= QStyle::State_Selected;
  return delegate_->InkOf(option, index);
}

void Grid::ApplyBase() {
  QPalette colours = palette();
  colours.setBrush(QPalette::Base,
                   veiled_.isNull() ? QBrush(ToQColor(back_color_)) : QBrush(veiled_));
  setPalette(colours);
}

uint32_t Grid::ForeColor() const {
  return fore_color_;
}

void Grid::SetForeColor(uint32_t color) {
  // Stored before the palette changes, because data() reads it through ForeColor() when the cells
  // repaint.
  fore_color_ = color;
  QPalette colours = palette();
  colours.setColor(QPalette::Text, ToQColor(color));
  setPalette(colours);
}

int32_t Grid::Width() const {
  return width() * kTwipsPerPixel;
}

bool Grid::Redraw() const {
  return redraw_;
}

void Grid::SetRedraw(bool on) {
  // A plain switch, not a count: one call with true ends any number of calls with false.
  if (on == redraw_) return;
  redraw_ = on;
  viewport()->setUpdatesEnabled(on);
  horizontalHeader()->setUpdatesEnabled(on);
  if (on) {
    // Makes up for the cell changes that CellChanged kept quiet about.
    model_->AllChanged();
    viewport()->update();
  }
}

void Grid::Sort(const std::vector<GridSortKey>& keys) {
  // Checks all key columns before any row moves, as the comparison below indexes the cells without
  // a check.
  for (const GridSortKey& key : keys)
    ColumnAt(model_->columns, key.column);
  // Goes through the keys in order until one tells the rows apart. Rows equal in all of them count
  // as not before each other, and the stable sort then leaves them in their old order.
  auto before = [&keys](const RowData& a, const RowData& b) {
    for (const GridSortKey& key : keys) {
      const std::string& ta = a.cells[key.column - 1].text;
      const std::string& tb = b.cells[key.column - 1].text;
      int order;
      // As numbers 9 comes before 10; as text "10" comes before "9".
      if (key.type == GridSortType::Numeric) {
        const double va = rt::LocaleVal(ta, key.decimal_separator);
        const double vb = rt::LocaleVal(tb, key.decimal_separator);
        order = va < vb ? -1 : (va > vb ? 1 : 0);
      } else {
        order = CompareNoCase(ta, tb);
      }
      if (order != 0) return key.descending ? order > 0 : order < 0;
    }
    return false;
  };
  // Rows move whole, with their colours, fonts and icons, and the view is told before and after so
  // that it lays itself out anew.
  emit model_->layoutAboutToBeChanged();
  std::stable_sort(model_->rows.begin(), model_->rows.end(), before);
  emit model_->layoutChanged();
  // The visible flags have moved with their rows, while the view still hides by position.
  ApplyRowVisibility();
  if (redraw_) model_->AllChanged();
}

}  // namespace tavex
