#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "components/text_contrast.h"

namespace tavex {

// A picture repeated over a widget from its top-left corner, as a texture
// brush fills a widget's background: what lies under an area of the widget.
class TiledPicture {
 public:
  TiledPicture() = default;
  explicit TiledPicture(const QImage& picture);

  bool isNull() const { return width_ == 0; }

  // The colours under an area (widget coordinates): every one of them, for
  // contrasts, and their mean. An empty area has none (and a black mean).
  struct Under {
    Backdrop backdrop;
    uint32_t mean = 0;
  };
  Under At(const QRect& area) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> colours_;   // the picture's distinct colours
  std::vector<double> luminances_;  // of colours_
  std::vector<uint32_t> pixels_;    // index into colours_, row by row
};

}  // namespace tavex
