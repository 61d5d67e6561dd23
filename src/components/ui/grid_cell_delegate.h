#pragma once

#include <QImage>
#include <QRect>
#include <QStyledItemDelegate>
#include <cstdint>
#include <optional>

#include "components/ui/veiled_picture.h"

namespace tavex {

// The colours a cell's text is drawn in and the colour drawn under it.
struct CellColours {
  uint32_t text;
  uint32_t back;
};

// A text over a plain colour: readable there. Where no readable shade of a
// coloured text still shows that colour (green and red over pure red both
// turn near-black), the cell is white under it, so that results keep their
// colours as on white rows.
CellColours ReadableCell(uint32_t text, uint32_t back);

// A cell's text over the veiled picture laid under a grid's cells.
struct PictureInk {
  uint32_t text;  // the colour the text is drawn in
  QRect box;      // the part of the cell under the text
};

// Draws a grid's cells. A picture under the cells is shown through a veil
// (VeilFor) that brings all of it within the luminances a text reads over,
// and every cell's text over it is drawn in the colour its own colour takes
// over the whole veiled picture (InkOverVeil): the cells of a column look
// alike wherever the picture is light or dark, a green text stays green, a
// red one red. Cells of a colour of their own and the selected cell are drawn
// as they are.
class GridCellDelegate : public QStyledItemDelegate {
 public:
  explicit GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

  // The picture under the cells, repeated from the viewport's top-left
  // corner; a null one for none.
  void SetPicture(const QImage& picture) { picture_ = VeiledPicture(picture); }
  // The picture as the cells show it, through its veil; null for none.
  const QImage& Veiled() const { return picture_.Image(); }

  // How a cell is drawn with the option a view gives it (its place, state
  // and colours): none where the picture does not show under its text.
  std::optional<PictureInk> InkOf(QStyleOptionViewItem option, const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  // Whether the picture shows under the text of a cell with this option.
  bool OverPicture(const QStyleOptionViewItem& option) const;

  VeiledPicture picture_;
};

}  // namespace tavex
