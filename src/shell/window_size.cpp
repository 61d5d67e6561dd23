#include "shell/window_size.h"

#include <algorithm>

namespace tavex {

ScreenRect MainWindowArea(int screen_width, const ScreenRect& available, const FrameWidths& frame) {
  const int width = screen_width;
  const int height = static_cast<int>(width / 1.33);
  ScreenRect area;
  area.left = available.left + frame.left;
  area.top = available.top + frame.top;
  area.width = std::max(1, std::min(width, available.width - frame.left - frame.right));
  area.height = std::max(1, std::min(height, available.height - frame.top - frame.bottom));
  return area;
}

}  // namespace tavex
