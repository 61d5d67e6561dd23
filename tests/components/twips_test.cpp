#include "components/twips.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

// A grid row is the screen's height in twips / 450: one thirtieth of the
// screen's pixels, halves to the even neighbour.
TEST(GridRowHeight, GrowsWithTheScreenAndRoundsHalvesToEven) {
  struct Case {
    int32_t screen;
    double unrounded;
    int32_t row;
  } cases[] = {
      {768, 25.6, 26},
      {1024, 34.133333333333333, 34},
      {1000, 33.333333333333333, 33},
      {1440, 48, 48},
      {765, 25.5, 26},
      {795, 26.5, 26},
      {600, 20, 20},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(UnroundedGridRowHeight(c.screen), c.unrounded) << c.screen;
    EXPECT_EQ(GridRowHeight(c.screen), c.row) << c.screen;
  }
}

}  // namespace
}  // namespace tavex
