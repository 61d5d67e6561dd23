#pragma once

#include <cstdint>

namespace tavex {

// Colours are 32-bit values with red in the low byte, then green, then blue.
// Values from &H80000000 up name system colours (the low byte is the index).
struct ColorRgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const ColorRgb&, const ColorRgb&) = default;
};

// Whether a colour value names a system colour (its top bit is set).
constexpr bool IsSystemColor(uint32_t value) {
  return (value & 0x80000000u) != 0;
}

// The red, green and blue of a colour value; a system colour is first
// translated through the classic desktop scheme (button face &HC0C0C0 ...).
ColorRgb ColorComponents(uint32_t value);

// A colour value from its components.
constexpr uint32_t ColorValue(int red, int green, int blue) {
  return static_cast<uint32_t>(red & 0xFF) | (static_cast<uint32_t>(green & 0xFF) << 8) |
         (static_cast<uint32_t>(blue & 0xFF) << 16);
}

}  // namespace tavex
