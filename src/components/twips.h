#pragma once

namespace tavex {

// Positions and sizes of the controls are in twips: 1440 to the inch, 15 to a
// pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace tavex
