/*
 * Renders a gradient into an image once and shows it through an event filter on the window. A
 * paint event only copies the finished image; the bands are computed again on a new GradientForm
 * call or, if asked for, on a resize. The window is held by a guarded pointer, so it may be
 * destroyed before this object.
 */
#include "components/ui/background.h"

#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>

#include "components/gradient.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

bool IsMdiFrame(QWidget* widget) {
  if (qobject_cast<QMdiArea*>(widget)) return true;
  const auto* window = qobject_cast<QMainWindow*>(widget);
  return window && qobject_cast<QMdiArea*>(window->centralWidget());
}

}  // namespace

cBackGround::~cBackGround() {
  DetachWindow();
}

void cBackGround::GradientForm(QWidget* Frm, uint32_t Color1, uint32_t Color2, int32_t Direction,
                               bool OnResize) {
  // Comes before the checks, so a null window or an MDI frame still ends the earlier gradient.
  DetachWindow();
  repaint_on_resize_ = OnResize;
  if (!Frm || IsMdiFrame(Frm)) return;
  target_ = Frm;
  color1_ = Color1;
  color2_ = Color2;
  direction_ = Direction;
  Frm->installEventFilter(this);
  PaintGradient();
}

void cBackGround::DetachWindow() {
  if (target_) {
    target_->removeEventFilter(this);
    target_->update();
  }
  target_ = nullptr;
}

void cBackGround::PaintGradient() {
  if (!target_) return;
  const uint32_t c1 = TranslateColour(color1_);
  const uint32_t c2 = TranslateColour(color2_);
  // The depth is read at the first painting and kept, with its band count, for later windows too.
  if (colour_depth_ == 0) {
    colour_depth_ = target_->depth();
    band_count_ = GradientBandCount(colour_depth_);
  }
  const int width = target_->width();
  const int height = target_->height();
  // At least 1 by 1, since a QImage without width or height is null and cannot be painted on.
  picture_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  picture_.fill(ToQColor(c1));
  const auto colours = BuildGradientColours(c2, c1, band_count_);
  QPainter painter(&picture_);
  for (const GradientFill& fill : GradientFills(width, height, direction_, band_count_)) {
    const PixelRect& r = fill.rect;
    painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                     ToQColor(colours[fill.colour]));
  }
  painter.end();
  target_->update();
}

bool cBackGround::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_) {
    if (event->type() == QEvent::Resize && repaint_on_resize_) {
      PaintGradient();
    } else if (event->type() == QEvent::Paint && !picture_.isNull()) {
      // Under the window's own painting.
      QPainter painter(target_);
      // Drawn unscaled from the top left corner: without repainting on resize, a window that grew
      // shows the picture at its old size.
      painter.drawImage(0, 0, picture_);
    }
  }
  // The base returns false, so the window still handles the event and paints over the picture.
  return QObject::eventFilter(watched, event);
}

}  // namespace tavex
