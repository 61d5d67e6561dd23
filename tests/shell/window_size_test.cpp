#include "shell/window_size.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(MainWindowArea, TheWindowWithItsFrameFitsTheAvailableArea) {
  const struct {
    int screen_width;
    ScreenRect available;
    FrameWidths frame;
    ScreenRect area;
    bool fills;  // as tall as the area leaves room for: shown maximised
  } cases[] = {
      // No frame, a whole screen: the width, and the height the screen leaves.
      {1280, {0, 0, 1280, 1024}, {}, {0, 0, 1280, 962}, false},
      {1024, {0, 0, 1024, 768}, {}, {0, 0, 1024, 768}, true},
      // A title bar and borders, a panel at the top: the frame stays inside.
      {1280, {0, 32, 1280, 992}, {4, 30, 4, 4}, {4, 62, 1272, 958}, true},
      {2560, {0, 0, 2560, 1400}, {1, 37, 1, 1}, {1, 37, 2558, 1362}, true},
      {1600, {0, 0, 1600, 1000}, {0, 19, 0, 0}, {0, 19, 1600, 981}, true},
      // A panel at the left of a second screen.
      {1920, {1970, 0, 1870, 1080}, {2, 24, 2, 2}, {1972, 24, 1866, 1054}, true},
  };
  for (const auto& c : cases) {
    const ScreenRect area = MainWindowArea(c.screen_width, c.available, c.frame);
    EXPECT_EQ(area, c.area) << c.screen_width << " " << c.available.height;
    EXPECT_EQ(MainWindowFillsArea(c.screen_width, c.available, c.frame), c.fills)
        << c.screen_width << " " << c.available.height;
    // The frame around the area lies inside the available area.
    EXPECT_GE(area.left - c.frame.left, c.available.left);
    EXPECT_GE(area.top - c.frame.top, c.available.top);
    EXPECT_LE(area.left + area.width + c.frame.right, c.available.left + c.available.width);
    EXPECT_LE(area.top + area.height + c.frame.bottom, c.available.top + c.available.height);
  }
}

}  // namespace
}  // namespace tavex
