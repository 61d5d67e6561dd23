#pragma once

#include <QImage>

namespace tavex::testing {

// Whether a picture is all one colour inside its border (4 pixels wide),
// looked at every third pixel.
inline bool OneColour(const QImage& picture) {
  for (int y = 4; y < picture.height() - 4; y += 3)
    for (int x = 4; x < picture.width() - 4; x += 3)
      if (picture.pixel(x, y) != picture.pixel(4, 4)) return false;
  return true;
}

}  // namespace tavex::testing
