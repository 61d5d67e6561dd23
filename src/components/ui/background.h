#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace tavex {

// A window's gradient background. GradientForm paints a two-colour gradient
// over the window's client area (Color1 at the top or left, fading to
// Color2; Direction 0 diagonal, 2 vertical, others horizontal), keeps the
// picture and draws it under the window's controls; with OnResize it paints
// again at every resize. Calling it again replaces the earlier settings; the
// object stops painting when it is destroyed. An MDI frame is not painted.
class cBackGround : public QObject {
  Q_OBJECT

 public:
  explicit cBackGround(QObject* parent = nullptr) : QObject(parent) {}
  ~cBackGround() override;

  void GradientForm(QWidget* Frm, uint32_t Color1, uint32_t Color2, int32_t Direction,
                    bool OnResize);

  // The picture painted last (for a look at it).
  const QImage& Picture() const { return picture_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DetachWindow();
  void PaintGradient();

  QPointer<QWidget> target_;
  uint32_t color1_ = 0;
  uint32_t color2_ = 0;
  int32_t direction_ = 0;
  bool repaint_on_resize_ = false;
  int colour_depth_ = 0;
  int band_count_ = 256;
  QImage picture_;
};

}  // namespace tavex
