#pragma once

#include <cstdint>
#include <vector>

#include "components/pixel_rect.h"

namespace tavex {

// One filled piece of a gradient: a rectangle and the index of its colour.
struct GradientFill {
  PixelRect rect;
  int colour = 0;
};

// Gradient directions: 0 diagonal from the bottom-right corner, 2 vertical
// from the bottom up, any other value horizontal from the right edge.
inline constexpr int kGradientDiagonal = 0;
inline constexpr int kGradientVertical = 2;

// A colour value with system colours translated to red, green and blue; a
// system colour that has no value gives white.
uint32_t TranslateColour(uint32_t colour);

// Number of bands for a display of the given bits per pixel: 256 above 15, else 64.
int GradientBandCount(int colourDepth);

// The n colours of a gradient's bands: colour k - 1 is k steps of (to - from) / n
// from `from`, so the last is `to`.
std::vector<uint32_t> BuildGradientColours(uint32_t from, uint32_t to, int n);

// The fills of a gradient over an area of width x height pixels, band by band
// (band 0 at the bottom or right edge, the last band at the top or left).
std::vector<GradientFill> GradientFills(int width, int height, int direction, int bandCount);

}  // namespace tavex
