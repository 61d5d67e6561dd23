#include "components/text_contrast.h"

#include <algorithm>
#include <cmath>

#include "components/gradient.h"
#include "platform/colors.h"

namespace tavex {

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
// What an adjusted colour aims at, where it can be had: a margin over the
// least, so that anti-aliased edges of the letters still read.
constexpr double kComfortableContrast = 7.0;
constexpr int kMixSteps = 64;
// A colour whose strongest component stands less than this above its weakest
// reads as black, grey or white rather than as its hue; a dark one does so
// below kNearBlack.
constexpr int kLeastColourfulness = 64;
constexpr double kNearBlack = 0.05;

int Colourfulness(uint32_t colour) {
  const ColorRgb c = ColorComponents(TranslateColour(colour));
  return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue});
}

double Linear(uint8_t component) {
  const double c = component / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// `from` moved `step` / kMixSteps of the way to `to`, component by component.
uint32_t Mix(uint32_t from, uint32_t to, int step) {
  const ColorRgb a = ColorComponents(from);
  const ColorRgb b = ColorComponents(to);
  auto mix = [step](int x, int y) {
    return static_cast<int>(std::lround(x + (y - x) * static_cast<double>(step) / kMixSteps));
  };
  return ColorValue(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
}

// The least mix of `text` towards black or white that reaches `wanted`, or none (-1).
int64_t LeastMixReaching(uint32_t text, std::span<const uint32_t> backgrounds, double wanted) {
  for (int step = 1; step <= kMixSteps; ++step) {
    const uint32_t lighter = Mix(text, kWhite, step);
    const uint32_t darker = Mix(text, kBlack, step);
    const double light = LeastContrast(lighter, backgrounds);
    const double dark = LeastContrast(darker, backgrounds);
    if (light >= wanted || dark >= wanted) return light >= dark ? lighter : darker;
  }
  return -1;
}

}  // namespace

double RelativeLuminance(uint32_t colour) {
  const ColorRgb c = ColorComponents(TranslateColour(colour));
  return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

double ContrastRatio(uint32_t a, uint32_t b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double LeastContrast(uint32_t colour, std::span<const uint32_t> backgrounds) {
  double least = 21.0;
  for (uint32_t background : backgrounds)
    least = std::min(least, ContrastRatio(colour, background));
  return least;
}

uint32_t ReadableTextColour(uint32_t text, std::span<const uint32_t> backgrounds) {
  text = TranslateColour(text);
  if (LeastContrast(text, backgrounds) >= kReadableContrast) return text;
  const double white = LeastContrast(kWhite, backgrounds);
  const double black = LeastContrast(kBlack, backgrounds);
  const uint32_t plainer = white >= black ? kWhite : kBlack;
  // 1. A grey text (black, white, grey) turns black or white.
  const ColorRgb c = ColorComponents(text);
  if (c.red == c.green && c.green == c.blue) return plainer;
  // 2. A coloured text keeps its hue, lighter or darker by the least that reads well,
  //    or at least reads.
  for (double wanted : {kComfortableContrast, kReadableContrast}) {
    const int64_t mixed = LeastMixReaching(text, backgrounds, wanted);
    if (mixed >= 0) return static_cast<uint32_t>(mixed);
  }
  // 3. Neither: black or white.
  return plainer;
}

uint32_t ReadableTextColour(uint32_t text, uint32_t background) {
  return ReadableTextColour(text, std::span<const uint32_t>(&background, 1));
}

bool ShadeKeepsColour(uint32_t text, uint32_t background) {
  if (Colourfulness(text) < kLeastColourfulness) return true;
  const uint32_t shade = ReadableTextColour(text, background);
  return Colourfulness(shade) >= kLeastColourfulness || RelativeLuminance(shade) >= kNearBlack;
}

}  // namespace tavex
