#pragma once

#include <QImage>
#include <QRect>
#include <QStyledItemDelegate>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "components/ui/tiled_picture.h"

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

// A cell's text over the picture laid under a grid's cells.
struct PictureInk {
  uint32_t text;                 // the colour the text is drawn in
  QRect box;                     // the part of the cell under the text
  std::optional<uint32_t> back;  // a plain colour drawn in the box first
};

// Draws a grid's cells. Over a picture under the cells, a cell's text is drawn
// in a colour that reads over every colour of the picture under the text;
// where none does (the text stands over dark and light parts), the text's box
// is first drawn in the mean colour of the picture there, and the text reads
// over that, as over a cell of that colour. The rest of the cell shows the
// picture. Cells of a colour of their own and the selected cell are drawn as
// they are.
class GridCellDelegate : public QStyledItemDelegate {
 public:
  explicit GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

  // The picture under the cells, repeated from the viewport's top-left
  // corner; a null one for none.
  void SetPicture(const QImage& picture);

  // How a cell is drawn with the option a view gives it (its place, state
  // and colours): none where the picture does not show under its text.
  std::optional<PictureInk> InkOf(QStyleOptionViewItem option, const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  // InkOf for an option made ready.
  std::optional<PictureInk> Ink(const QStyleOptionViewItem& option) const;

  TiledPicture picture_;
  // By text colour and box: the boxes of a few screens of cells.
  using InkKey = std::tuple<uint32_t, int, int, int, int>;
  mutable std::map<InkKey, PictureInk> inks_;
};

}  // namespace tavex
