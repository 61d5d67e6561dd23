/*
 * Checks how a colour number splits into red, green and blue and is put back together. Red sits in
 * the lowest byte, so 0x000080 is red 128; with the top bit set, as in 0x8000000F, the number
 * names a system colour that is looked up instead.
 */
#include "platform/colors.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(Colors, ComponentsOfPlainAndSystemColours) {
  EXPECT_EQ(ColorComponents(0x000080), (ColorRgb{128, 0, 0}));      // maroon, not a system colour
  EXPECT_EQ(ColorComponents(0x008000), (ColorRgb{0, 128, 0}));      // green
  EXPECT_EQ(ColorComponents(0x800000), (ColorRgb{0, 0, 128}));      // navy
  EXPECT_EQ(ColorComponents(0x808080), (ColorRgb{128, 128, 128}));  // grey
  EXPECT_EQ(ColorComponents(0x00FFFF), (ColorRgb{255, 255, 0}));
  EXPECT_FALSE(IsSystemColor(0x808080));
  EXPECT_TRUE(IsSystemColor(0x8000000F));
  EXPECT_EQ(ColorComponents(0x8000000F), (ColorRgb{192, 192, 192}));  // button face
  EXPECT_EQ(ColorComponents(0x80000005), (ColorRgb{255, 255, 255}));  // window
  EXPECT_EQ(ColorComponents(0x80000012), (ColorRgb{0, 0, 0}));        // button text
  EXPECT_EQ(ColorValue(255, 128, 0), 0x0080FFu);
}

}  // namespace
}  // namespace tavex
