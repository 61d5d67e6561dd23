/*
 * Turns two colours into a banded gradient: one function computes the colour of each band, another
 * the rectangles, and the colour index in each fill joins the two. Both need the same band count,
 * or an index may have no colour. Colours and edges are rounded by one helper, half to even.
 */
#include "components/gradient.h"

#include <algorithm>

#include "platform/colors.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

int Nearest(double value) {
  return int(rt::RoundHalfEven(value));
}

}  // namespace

uint32_t TranslateColour(uint32_t colour) {
  // The mask drops the top bit and leaves the index; one above 30 gives white without asking
  // ColorComponents.
  if (IsSystemColor(colour) && (colour & 0x7FFFFFFFu) > 30) return 0xFFFFFF;
  const ColorRgb c = ColorComponents(colour);
  return ColorValue(c.red, c.green, c.blue);
}

int GradientBandCount(int colourDepth) {
  return colourDepth > 15 ? 256 : 64;
}

std::vector<uint32_t> BuildGradientColours(uint32_t from, uint32_t to, int n) {
  const auto component = [](uint32_t colour, int shift) {
    return double((colour >> shift) & 0xFF);
  };
  std::vector<uint32_t> colours;
  if (n <= 0) return colours;
  int values[3];
  for (int k = 1; k <= n; ++k) {
    for (int c = 0; c < 3; ++c) {
      const double start = component(from, 8 * c);
      const double step = (component(to, 8 * c) - start) / n;
      // From 0 to 255 in 4 steps of 63.75 this gives 64, 128, 191 and 255. The clamp keeps
      // rounding errors in the step inside a byte.
      values[c] = Nearest(std::clamp(start + k * step, 0.0, 255.0));
    }
    colours.push_back(ColorValue(values[0], values[1], values[2]));
  }
  return colours;
}

std::vector<GradientFill> GradientFills(int width, int height, int direction, int bandCount) {
  std::vector<GradientFill> fills;
  if (bandCount <= 0) return fills;
  // Band sizes are single precision, the positions double.
  const float bandH = float(height) / float(bandCount);
  const float bandW = float(width) / float(bandCount);
  PixelRect rect{0, 0, width, height};
  for (int i = 0; i < bandCount; ++i) {
    const double y = (i + 1) * double(bandH);
    const double x = (i + 1) * double(bandW);
    if (direction == kGradientDiagonal) {
      rect.top = Nearest(height - y);
      rect.left = 0;
      fills.push_back({rect, i});
      rect.top = 0;
      rect.left = Nearest(width - x);
      fills.push_back({rect, i});
      // Both strips of a band cover its corner; the area left for the next band ends where they
      // begin.
      rect.bottom = Nearest(height - y);
      rect.right = Nearest(width - x);
    } else if (direction == kGradientVertical) {
      rect.top = Nearest(height - y);
      fills.push_back({rect, i});
      // The next band ends on this rounded edge, so no gap opens: a height of 10 in 4 bands gives
      // tops 8, 5, 2 and 0.
      rect.bottom = rect.top;
    } else {
      rect.left = Nearest(width - x);
      fills.push_back({rect, i});
      rect.right = rect.left;
    }
  }
  return fills;
}

}  // namespace tavex
