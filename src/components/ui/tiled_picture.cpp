/*
 * Reduces a picture to a table of its distinct colours and one index for each pixel, then tells
 * what an area of the repeated picture covers. The constructor converts each colour and works out
 * its luminance once; At only looks them up, and takes areas that begin left of or above the
 * origin too.
 */
#include "components/ui/tiled_picture.h"

#include <algorithm>
#include <unordered_map>

#include "platform/colors.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

TiledPicture::TiledPicture(const QImage& picture) {
  if (picture.isNull()) return;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  width_ = rgb.width();
  height_ = rgb.height();
  pixels_.reserve(static_cast<size_t>(width_) * height_);
  // Each colour's luminance once: a picture has few colours beside its pixels.
  std::unordered_map<QRgb, uint32_t> index;
  for (int y = 0; y < height_; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width_; ++x) {
      // The index offered is the next free place in colours_; a colour met before keeps the one it
      // has. colours_ and luminances_ grow together, so one index serves both.
      const auto [at, added] = index.try_emplace(line[x], static_cast<uint32_t>(colours_.size()));
      if (added) {
        const uint32_t colour = FromQColor(QColor(line[x]));
        colours_.push_back(colour);
        luminances_.push_back(RelativeLuminance(colour));
      }
      pixels_.push_back(at->second);
    }
  }
}

TiledPicture::Under TiledPicture::At(const QRect& area) const {
  Under under;
  // Past this check the width, the height and the pixel count are above zero, so the divisions
  // below are defined.
  if (isNull() || area.isEmpty()) return under;
  // A picture's width (height) of the area holds every column (row) of the
  // picture that the rest repeats.
  const int columns = std::min(area.width(), width_);
  const int rows = std::min(area.height(), height_);
  // A remainder in C++ takes the sign of the dividend: in a picture 10 wide, -3 % 10 is -3, and
  // adding 10 gives column 7.
  const int left = ((area.left() % width_) + width_) % width_;
  const int top = ((area.top() % height_) + height_) % height_;
  std::vector<bool> seen(colours_.size());
  std::vector<double> luminances;
  uint64_t red = 0, green = 0, blue = 0;
  for (int row = 0; row < rows; ++row) {
    const uint32_t* line = pixels_.data() + static_cast<size_t>((top + row) % height_) * width_;
    for (int column = 0; column < columns; ++column) {
      const uint32_t colour = line[(left + column) % width_];
      if (!seen[colour]) {
        seen[colour] = true;
        luminances.push_back(luminances_[colour]);
      }
      const ColorRgb c = ColorComponents(colours_[colour]);
      red += c.red;
      green += c.green;
      blue += c.blue;
    }
  }
  const uint64_t count = static_cast<uint64_t>(rows) * columns;
  under.backdrop = Backdrop::FromLuminances(std::move(luminances));
  // Half the count is added to round to the nearest: a sum of 5 over 2 pixels gives 3.
  under.mean = ColorValue(static_cast<int>((red + count / 2) / count),
                          static_cast<int>((green + count / 2) / count),
                          static_cast<int>((blue + count / 2) / count));
  return under;
}

}  // namespace tavex
