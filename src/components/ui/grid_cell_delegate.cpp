#include "components/ui/grid_cell_delegate.h"

#include <QApplication>
#include <QPainter>

#include "components/text_contrast.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

constexpr uint32_t kWhiteCell = 0xFFFFFF;
// The boxes kept measured: a few screens of cells, however the grid scrolls.
constexpr size_t kInksKept = 4096;
// Room around the letters that their smoothed edges may reach.
constexpr int kInkMargin = 2;

// Where the style draws a cell's text: the part of the cell its letters take.
QRect TextBox(const QStyleOptionViewItem& option) {
  const QWidget* widget = option.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget)
                         .adjusted(margin, 0, -margin, 0);
  const int wrap = option.features & QStyleOptionViewItem::WrapText ? Qt::TextWordWrap : 0;
  const QRect letters =
      QFontMetrics(option.font)
          .boundingRect(
              room,
              static_cast<int>(QStyle::visualAlignment(option.direction, option.displayAlignment)) |
                  wrap,
              option.text);
  return letters.adjusted(-kInkMargin, -1, kInkMargin, 1) & option.rect;
}

}  // namespace

CellColours ReadableCell(uint32_t text, uint32_t back) {
  const uint32_t under = ShadeKeepsColour(text, back) ? back : kWhiteCell;
  return {ReadableTextColour(text, under), under};
}

void GridCellDelegate::SetPicture(const QImage& picture) {
  picture_ = TiledPicture(picture);
  inks_.clear();
}

std::optional<PictureInk> GridCellDelegate::InkOf(QStyleOptionViewItem option,
                                                  const QModelIndex& index) const {
  initStyleOption(&option, index);
  return Ink(option);
}

std::optional<PictureInk> GridCellDelegate::Ink(const QStyleOptionViewItem& option) const {
  // The picture shows under a text of a cell without a colour of its own,
  // unless the cell is selected.
  if (picture_.isNull() || option.text.isEmpty() || option.state & QStyle::State_Selected ||
      option.backgroundBrush.style() != Qt::NoBrush)
    return std::nullopt;
  const QRect box = TextBox(option);
  if (box.isEmpty()) return std::nullopt;
  const uint32_t fore = FromQColor(option.palette.color(QPalette::Text));
  const InkKey key{fore, box.x(), box.y(), box.width(), box.height()};
  if (const auto it = inks_.find(key); it != inks_.end()) return it->second;
  // Readable over every colour there, else over a plain colour.
  const TiledPicture::Under under = picture_.At(box);
  PictureInk ink{ReadableTextColour(fore, under.backdrop), box, std::nullopt};
  if (under.backdrop.LeastContrast(ink.text) < kReadableContrast) {
    const CellColours plain = ReadableCell(fore, under.mean);
    ink.text = plain.text;
    ink.back = plain.back;
  }
  if (inks_.size() >= kInksKept) inks_.clear();
  inks_.emplace(key, ink);
  return ink;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // As QStyledItemDelegate draws a cell, with the colours over the picture.
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (const std::optional<PictureInk> ink = Ink(cell)) {
    if (ink->back) painter->fillRect(ink->box, ToQColor(*ink->back));
    cell.palette.setColor(QPalette::Text, ToQColor(ink->text));
  }
  const QWidget* widget = cell.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

}  // namespace tavex
