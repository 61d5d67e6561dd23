#pragma once

#include <QColor>
#include <vector>

#include "components/text_contrast.h"
#include "platform/ui/qt_colors.h"

namespace tavex::testing {

// The colour a picture of one colour shows as under a grid's cells: through
// the veil that picture takes.
inline QColor ThroughItsVeil(const QColor& colour) {
  const uint32_t value = FromQColor(colour);
  return ToQColor(Veiled(value, VeilFor(std::vector<uint32_t>{value})));
}

}  // namespace tavex::testing
