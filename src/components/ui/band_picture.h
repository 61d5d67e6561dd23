#pragma once

#include <QPixmap>
#include <initializer_list>
#include <string>

class QWidget;

namespace tavex {

// The main window's band picture (the theme's background file), laid under
// controls so that they stand on the band as the toolbars do.
class BandPicture {
 public:
  // Reads the picture; without a readable file there is nothing to lay.
  explicit BandPicture(const std::string& band_file);

  bool exists() const { return !picture_.isNull(); }
  // Lays the picture under each widget: a push button's face (drawn as the
  // face on any desktop style, with a caption readable over it), the filled
  // background of any other control. Does nothing without a picture.
  void LayUnder(std::initializer_list<QWidget*> widgets) const;
  void LayUnder(QWidget* widget) const { LayUnder({widget}); }

 private:
  QPixmap picture_;
};

}  // namespace tavex
