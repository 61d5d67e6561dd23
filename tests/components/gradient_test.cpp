#include "components/gradient.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(Gradient, ColoursStepFromOneEndToTheOther) {
  const auto colours = BuildGradientColours(0xFFFFFF, 0x000000, 4);
  EXPECT_EQ(colours, (std::vector<uint32_t>{0xBFBFBF, 0x808080, 0x404040, 0x000000}));
  // Each component on its own; halves round to even (127.5 -> 128).
  const auto mixed = BuildGradientColours(0x0000FF, 0xFF0000, 2);
  EXPECT_EQ(mixed, (std::vector<uint32_t>{0x800080, 0xFF0000}));
  // Equal ends: every band has that colour.
  for (uint32_t c : BuildGradientColours(0x123456, 0x123456, 64))
    EXPECT_EQ(c, 0x123456u);
}

TEST(Gradient, SystemColoursAreTranslated) {
  EXPECT_EQ(TranslateColour(0x8000000F), 0xC0C0C0u);  // button face
  EXPECT_EQ(TranslateColour(0x00C0C000), 0xC0C000u);
  EXPECT_EQ(TranslateColour(0x80000040), 0xFFFFFFu);  // no such system colour
}

TEST(Gradient, BandCountFollowsTheColourDepth) {
  EXPECT_EQ(GradientBandCount(32), 256);
  EXPECT_EQ(GradientBandCount(16), 256);
  EXPECT_EQ(GradientBandCount(15), 64);
  EXPECT_EQ(GradientBandCount(8), 64);
}

// Every pixel of the area is filled exactly once (later fills may overlap
// earlier ones only where the band shrinks, never leave a hole).
void ExpectCovered(const std::vector<GradientFill>& fills, int width, int height) {
  std::vector<int> owner(size_t(width) * height, -1);
  for (const auto& fill : fills) {
    for (int y = fill.rect.top; y < fill.rect.bottom; ++y) {
      for (int x = fill.rect.left; x < fill.rect.right; ++x) {
        ASSERT_GE(x, 0);
        ASSERT_LT(x, width);
        ASSERT_GE(y, 0);
        ASSERT_LT(y, height);
        if (owner[size_t(y) * width + x] < 0) owner[size_t(y) * width + x] = fill.colour;
      }
    }
  }
  for (int v : owner)
    ASSERT_GE(v, 0);
}

TEST(Gradient, VerticalBandsFillFromTheBottomUp) {
  const auto fills = GradientFills(800, 600, kGradientVertical, 256);
  ASSERT_EQ(fills.size(), 256u);
  EXPECT_EQ(fills.front().rect, (PixelRect{0, 598, 800, 600}));  // 600 - 2.34375 -> 598
  EXPECT_EQ(fills.back().rect.top, 0);
  EXPECT_EQ(fills.back().colour, 255);
  for (size_t i = 1; i < fills.size(); ++i) {
    EXPECT_EQ(fills[i].rect.bottom, fills[i - 1].rect.top);
  }
  ExpectCovered(fills, 800, 600);
}

TEST(Gradient, EveryDirectionCoversTheArea) {
  for (int direction : {kGradientDiagonal, kGradientVertical, 1}) {
    for (int bands : {64, 256}) {
      ExpectCovered(GradientFills(301, 157, direction, bands), 301, 157);
    }
  }
  const auto horizontal = GradientFills(640, 10, 1, 64);
  EXPECT_EQ(horizontal.front().rect, (PixelRect{630, 0, 640, 10}));
  EXPECT_EQ(horizontal.back().rect.left, 0);
}

}  // namespace
}  // namespace tavex
