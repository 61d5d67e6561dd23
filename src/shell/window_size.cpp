/*
 * Fits the main window's client area into the available area. Design height and frame room
 * together decide both the area's height and whether it counts as filled, so the two functions
 * must keep using the same pair.
 */
#include "shell/window_size.h"

#include <algorithm>

namespace tavex {

namespace {

// The main window's height before the available area limits it.
int DesignHeight(int screen_width) {
  // The fraction is cut off: 1280 / 1.33 is 962.4, giving 962.
  return static_cast<int>(screen_width / 1.33);
}

int RoomForHeight(const ScreenRect& available, const FrameWidths& frame) {
  return available.height - frame.top - frame.bottom;
}

}  // namespace

ScreenRect MainWindowArea(int screen_width, const ScreenRect& available, const FrameWidths& frame) {
  ScreenRect area;
  area.left = available.left + frame.left;
  area.top = available.top + frame.top;
  // The floor of 1 keeps a frame larger than the available area from giving a zero or negative
  // size.
  area.width = std::max(1, std::min(screen_width, available.width - frame.left - frame.right));
  area.height = std::max(1, std::min(DesignHeight(screen_width), RoomForHeight(available, frame)));
  return area;
}

bool MainWindowFillsArea(int screen_width, const ScreenRect& available, const FrameWidths& frame) {
  return DesignHeight(screen_width) >= RoomForHeight(available, frame);
}

}  // namespace tavex
