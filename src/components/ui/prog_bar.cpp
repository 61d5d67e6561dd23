/*
 * Draws a progress bar with its caption and border, and turns mouse events into hover and click
 * signals. Each setter stores its value in the widget or in model_ and asks for a repaint, so
 * paintEvent works everything out afresh from the stored state. Pointer movement goes through
 * Hover, where the model tells whether the bar was entered or left. pressed_ is shared: a press
 * sets it, release and leaving clear it, and painting uses it to sink a hovered border.
 */
#include "components/ui/prog_bar.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "components/text_contrast.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

// System colours of the three-dimensional edges.
constexpr uint32_t kLight = 0x80000016;
constexpr uint32_t kHighlight = 0x80000014;
constexpr uint32_t kShadow = 0x80000010;
constexpr uint32_t kDarkShadow = 0x80000015;

// One ring of an edge: top and left in one colour, bottom and right in another.
void DrawRing(QPainter& painter, const QRect& ring, EdgeKind kind) {
  uint32_t topLeft = kLight;
  uint32_t bottomRight = kDarkShadow;
  switch (kind) {
    case EdgeKind::RaisedOuter:
      break;
    case EdgeKind::SunkenOuter:
      topLeft = kShadow;
      bottomRight = kHighlight;
      break;
    case EdgeKind::RaisedInner:
      topLeft = kHighlight;
      bottomRight = kShadow;
      break;
    case EdgeKind::SunkenInner:
      topLeft = kDarkShadow;
      bottomRight = kLight;
      break;
  }
  // Bottom and right go first because the lines share corner pixels: the top and left lines, drawn
  // later, win the bottom-left and top-right corners.
  painter.setPen(ToQColor(bottomRight));
  painter.drawLine(ring.bottomLeft(), ring.bottomRight());
  painter.drawLine(ring.topRight(), ring.bottomRight());
  painter.setPen(ToQColor(topLeft));
  painter.drawLine(ring.topLeft(), ring.topRight());
  painter.drawLine(ring.topLeft(), ring.bottomLeft());
}

}  // namespace

ProgBar::ProgBar(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends move events only while a button is held, and Hover would miss a
  // plain pass of the pointer.
  setMouseTracking(true);
}

void ProgBar::SetAlign(int16_t align) {
  align_ = align;
  update();
}

void ProgBar::SetBackColor(uint32_t color) {
  back_color_ = color;
  update();
}

void ProgBar::SetBarColor(uint32_t color) {
  bar_color_ = color;
  update();
}

void ProgBar::SetVertical(bool vertical) {
  vertical_ = vertical;
  update();
}

void ProgBar::SetAddPercent(bool on) {
  add_percent_ = on;
  update();
}

void ProgBar::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}

void ProgBar::SetBorderWidth(int16_t width) {
  border_width_ = width;
  update();
}

void ProgBar::SetCaptionColor(uint32_t color) {
  caption_color_ = color;
  update();
}

void ProgBar::SetMax(int32_t value) {
  model_.SetMax(value);
  update();
}

void ProgBar::SetMin(int32_t value) {
  model_.SetMin(value);
  update();
}

void ProgBar::SetValue(int32_t value) {
  model_.SetValue(value);
  update();
}

void ProgBar::SetBorderStyle(int32_t style) {
  model_.BorderStyle = style;
  update();
}

void ProgBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const QColor back = ToQColor(back_color_);
  const QColor bar = ToQColor(bar_color_);
  // With Value at Min filledPart stays empty, and the whole widget counts as unfilled for the
  // caption.
  const bool anyBar = model_.Value() - model_.Min() >= 1;
  QRect filledPart;
  if (vertical_) {
    // The bar grows upwards: with h 100 and 30 pixels filled, the background takes rows 0 to 69
    // and the bar rows 70 to 99.
    const int filled = model_.FilledPixels(h);
    painter.fillRect(0, 0, w, h - filled, back);
    if (anyBar) filledPart = QRect(0, h - filled, w, filled);
  } else {
    const int filled = model_.FilledPixels(w);
    painter.fillRect(filled, 0, w - filled, h, back);
    if (anyBar) filledPart = QRect(0, 0, filled, h);
  }
  painter.fillRect(filledPart, bar);

  // The bare caption is centred in pixels; a percentage runs on to its right.
  // Over each part it takes a colour that reads there: the caption colour, or
  // one lighter or darker where that would not stand out from the part.
  const QFontMetricsF metrics(font());
  const QString caption = QString::fromStdString(caption_);
  const double x = std::round(w / 2.0 - metrics.horizontalAdvance(caption) / 2);
  const double y = std::round(h / 2.0 - metrics.height() / 2);
  const QString text = QString::fromStdString(CaptionText());
  painter.setFont(font());
  // The text is drawn once for each part at the same place, clipped to it, so a letter across the
  // bar's end changes colour partway.
  const QRegion unfilled = QRegion(rect()).subtracted(filledPart);
  for (const auto& [part, under] :
       {std::pair{unfilled, back_color_}, std::pair{QRegion(filledPart), bar_color_}}) {
    if (part.isEmpty()) continue;
    painter.setClipRegion(part);
    painter.setPen(ToQColor(ReadableTextColour(caption_color_, under)));
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
  }
  painter.setClipping(false);

  // Only the drawn style changes; the model keeps its own, so the sunken look ends with the press.
  const int32_t style =
      pressed_ && model_.BorderStyle == kBorderHovered ? kBorderSunken : model_.BorderStyle;
  QRect ring = rect();
  for (EdgeKind kind : BorderRings(style, border_width_)) {
    // Each ring lies one pixel inside the last: a 3 by 3 widget has room for two, then the size
    // goes below 1.
    if (ring.width() < 1 || ring.height() < 1) break;
    DrawRing(painter, ring, kind);
    ring.adjust(1, 1, -1, -1);
  }
}

void ProgBar::Hover(bool inside) {
  switch (model_.MouseMove(inside)) {
    case HoverChange::Entered:
      update();
      emit MouseEnter();
      break;
    case HoverChange::Left:
      // Leaving drops the press, so coming back with the button still held and releasing gives no
      // click.
      pressed_ = false;
      update();
      emit MouseLeave();
      break;
    case HoverChange::None:
      break;
  }
}

void ProgBar::mouseMoveEvent(QMouseEvent* event) {
  Hover(rect().contains(event->position().toPoint()));
}

void ProgBar::leaveEvent(QEvent*) {
  Hover(false);
}

void ProgBar::mousePressEvent(QMouseEvent*) {
  pressed_ = true;
  update();
}

void ProgBar::mouseReleaseEvent(QMouseEvent* event) {
  // Worked out before pressed_ is cleared; the signal goes last, so a slot sees the bar already
  // released.
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  update();
  if (click) emit Click();
}

void ProgBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) update();
  QWidget::changeEvent(event);
}

}  // namespace tavex
