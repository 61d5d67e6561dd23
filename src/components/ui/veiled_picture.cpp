/*
 * Works on distinct colours first and pixels last: the constructor collects the colours, derives
 * one veil for the whole set and repaints the image through a table from each colour to its veiled
 * one. Ink then fits text colours to the backdrop those veiled colours form.
 */
#include "components/ui/veiled_picture.h"

#include <vector>

#include "platform/ui/qt_colors.h"

namespace tavex {

VeiledPicture::VeiledPicture(const QImage& picture) {
  if (picture.isNull()) return;
  // 1. The picture's colours, each once.
  image_ = picture.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<QRgb, QRgb> through;
  for (int y = 0; y < image_.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = 0; x < image_.width(); ++x)
      through.emplace(line[x], 0);
  }
  std::vector<uint32_t> colours;
  colours.reserve(through.size());
  for (const auto& colour : through)
    colours.push_back(FromQColor(QColor(colour.first)));
  // 2. The veil they need, and each colour through it.
  veil_ = VeilFor(colours);
  std::vector<uint32_t> veiled;
  veiled.reserve(colours.size());
  // Replaces the zeros stored while collecting; the repainting below takes its pixels from these
  // entries.
  for (auto& [rgb, shown] : through) {
    veiled.push_back(Veiled(FromQColor(QColor(rgb)), veil_));
    shown = ToQColor(veiled.back()).rgb();
  }
  backdrop_ = Backdrop(veiled);
  // 3. The picture as it shows.
  for (int y = 0; y < image_.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = 0; x < image_.width(); ++x)
      line[x] = through[line[x]];
  }
}

// Each text colour is worked out once and remembered in inks_, mutable for that; no method changes
// backdrop_ after construction, so a remembered ink stays right.
uint32_t VeiledPicture::Ink(uint32_t text) const {
  if (const auto it = inks_.find(text); it != inks_.end()) return it->second;
  const uint32_t ink = InkOverVeil(text, backdrop_);
  inks_.emplace(text, ink);
  return ink;
}

}  // namespace tavex
