/*
 * Splits a colour value into red, green and blue bytes, looking system colours up in a fixed table
 * first.
 */
#include "platform/colors.h"

namespace tavex {

ColorRgb ColorComponents(uint32_t value) {
  if (IsSystemColor(value)) {
    // The classic scheme's system colours, by index.
    static constexpr uint32_t kSystem[31] = {
        0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0,
        0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000,
        0xE1FFFF, 0x000000, 0xFF0000, 0xD08410, 0xB5B5B5, 0x800000, 0xC0C0C0};
    const uint32_t index = value & 0xFF;
    // &H8000000D has index 13 and gives 0x800000, which is blue 128 because red is the low byte;
    // an index past the table gives black.
    value = index < 31 ? kSystem[index] : 0;
  }
  return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
          static_cast<uint8_t>((value >> 16) & 0xFF)};
}

}  // namespace tavex
