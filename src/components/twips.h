#pragma once

#include <cstdint>

#include "platform/numbers.h"

namespace tavex {

// Positions and sizes of the controls are in twips: 1440 to the inch, 15 to a
// pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// The grids' rows grow with the screen: a row is the screen's height in twips
// / 450, in pixels (25.6 on a 768-pixel screen), before rounding.
inline double UnroundedGridRowHeight(int32_t screen_height_pixels) {
  return screen_height_pixels * double(kTwipsPerPixel) / 450;
}

// That height rounded half to even, as a grid row takes it.
inline int32_t GridRowHeight(int32_t screen_height_pixels) {
  return rt::CLng(UnroundedGridRowHeight(screen_height_pixels));
}

}  // namespace tavex
