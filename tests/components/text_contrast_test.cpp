#include "components/text_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/colors.h"

namespace tavex {
namespace {

TEST(TextContrast, RatiosOfTheGuidelines) {
  const struct {
    uint32_t a, b;
    double ratio;
  } cases[] = {
      {0x000000, 0xFFFFFF, 21.0},   // the most there is
      {0xFFFFFF, 0xFFFFFF, 1.0},    // the least
      {0x777777, 0xFFFFFF, 4.48},   // the guidelines' example just under 4.5 ...
      {0x767676, 0xFFFFFF, 4.54},   // ... and just over
      {0x0000FF, 0xFFFFFF, 4.00},   // red on white
      {0x800000, 0xFFFFFF, 16.01},  // navy (blue in the third byte) on white
      {0x008000, 0x00FFFF, 4.79},   // green on yellow
      {0x000000, 0x808000, 4.40},   // black on teal
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
    EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
  }
  EXPECT_NEAR(RelativeLuminance(0x0000FF), 0.2126, 1e-4);
  EXPECT_NEAR(RelativeLuminance(0x00FF00), 0.7152, 1e-4);
  EXPECT_NEAR(RelativeLuminance(0xFF0000), 0.0722, 1e-4);
  // A system colour counts as the colour it names (button text: black).
  EXPECT_DOUBLE_EQ(ContrastRatio(0x80000012, 0xFFFFFF), 21.0);
}

TEST(TextContrast, LeastContrastIsTheWorstBackground) {
  const std::vector<uint32_t> gradient = {0xFFFFFF, 0x808080, 0x000000};
  EXPECT_NEAR(LeastContrast(0x000000, gradient), 1.0, 1e-9);
  EXPECT_NEAR(LeastContrast(0xFFFFFF, gradient), 1.0, 1e-9);
  EXPECT_NEAR(LeastContrast(0x000000, std::vector<uint32_t>{0xFFFFFF, 0x808080}), 5.32, 0.01);
  EXPECT_DOUBLE_EQ(LeastContrast(0x123456, {}), 21.0);
}

// A backdrop answers as the list of its colours does, for any colour, and
// a text made readable over it reads over each of them.
TEST(TextContrast, ABackdropMeasuresAsTheColoursUnderTheText) {
  const struct {
    const char* what;
    std::vector<uint32_t> under;
    bool readable;  // some colour reads over all of them
  } cases[] = {
      {"one colour", {0x808000}, true},
      {"dark and light", {0x101010, 0xF0F0F0}, false},
      {"a picture's many colours, some twice",
       {0x000000, 0x202060, 0x606020, 0x808080, 0xC0C0C0, 0x606020, 0xFFFFFF, 0x0080FF},
       false},
      {"a dark picture", {0x101030, 0x301010, 0x202020}, true},
      {"none", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Backdrop backdrop(c.under);
    std::vector<double> luminances;
    for (uint32_t colour : c.under)
      luminances.push_back(RelativeLuminance(colour));
    const Backdrop from_luminances = Backdrop::FromLuminances(luminances);
    for (int red = 0; red < 256; red += 51)
      for (int green = 0; green < 256; green += 51)
        for (int blue = 0; blue < 256; blue += 85) {
          const uint32_t colour = ColorValue(red, green, blue);
          EXPECT_DOUBLE_EQ(backdrop.LeastContrast(colour), LeastContrast(colour, c.under));
          EXPECT_DOUBLE_EQ(from_luminances.LeastContrast(colour), LeastContrast(colour, c.under));
        }
    for (uint32_t text : {0x000000u, 0x0000FFu, 0x008000u}) {
      EXPECT_EQ(ReadableTextColour(text, backdrop), ReadableTextColour(text, c.under));
      EXPECT_EQ(LeastContrast(ReadableTextColour(text, backdrop), c.under) >= kReadableContrast,
                c.readable)
          << std::hex << text;
    }
  }
}

// The hue of a colour: which components are the largest and the smallest.
struct Order {
  int largest, smallest;
  friend bool operator==(const Order&, const Order&) = default;
};
Order HueOrder(uint32_t colour) {
  const ColorRgb c = ColorComponents(colour);
  const int v[3] = {c.red, c.green, c.blue};
  Order o{0, 0};
  for (int i = 1; i < 3; ++i) {
    if (v[i] > v[o.largest]) o.largest = i;
    if (v[i] < v[o.smallest]) o.smallest = i;
  }
  return o;
}

TEST(TextContrast, ReadableColourKeepsWhatReadsAndMendsWhatDoesNot) {
  const struct {
    const char* what;
    uint32_t text;
    std::vector<uint32_t> under;
    uint32_t expected;  // 0xFFFFFFFF: a colour of the text's hue, not given here
  } cases[] = {
      {"black on white stays", 0x000000, {0xFFFFFF}, 0x000000},
      {"white on navy stays", 0xFFFFFF, {0x800000}, 0xFFFFFF},
      {"green on yellow stays (4.79)", 0x008000, {0x00FFFF}, 0x008000},
      {"black on navy turns white", 0x000000, {0x800000}, 0xFFFFFF},
      {"black on the black end of a gradient turns white",
       0x000000,
       {0x202000, 0x000000},
       0xFFFFFF},
      {"white on light yellow turns black", 0xFFFFFF, {0xC0FFFF}, 0x000000},
      {"grey on teal: white reads better than black (4.77 to 4.40)",
       0x808080,
       {0x808000},
       0xFFFFFF},
      {"button text (a system colour) on navy turns white", 0x80000012, {0x800000}, 0xFFFFFF},
      {"red on navy: a lighter red", 0x0000FF, {0x800000}, 0xFFFFFFFF},
      {"green on dark blue rows: a lighter green", 0x008000, {0xC00000}, 0xFFFFFFFF},
      // On red even black has only 5.25 : 1: a dark blue that reaches 4.5.
      {"blue on red rows", 0xFF0000, {0x0000FF}, 0xFFFFFFFF},
      {"red on light grey: a darker red", 0x0000FF, {0xE0E0E0}, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t shown = ReadableTextColour(c.text, c.under);
    EXPECT_GE(LeastContrast(shown, c.under), kReadableContrast) << std::hex << shown;
    if (c.expected != 0xFFFFFFFF) {
      EXPECT_EQ(shown, c.expected) << std::hex << shown;
    } else {
      EXPECT_NE(shown, c.text);
      EXPECT_EQ(HueOrder(shown), HueOrder(c.text)) << std::hex << shown;
      // Mended with a margin, 7 : 1, where black or white would have it.
      if (std::max(LeastContrast(0x000000, c.under), LeastContrast(0xFFFFFF, c.under)) >= 7.0) {
        EXPECT_GE(LeastContrast(shown, c.under), 7.0) << std::hex << shown;
      }
    }
  }
  // One background given on its own is the same as a list of one.
  EXPECT_EQ(ReadableTextColour(0x0000FF, 0x800000),
            ReadableTextColour(0x0000FF, std::vector<uint32_t>{0x800000}));
}

// Over pure red every readable shade is near-black: a green and a red text
// there no longer tell apart by colour, a blue one still does; a lighter
// shade keeps its colour.
TEST(TextContrast, AShadeKeepsItsColourUnlessItHadToTurnNearlyBlack) {
  const struct {
    const char* what;
    uint32_t text, under;
    bool kept;
  } cases[] = {
      {"green on white", 0x008000, 0xFFFFFF, true},
      {"red on white, darker", 0x0000FF, 0xFFFFFF, true},
      {"red on yellow, darker", 0x0000FF, 0x00FFFF, true},
      {"blue on red, darker", 0xFF0000, 0x0000FF, true},
      {"blue on dark blue, lighter", 0xFF0000, 0xC00000, true},
      {"green on red", 0x008000, 0x0000FF, false},
      {"red on red", 0x0000FF, 0x0000FF, false},
      {"green on orange", 0x008000, 0x0080FF, false},
      {"black on red has no colour to lose", 0x000000, 0x0000FF, true},
      {"grey on navy has none either", 0x808080, 0x800000, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShadeKeepsColour(c.text, c.under), c.kept)
        << c.what << ": " << std::hex << ReadableTextColour(c.text, c.under);
}

TEST(TextContrast, WhereNothingReadsTheBetterOfBlackAndWhite) {
  // A text across the whole of a yellow-to-black gradient: no colour reads on
  // both ends; white is the better (1.07 on yellow against 1.0 on black).
  const std::vector<uint32_t> whole = {0x00FFFF, 0x008080, 0x000000};
  EXPECT_EQ(ReadableTextColour(0x0000FF, whole), 0xFFFFFFu);
  EXPECT_EQ(ReadableTextColour(0x000000, whole), 0xFFFFFFu);
}

// A veil blends its colour over each component of a pixel, rounded.
TEST(PictureVeil, BlendsItsColourOverEachComponent) {
  const struct {
    uint32_t pixel;
    PictureVeil veil;
    uint32_t shown;
  } cases[] = {
      {0x3080C0, {0x000000, 0}, 0x3080C0},    // no veil
      {0x3080C0, {0x000000, 255}, 0x000000},  // the veil alone
      {0x3080C0, {0xFFFFFF, 255}, 0xFFFFFF},
      {0xFFFFFF, {0x000000, 128}, 0x7F7F7F},  // 255 - 128.5, rounded
      {0x000000, {0xFFFFFF, 128}, 0x808080},
      {0x0000FF, {0x000000, 51}, 0x0000CC},  // a fifth of red gone
      {0x00FF00, {0xFFFFFF, 51}, 0x33FF33},  // a fifth of the way to white
  };
  for (const auto& c : cases)
    EXPECT_EQ(Veiled(c.pixel, c.veil), c.shown)
        << std::hex << c.pixel << " under " << c.veil.colour << " " << std::dec << c.veil.opacity;
}

// The veil of a picture is black or white, whichever needs less (white over
// light pictures, black over dark ones), and the least that brings every
// colour of the picture within its bound: one step thinner, some colour is
// out of it. A picture already within a bound keeps its colours.
// Whether a veil brings every colour within its bound.
bool WithinBound(std::span<const uint32_t> colours, const PictureVeil& veil) {
  for (uint32_t colour : colours) {
    const double luminance = RelativeLuminance(Veiled(colour, veil));
    if (veil.colour == 0x000000 ? luminance > kDarkVeilLuminance : luminance < kLightVeilLuminance)
      return false;
  }
  return true;
}

TEST(PictureVeil, TheLeastVeilThatBringsEveryColourWithinItsBound) {
  const struct {
    const char* what;
    std::vector<uint32_t> colours;
    uint32_t veil;  // 0x123456: whichever the colours need less of
    bool none;      // no veil needed
  } cases[] = {
      {"white", {0xFFFFFF}, 0xFFFFFF, true},
      {"black", {0x000000}, 0x000000, true},
      {"light shades", {0xF0F0E0, 0xC0E0FF, 0xA0A0A0}, 0xFFFFFF, false},
      {"dark shades", {0x201010, 0x402000, 0x104010}, 0x000000, false},
      {"a photograph's black, grey and white", {0x000000, 0x808080, 0xFFFFFF}, 0x123456, false},
      {"dark with a bright yellow", {0x100000, 0x001020, 0x00E0F0}, 0x123456, false},
      {"light with a navy", {0xF0F0F0, 0xE0FFFF, 0x800000}, 0x123456, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureVeil veil = VeilFor(c.colours);
    EXPECT_EQ(veil.opacity == 0, c.none) << veil.opacity;
    // The least of each colour, one opacity after the other; black where they tie.
    PictureVeil least[2] = {{0x000000, 0}, {0xFFFFFF, 0}};
    for (PictureVeil& each : least)
      while (!WithinBound(c.colours, each))
        ++each.opacity;
    const PictureVeil& lesser = least[1].opacity < least[0].opacity ? least[1] : least[0];
    EXPECT_EQ(veil, lesser) << std::hex << veil.colour << std::dec << " " << veil.opacity;
    if (c.veil != 0x123456) {
      EXPECT_EQ(veil.colour, c.veil);
    }
  }
  EXPECT_EQ(VeilFor({}), PictureVeil{});
}

int Colourfulness(uint32_t colour) {
  const ColorRgb c = ColorComponents(colour);
  return std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue});
}

// Over any veiled picture, dark or light: every text keeps 4.5 : 1 with every
// colour of it; black and white turn white or black; the results' green, red
// and blue stay clear shades of their colours (their largest and smallest
// components where they were, far apart), never near-white or near-black.
TEST(PictureVeil, InksKeepTheLeastContrastAndTheirColours) {
  const std::vector<std::vector<uint32_t>> pictures = {
      {0x000000, 0x808080, 0xFFFFFF},  // both ends of the scale
      {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00},
      {0x201010, 0x402000, 0x00E0F0},
      {0xF0F0F0, 0xE0FFFF, 0x800000},
      {0x6080A0},
  };
  const uint32_t greys[] = {0x000000, 0xFFFFFF, 0x808080};
  const uint32_t colours[] = {0x008000, 0x0000FF, 0xFF0000, 0x0080FF};  // green, red, blue, orange
  for (const std::vector<uint32_t>& picture : pictures) {
    const PictureVeil veil = VeilFor(picture);
    std::vector<uint32_t> veiled;
    for (uint32_t colour : picture)
      veiled.push_back(Veiled(colour, veil));
    const Backdrop backdrop(veiled);
    SCOPED_TRACE(::testing::Message() << std::hex << "picture " << picture.front() << " veil "
                                      << veil.colour << std::dec << " " << veil.opacity);
    for (uint32_t text : greys) {
      const uint32_t ink = InkOverVeil(text, backdrop);
      EXPECT_GE(LeastContrast(ink, veiled), kReadableContrast) << std::hex << text;
      EXPECT_EQ(Colourfulness(ink), 0) << std::hex << text << " " << ink;
    }
    for (uint32_t text : colours) {
      const uint32_t ink = InkOverVeil(text, backdrop);
      EXPECT_GE(LeastContrast(ink, veiled), kReadableContrast) << std::hex << text << " " << ink;
      EXPECT_EQ(HueOrder(ink), HueOrder(text)) << std::hex << text << " " << ink;
      EXPECT_GE(Colourfulness(ink), 96) << std::hex << text << " " << ink;
    }
  }
  // A text that reads keeps its own colour.
  EXPECT_EQ(InkOverVeil(0x008000, Backdrop(std::vector<uint32_t>{0xFFFFFF})), 0x008000u);
}

}  // namespace
}  // namespace tavex
