#pragma once

#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <unordered_map>

#include "components/text_contrast.h"

namespace tavex {

// A picture laid under texts, shown through the veil its colours need
// (VeilFor), and the colour each text colour takes over all of it
// (InkOverVeil): a text in that colour keeps 4.5 : 1 over every pixel of the
// veiled picture, wherever it stands.
class VeiledPicture {
 public:
  VeiledPicture() = default;
  explicit VeiledPicture(const QImage& picture);

  bool isNull() const { return image_.isNull(); }
  // The picture through its veil.
  const QImage& Image() const { return image_; }
  const PictureVeil& Veil() const { return veil_; }
  // The colour a text of the colour is drawn in over the veiled picture.
  uint32_t Ink(uint32_t text) const;

 private:
  QImage image_;
  PictureVeil veil_;
  Backdrop backdrop_;  // every colour of the veiled picture
  mutable std::unordered_map<uint32_t, uint32_t> inks_;
};

// A control that lays a picture under its texts itself, through its veil,
// and draws the texts in the colours that read there (the grid, the Test
// Formula window's breakdown page).
class PictureUnderText {
 public:
  virtual ~PictureUnderText() = default;
  // The picture, repeated from the top-left corner; a null one for none.
  virtual void SetPicture(const QPixmap& picture) = 0;
  virtual const QPixmap& Picture() const = 0;
};

}  // namespace tavex
