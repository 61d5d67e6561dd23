#include "components/ui/grid_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <vector>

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

void GridCellDelegate::SetPicture(const QImage& picture) {
  inks_.clear();
  if (picture.isNull()) {
    veiled_ = QImage();
    veil_ = {};
    backdrop_ = Backdrop();
    return;
  }
  // 1. The picture's colours, each once.
  veiled_ = picture.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<QRgb, QRgb> through;
  for (int y = 0; y < veiled_.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(veiled_.constScanLine(y));
    for (int x = 0; x < veiled_.width(); ++x)
      through.emplace(line[x], 0);
  }
  std::vector<uint32_t> colours;
  colours.reserve(through.size());
  for (const auto& [rgb, ignored] : through)
    colours.push_back(FromQColor(QColor(rgb)));
  // 2. The veil they need, and each colour through it.
  veil_ = VeilFor(colours);
  std::vector<uint32_t> veiled;
  veiled.reserve(colours.size());
  for (auto& [rgb, shown] : through) {
    veiled.push_back(Veiled(FromQColor(QColor(rgb)), veil_));
    shown = ToQColor(veiled.back()).rgb();
  }
  backdrop_ = Backdrop(veiled);
  // 3. The picture as it shows.
  for (int y = 0; y < veiled_.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(veiled_.scanLine(y));
    for (int x = 0; x < veiled_.width(); ++x)
      line[x] = through[line[x]];
  }
}

uint32_t GridCellDelegate::Ink(uint32_t text) const {
  if (const auto it = inks_.find(text); it != inks_.end()) return it->second;
  const uint32_t ink = InkOverVeil(text, backdrop_);
  inks_.emplace(text, ink);
  return ink;
}

bool GridCellDelegate::OverPicture(const QStyleOptionViewItem& option) const {
  // The picture shows under a text of a cell without a colour of its own,
  // unless the cell is selected.
  return !veiled_.isNull() && !option.text.isEmpty() && !(option.state & QStyle::State_Selected) &&
         option.backgroundBrush.style() == Qt::NoBrush;
}

std::optional<PictureInk> GridCellDelegate::InkOf(QStyleOptionViewItem option,
                                                  const QModelIndex& index) const {
  initStyleOption(&option, index);
  if (!OverPicture(option)) return std::nullopt;
  const QRect box = TextBox(option);
  if (box.isEmpty()) return std::nullopt;
  return PictureInk{Ink(FromQColor(option.palette.color(QPalette::Text))), box};
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // As QStyledItemDelegate draws a cell, with the text's colour over the picture.
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (OverPicture(cell))
    cell.palette.setColor(QPalette::Text,
                          ToQColor(Ink(FromQColor(cell.palette.color(QPalette::Text)))));
  const QWidget* widget = cell.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

}  // namespace tavex
