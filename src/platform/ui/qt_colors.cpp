/*
 * Converts colours by their red, green and blue parts alone; alpha is dropped, so results are
 * opaque.
 */
#include "platform/ui/qt_colors.h"

#include "platform/colors.h"

namespace tavex {

QColor ToQColor(uint32_t value) {
  const ColorRgb c = ColorComponents(value);
  return QColor(c.red, c.green, c.blue);
}

uint32_t FromQColor(const QColor& color) {
  return ColorValue(color.red(), color.green(), color.blue());
}

}  // namespace tavex
