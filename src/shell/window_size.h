#pragma once

namespace tavex {

// A rectangle on the screen, in pixels.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The widths of a window's frame around its client area, in pixels.
struct FrameWidths {
  int left = 0;
  int top = 0;  // the title bar and the top border
  int right = 0;
  int bottom = 0;
};

// Where the main window's client area goes: as wide as the screen and that
// width / 1.33 high, each made smaller where the window with its frame would
// not fit into the screen's available area (the screen less its panels); the
// frame's top-left corner at the available area's.
ScreenRect MainWindowArea(int screen_width, const ScreenRect& available, const FrameWidths& frame);

// Whether that area is as tall as the available area leaves room for: the
// window is then shown maximised by the window manager.
bool MainWindowFillsArea(int screen_width, const ScreenRect& available, const FrameWidths& frame);

}  // namespace tavex
