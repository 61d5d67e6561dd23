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

// A veil of one colour laid over a picture under texts: it dims (or
// lightens) the whole picture evenly, so that every text over it reads with
// one colour of its own wherever it stands, and coloured texts keep their
// colours.
struct PictureVeil {
  uint32_t colour = 0;  // black, or white over a picture that white veils with less
  int opacity = 0;      // 0 (the picture as it is) to 255 (the veil's colour alone)
  friend bool operator==(const PictureVeil&, const PictureVeil&) = default;
};

// What a black veil leaves of any picture: no colour under it lighter than
// this relative luminance. White text has 13 : 1 there, and the results' green,
// red and blue reach 4.5 : 1 as light, clear shades of their colour.
inline constexpr double kDarkVeilLuminance = 0.03;
// What a white veil leaves: no colour under it darker than this. Black text
// has 13 : 1, and green, red and blue reach 4.5 : 1 as dark shades.
inline constexpr double kLightVeilLuminance = 0.6;

// The colour a pixel of a picture shows through a veil, component by
// component (as a painter blends the veil's colour over it).
uint32_t Veiled(uint32_t pixel, const PictureVeil& veil);

// The veil for a picture of these colours: black or white, whichever needs
// less opacity, with the least opacity that brings every colour within
// kDarkVeilLuminance (kLightVeilLuminance). No colours: no veil.
PictureVeil VeilFor(std::span<const uint32_t> colours);

// The colour a text is drawn in over a veiled picture (the backdrop of its
// colours through the veil): the text's own where it keeps kReadableContrast
// with all of them; else a grey text turns white or black, whichever reads
// better, and a coloured text keeps its hue and its strength, made lighter
// (first to its purest, then towards white) or darker (towards black) by the
// least that reaches kReadableContrast.
uint32_t InkOverVeil(uint32_t text, const Backdrop& veiled);

}  // namespace tavex
