#pragma once

namespace tavex {

// A rectangle in pixels; right and bottom are outside it.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace tavex
