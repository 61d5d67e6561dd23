#include "components/text_contrast.h"

#include <algorithm>
#include <array>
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

// A component's linear light, 0 to 1, by its value: worked out once.
double Linear(uint8_t component) {
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> values{};
    for (size_t i = 0; i < values.size(); ++i) {
      const double c = static_cast<double>(i) / 255.0;
      values[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return values;
  }();
  return linear[component];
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

// The contrast ratio of two relative luminances.
double LuminanceRatio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The least mix of `text` towards black or white that reaches `wanted`, or none (-1).
int64_t LeastMixReaching(uint32_t text, const Backdrop& backdrop, double wanted) {
  for (int step = 1; step <= kMixSteps; ++step) {
    const uint32_t lighter = Mix(text, kWhite, step);
    const uint32_t darker = Mix(text, kBlack, step);
    const double light = backdrop.LeastContrast(lighter);
    const double dark = backdrop.LeastContrast(darker);
    if (light >= wanted || dark >= wanted) return light >= dark ? lighter : darker;
  }
  return -1;
}

// A coloured text at its purest: its components scaled until the largest is 255.
uint32_t Purest(uint32_t colour) {
  const ColorRgb c = ColorComponents(colour);
  const int largest = std::max({c.red, c.green, c.blue});
  if (largest == 0) return colour;
  auto scaled = [largest](int x) { return static_cast<int>(std::lround(x * 255.0 / largest)); };
  return ColorValue(scaled(c.red), scaled(c.green), scaled(c.blue));
}

// The step-th lighter shade of a colour, keeping its hue: up to kMixSteps
// towards its purest, then towards white.
uint32_t Lighter(uint32_t colour, int step) {
  return step <= kMixSteps ? Mix(colour, Purest(colour), step)
                           : Mix(Purest(colour), kWhite, step - kMixSteps);
}

// The least opacity of a veil of `colour` that brings every luminance of the
// colours within `bound` (at most it for black, at least it for white).
int LeastOpacity(uint32_t colour, std::span<const uint32_t> colours, double bound) {
  const bool dark = colour == kBlack;
  auto veils = [&](int opacity) {
    for (uint32_t pixel : colours) {
      const double luminance = RelativeLuminance(Veiled(pixel, {colour, opacity}));
      if (dark ? luminance > bound : luminance < bound) return false;
    }
    return true;
  };
  // The veiled colours draw towards the veil's as it thickens: the least that
  // veils is found by halves.
  int low = 0, high = 255;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (veils(middle))
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

}  // namespace

double RelativeLuminance(uint32_t colour) {
  const ColorRgb c = ColorComponents(TranslateColour(colour));
  return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

double ContrastRatio(uint32_t a, uint32_t b) {
  return LuminanceRatio(RelativeLuminance(a), RelativeLuminance(b));
}

double LeastContrast(uint32_t colour, std::span<const uint32_t> backgrounds) {
  double least = 21.0;
  for (uint32_t background : backgrounds)
    least = std::min(least, ContrastRatio(colour, background));
  return least;
}

Backdrop::Backdrop(std::span<const uint32_t> colours) {
  luminances_.reserve(colours.size());
  for (uint32_t colour : colours)
    luminances_.push_back(RelativeLuminance(colour));
  std::sort(luminances_.begin(), luminances_.end());
}

Backdrop Backdrop::FromLuminances(std::vector<double> luminances) {
  Backdrop backdrop;
  backdrop.luminances_ = std::move(luminances);
  std::sort(backdrop.luminances_.begin(), backdrop.luminances_.end());
  return backdrop;
}

double Backdrop::LeastContrast(uint32_t colour) const {
  // The contrast falls as two luminances draw together: the least is with the
  // nearest luminance above or below the colour's.
  const double luminance = RelativeLuminance(colour);
  const auto above = std::lower_bound(luminances_.begin(), luminances_.end(), luminance);
  double least = 21.0;
  if (above != luminances_.end()) least = LuminanceRatio(luminance, *above);
  if (above != luminances_.begin()) least = std::min(least, LuminanceRatio(luminance, above[-1]));
  return least;
}

uint32_t ReadableTextColour(uint32_t text, std::span<const uint32_t> backgrounds) {
  return ReadableTextColour(text, Backdrop(backgrounds));
}

uint32_t ReadableTextColour(uint32_t text, const Backdrop& backdrop) {
  text = TranslateColour(text);
  if (backdrop.LeastContrast(text) >= kReadableContrast) return text;
  const double white = backdrop.LeastContrast(kWhite);
  const double black = backdrop.LeastContrast(kBlack);
  const uint32_t plainer = white >= black ? kWhite : kBlack;
  // 1. A grey text (black, white, grey) turns black or white.
  const ColorRgb c = ColorComponents(text);
  if (c.red == c.green && c.green == c.blue) return plainer;
  // 2. A coloured text keeps its hue, lighter or darker by the least that reads well,
  //    or at least reads.
  for (double wanted : {kComfortableContrast, kReadableContrast}) {
    const int64_t mixed = LeastMixReaching(text, backdrop, wanted);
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

uint32_t Veiled(uint32_t pixel, const PictureVeil& veil) {
  const ColorRgb p = ColorComponents(pixel);
  const ColorRgb v = ColorComponents(veil.colour);
  auto blend = [&veil](int under, int over) {
    return under + ((over - under) * veil.opacity + (over > under ? 127 : -127)) / 255;
  };
  return ColorValue(blend(p.red, v.red), blend(p.green, v.green), blend(p.blue, v.blue));
}

PictureVeil VeilFor(std::span<const uint32_t> colours) {
  if (colours.empty()) return {};
  const PictureVeil dark{kBlack, LeastOpacity(kBlack, colours, kDarkVeilLuminance)};
  const PictureVeil light{kWhite, LeastOpacity(kWhite, colours, kLightVeilLuminance)};
  return light.opacity < dark.opacity ? light : dark;
}

uint32_t InkOverVeil(uint32_t text, const Backdrop& veiled) {
  text = TranslateColour(text);
  if (veiled.LeastContrast(text) >= kReadableContrast) return text;
  const bool lighter = veiled.LeastContrast(kWhite) >= veiled.LeastContrast(kBlack);
  const uint32_t plain = lighter ? kWhite : kBlack;
  // 1. A grey text turns white or black.
  const ColorRgb c = ColorComponents(text);
  if (c.red == c.green && c.green == c.blue) return plain;
  // 2. A coloured text, lighter or darker by the least that reads.
  const int steps = lighter ? 2 * kMixSteps : kMixSteps;
  for (int step = 1; step <= steps; ++step) {
    const uint32_t shade = lighter ? Lighter(text, step) : Mix(text, kBlack, step);
    if (veiled.LeastContrast(shade) >= kReadableContrast) return shade;
  }
  // 3. None reads (no veil under it): white or black.
  return plain;
}

}  // namespace tavex
