#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tavex {

// How readable a text colour is over what lies under it, by the contrast
// ratio of the web's accessibility guidelines: (L1 + 0.05) / (L2 + 0.05)
// of the relative luminances, from 1 (the same) to 21 (black on white).
// Colours are colour values (red in the low byte); system colours are
// translated first.

// The least contrast body text keeps with its background.
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(uint32_t colour);

// The contrast ratio of two colours, 1 to 21, the same whichever is given first.
double ContrastRatio(uint32_t a, uint32_t b);

// The smallest contrast of a colour with any of the backgrounds; 21 when there is none.
double LeastContrast(uint32_t colour, std::span<const uint32_t> backgrounds);

// What lies under a text, kept as the relative luminances of its colours (a
// contrast depends on nothing else), sorted, so that the least contrast of a
// colour with all of them is found at once: a picture's area has thousands.
class Backdrop {
 public:
  Backdrop() = default;
  explicit Backdrop(std::span<const uint32_t> colours);
  // From relative luminances, 0 to 1, in any order.
  static Backdrop FromLuminances(std::vector<double> luminances);

  // The smallest contrast of a colour with any of the backdrop's; 21 when it is empty.
  double LeastContrast(uint32_t colour) const;

 private:
  std::vector<double> luminances_;  // ascending
};

// The colour to draw a text of colour `text` in over the backgrounds (the
// colours under it) so that it keeps kReadableContrast with every one:
// `text` itself when it does. Otherwise a grey text turns black or white,
// and a coloured text keeps its hue, made lighter or darker by the least
// that gives 7 : 1 or, where that cannot be had, kReadableContrast; black
// or white, whichever reads better, when neither can be had.
uint32_t ReadableTextColour(uint32_t text, std::span<const uint32_t> backgrounds);

// The same over a backdrop.
uint32_t ReadableTextColour(uint32_t text, const Backdrop& backdrop);

// The same over one background colour.
uint32_t ReadableTextColour(uint32_t text, uint32_t background);

// Whether a coloured text still shows its colour over the background once
// ReadableTextColour has made it readable there: false where the readable
// shade is near-black (relative luminance under 0.05) and its strongest
// component stands less than a quarter of the scale above its weakest (green
// and red over pure red both turn near-black and no longer tell apart). A
// lighter shade keeps its hue; a text with no colour of its own (black, grey,
// white) has none to lose.
bool ShadeKeepsColour(uint32_t text, uint32_t background);

}  // namespace tavex
