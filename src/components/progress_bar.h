#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavex {

// The single-ring edges a border is drawn with.
enum class EdgeKind { RaisedOuter = 1, SunkenOuter = 2, RaisedInner = 4, SunkenInner = 8 };

// Border styles of the progress bar.
enum ProgBarBorderStyle : int32_t {
  kBorderNone = 0,
  kBorderSunken = 1,
  kBorderRaised = 2,
  kBorderEtched = 3,
  kBorderBump = 4,
  kBorderHover = 5,    // flat until the mouse is over the bar
  kBorderHovered = 6,  // raised while the mouse is over the bar
};

// The one-pixel rings of a border, outermost first: 2 x width rings, of the
// outer kind first and the inner kind after. No rings for styles 0 and 5 and
// for unknown styles.
std::vector<EdgeKind> BorderRings(int32_t style, int width);

// What a mouse move did to the hover state of the bar.
enum class HoverChange { None, Entered, Left };

// State and arithmetic of the progress bar: limits with their clamping, the
// caption text, the filled length and the hover states.
class ProgBarModel {
 public:
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Value() const { return value_; }

  // Max is at least 1 and above Min; Value follows it down.
  void SetMax(int32_t v);
  // Min is at least 0 and below Max; Value follows it up.
  void SetMin(int32_t v);
  // Value is clamped to Min..Max.
  void SetValue(int32_t v);

  // The text drawn on the bar: the caption, or with addPercent the caption, a
  // blank, the percentage in its shortest form (50, 33.3333333333333) and "%".
  std::string CaptionText(const std::string& caption, bool addPercent) const;

  // How many of length pixels the filled part covers (Value - Min of Max - Min).
  int FilledPixels(int length) const;

  int32_t BorderStyle = kBorderNone;
  bool Hovering = false;

  // A mouse move over a bar of style 5 (or one hovered): entering switches to
  // the raised style 6, leaving back to 5.
  HoverChange MouseMove(bool inside);

 private:
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t value_ = 50;
};

}  // namespace tavex
