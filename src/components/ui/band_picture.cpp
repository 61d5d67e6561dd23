#include "components/ui/band_picture.h"

#include <QApplication>
#include <QBrush>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <vector>

#include "components/text_contrast.h"
#include "platform/files.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

// The mean colour of a picture.
QColor MeanColour(const QPixmap& picture) {
  return picture.toImage()
      .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .pixelColor(0, 0);
}

// The desktop's style, with a push button whose face brush is a picture
// showing that picture: the style draws the button's frame and bevel in the
// picture's mean colour (a style that shades a face from its brush's colour
// would paint a picture's face black), the picture fills the face within, a
// little darker while the button is down or checked, faded while disabled.
class PictureFaceStyle : public QProxyStyle {
 public:
  PictureFaceStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const QBrush face = option->palette.button();
    if (element != PE_PanelButtonCommand || face.style() != Qt::TexturePattern) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    // 1. The style's frame and bevel, in the picture's colour.
    const QColor mean = Mean(face.texture());
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
      QStyleOptionButton plain(*button);
      plain.palette.setColor(QPalette::Button, mean);
      QProxyStyle::drawPrimitive(element, &plain, painter, widget);
    } else {
      QStyleOption plain(*option);
      plain.palette.setColor(QPalette::Button, mean);
      QProxyStyle::drawPrimitive(element, &plain, painter, widget);
    }
    // 2. The picture within, from the face's corner.
    const QRect inner = option->rect.adjusted(2, 2, -2, -2);
    painter->save();
    painter->setBrushOrigin(inner.topLeft());
    painter->fillRect(inner, face);
    if (!(option->state & State_Enabled))
      painter->fillRect(inner, QColor(255, 255, 255, 110));
    else if (option->state & (State_Sunken | State_On))
      painter->fillRect(inner, QColor(0, 0, 0, 60));
    painter->restore();
  }

  // The one instance the buttons share.
  static PictureFaceStyle* Shared() {
    static QPointer<PictureFaceStyle> shared;
    if (!shared) {
      shared = new PictureFaceStyle;
      shared->setParent(qApp);
    }
    return shared;
  }

 private:
  QColor Mean(const QPixmap& picture) const {
    auto found = means_.find(picture.cacheKey());
    if (found == means_.end()) found = means_.insert(picture.cacheKey(), MeanColour(picture));
    return *found;
  }
  mutable QHash<qint64, QColor> means_;
};

// The colours a text laid over the picture stands on, sampled.
std::vector<uint32_t> ColoursOf(const QPixmap& picture) {
  const QImage small =
      picture.toImage().scaled(16, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  std::vector<uint32_t> colours;
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x)
      colours.push_back(FromQColor(small.pixelColor(x, y)));
  return colours;
}

}  // namespace

BandPicture::BandPicture(const std::string& band_file) {
  if (FileExists(band_file)) picture_.load(QString::fromStdString(band_file));
}

void BandPicture::LayUnder(std::initializer_list<QWidget*> widgets) const {
  if (!exists()) return;
  std::vector<uint32_t> colours;
  for (QWidget* widget : widgets) {
    const bool button = qobject_cast<QPushButton*>(widget) != nullptr;
    QPalette palette = widget->palette();
    palette.setBrush(button ? QPalette::Button : QPalette::Window, QBrush(picture_));
    if (button) {
      // A caption readable over the picture, dimmed while disabled.
      if (colours.empty()) colours = ColoursOf(picture_);
      const QColor text =
          ToQColor(ReadableTextColour(FromQColor(palette.color(QPalette::ButtonText)), colours));
      QColor dimmed = text;
      dimmed.setAlpha(150);
      palette.setColor(QPalette::Active, QPalette::ButtonText, text);
      palette.setColor(QPalette::Inactive, QPalette::ButtonText, text);
      palette.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed);
      widget->setStyle(PictureFaceStyle::Shared());
    }
    widget->setPalette(palette);
    if (!button) widget->setAutoFillBackground(true);
  }
}

}  // namespace tavex
