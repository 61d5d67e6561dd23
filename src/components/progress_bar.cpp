/*
 * Computes what a progress bar shows: the rings of its border, its caption and the length of its
 * fill. The setters share min_, max_ and value_ and keep 0 <= min_ < max_ with value_ between
 * them, so the percentage and the fill can divide by max_ - min_. Mouse moves switch the border
 * between its flat and raised hover styles.
 */
#include "components/progress_bar.h"

#include "platform/numbers.h"

namespace tavex {

std::vector<EdgeKind> BorderRings(int32_t style, int width) {
  EdgeKind outer;
  EdgeKind inner;
  int outerRings;
  switch (style) {
    case kBorderSunken:
      outer = EdgeKind::SunkenOuter;
      inner = EdgeKind::SunkenInner;
      // Width 2 gives four rings: three outer and one inner here, two and two for the etched and
      // bump styles.
      outerRings = 2 * width - 1;
      break;
    case kBorderRaised:
    case kBorderHovered:
      outer = EdgeKind::RaisedOuter;
      inner = EdgeKind::RaisedInner;
      outerRings = 2 * width - 1;
      break;
    case kBorderEtched:
      outer = EdgeKind::SunkenOuter;
      inner = EdgeKind::RaisedInner;
      outerRings = width;
      break;
    case kBorderBump:
      outer = EdgeKind::RaisedOuter;
      inner = EdgeKind::SunkenInner;
      outerRings = width;
      break;
    default:
      return {};
  }
  std::vector<EdgeKind> rings;
  for (int i = 1; i <= 2 * width; ++i)
    rings.push_back(i <= outerRings ? outer : inner);
  return rings;
}

void ProgBarModel::SetMax(int32_t v) {
  if (v < 1) v = 1;
  if (v <= min_) v = min_ + 1;
  max_ = v;
  // max_ is already stored, because SetValue clamps against it.
  if (value_ > max_) SetValue(max_);
}

void ProgBarModel::SetMin(int32_t v) {
  // max_ is at least 1, so max_ - 1 is not negative and the second clamp cannot lift Min to Max.
  if (v >= max_) v = max_ - 1;
  if (v < 0) v = 0;
  min_ = v;
  if (value_ < min_) SetValue(min_);
}

void ProgBarModel::SetValue(int32_t v) {
  if (v > max_) v = max_;
  if (v < min_) v = min_;
  value_ = v;
}

std::string ProgBarModel::CaptionText(const std::string& caption, bool addPercent) const {
  if (!addPercent) return caption;
  const double percent = double(value_ - min_) / double(max_ - min_) * 100;
  return caption + " " + rt::CStr(percent) + "%";
}

int ProgBarModel::FilledPixels(int length) const {
  return int(rt::RoundHalfEven(double(value_ - min_) / double(max_ - min_) * length));
}

HoverChange ProgBarModel::MouseMove(bool inside) {
  if (BorderStyle != kBorderHover && !Hovering) return HoverChange::None;
  if (inside && !Hovering) {
    Hovering = true;
    BorderStyle = kBorderHovered;
    return HoverChange::Entered;
  }
  if (!inside && Hovering) {
    Hovering = false;
    BorderStyle = kBorderHover;
    return HoverChange::Left;
  }
  return HoverChange::None;
}

}  // namespace tavex
