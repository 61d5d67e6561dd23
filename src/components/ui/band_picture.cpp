#include "components/ui/band_picture.h"

#include <QBrush>
#include <QPalette>
#include <QPushButton>

#include "platform/files.h"

namespace tavex {

BandPicture::BandPicture(const std::string& band_file) {
  if (FileExists(band_file)) picture_.load(QString::fromStdString(band_file));
}

void BandPicture::LayUnder(std::initializer_list<QWidget*> widgets) const {
  if (!exists()) return;
  for (QWidget* widget : widgets) {
    const bool button = qobject_cast<QPushButton*>(widget) != nullptr;
    QPalette palette = widget->palette();
    palette.setBrush(button ? QPalette::Button : QPalette::Window, QBrush(picture_));
    widget->setPalette(palette);
    if (!button) widget->setAutoFillBackground(true);
  }
}

}  // namespace tavex
