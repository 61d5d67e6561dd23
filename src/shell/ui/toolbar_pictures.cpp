#include "shell/ui/toolbar_pictures.h"

#include <QPainter>
#include <QPixmap>

#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

struct Picture {
  uint32_t color;  // colour value, red in the low byte
  const char* mark;
};

// A rounded tile in the button's colour with a short mark.
QIcon DrawPicture(const Picture& picture) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 40, 40), 1));
  painter.setBrush(ToQColor(picture.color));
  painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
  QFont font("Tahoma");
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, picture.mark);
  return QIcon(pixmap);
}

constexpr Picture kToolbarPictures[] = {
    {0x800000, "Std"}, {0x008000, "Ln"},   {0x0000C0, "Pr"},  {0x808000, "St"}, {0x800080, "TF"},
    {0x004080, "PR"},  {0x404040, "f(x)"}, {0x806000, "Imp"}, {0x008080, "In"}, {0x606000, "OF"},
    {0x000080, "1G"},  {0xC0C000, "Col"},  {0x408000, "C/N"}, {0x000060, "Ex"},
};

}  // namespace

QIcon ToolbarPicture(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kToolbarPictures))) return {};
  return DrawPicture(kToolbarPictures[index]);
}

QIcon MenuPicture(int index) {
  switch (index) {
    case 0:
      return DrawPicture({0xC0C000, "T"});
    case 32:
      return DrawPicture({0x0000C0, "AFC"});
    case 33:
      return DrawPicture({0x800000, "NFC"});
    default:
      return {};
  }
}

}  // namespace tavex
