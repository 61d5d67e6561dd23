#include "components/ui/grid_cell_delegate.h"

#include <QApplication>
#include <QPainter>

#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

constexpr uint32_t kWhiteCell = 0xFFFFFF;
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

bool GridCellDelegate::OverPicture(const QStyleOptionViewItem& option) const {
  // The picture shows under a text of a cell without a colour of its own,
  // unless the cell is selected.
  return !picture_.isNull() && !option.text.isEmpty() && !(option.state & QStyle::State_Selected) &&
         option.backgroundBrush.style() == Qt::NoBrush;
}

std::optional<PictureInk> GridCellDelegate::InkOf(QStyleOptionViewItem option,
                                                  const QModelIndex& index) const {
  initStyleOption(&option, index);
  if (!OverPicture(option)) return std::nullopt;
  const QRect box = TextBox(option);
  if (box.isEmpty()) return std::nullopt;
  return PictureInk{picture_.Ink(FromQColor(option.palette.color(QPalette::Text))), box};
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // As QStyledItemDelegate draws a cell, with the text's colour over the picture.
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (OverPicture(cell))
    cell.palette.setColor(QPalette::Text,
                          ToQColor(picture_.Ink(FromQColor(cell.palette.color(QPalette::Text)))));
  const QWidget* widget = cell.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

}  // namespace tavex
