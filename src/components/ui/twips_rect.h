#pragma once

#include <QRect>

#include "components/twips.h"

namespace tavex {

// A design rectangle in twips as pixels, its edges rounded to the nearest
// pixel, so that controls placed side by side stay side by side.
inline QRect TwipsRect(int left, int top, int width, int height) {
  const auto px = [](int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; };
  return QRect(px(left), px(top), px(left + width) - px(left), px(top + height) - px(top));
}

}  // namespace tavex
