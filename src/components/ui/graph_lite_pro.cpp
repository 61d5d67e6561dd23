/*
 * Draws a graph in two stages and turns Qt input into signals with button, shift and key codes.
 * Refresh asks the model for a picture, a list of shapes in twips, giving it the widget's size and
 * a text measurer; Render paints those shapes into an image, and paintEvent copies the image to
 * the screen. A changed setting therefore reaches the picture at the next Refresh. The mouse
 * handlers share pressed_, which decides whether a release counts as a click.
 */
#include "components/ui/graph_lite_pro.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "components/twips.h"
#include "platform/run_time_error.h"
#include "platform/ui/message_host.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

// Measures text in twips for the model, with the same two fonts that Render draws with; otherwise
// the layout and the drawn text would disagree.
class FontMetrics : public GraphTextMetrics {
 public:
  FontMetrics(const QFont& surface, const QFont& title) : surface_(surface), title_(title) {}
  double TextWidth(const std::string& text, GraphFont font) const override {
    return Of(font).horizontalAdvance(QString::fromStdString(text)) * kTwipsPerPixel;
  }
  double TextHeight(const std::string&, GraphFont font) const override {
    return Of(font).height() * kTwipsPerPixel;
  }

 private:
  const QFontMetricsF& Of(GraphFont font) const {
    return font == GraphFont::Title ? title_ : surface_;
  }
  QFontMetricsF surface_;
  QFontMetricsF title_;
};

// Rounds to the nearest pixel: at 15 twips to a pixel, 22 twips give 1 and 23 give 2.
int Pixel(double twips) {
  return int(std::lround(twips / kTwipsPerPixel));
}

// Both corners belong to the box, so 0 to 150 twips covers 11 pixels, 0 to 10. Corners may come in
// either order.
QRect PixelBox(const GraphShape& shape) {
  return QRect(QPoint(Pixel(shape.x1), Pixel(shape.y1)), QPoint(Pixel(shape.x2), Pixel(shape.y2)))
      .normalized();
}

// The values add up: Shift with Ctrl gives 3.
int ShiftState(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

int ButtonCode(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
         (buttons & Qt::MiddleButton ? 4 : 0);
}

// Key codes of the platform's keyboard events for the keys that differ from
// their characters.
int KeyCode(int key) {
  // Qt numbers these keys by their character, so Key_A is already 65.
  if (key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
      (key >= Qt::Key_A && key <= Qt::Key_Z)) {
    return key;
  }
  // F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

}  // namespace

GraphLitePro::GraphLitePro(QWidget* parent)
    : QWidget(parent),
      title_font_(font()),
      default_host_(std::make_unique<MessageHost>(this)),
      host_(default_host_.get()) {
  // Keys arrive once the graph has been clicked; Tab does not stop here.
  setFocusPolicy(Qt::ClickFocus);
}

GraphLitePro::~GraphLitePro() = default;

void GraphLitePro::SetSeriesOptions(int series, uint32_t plotColor, const std::string& legend) {
  model_.SetSeriesOptions(series, plotColor, legend, *host_);
}

void GraphLitePro::RegisterData(const GraphTable& regData) {
  model_.RegisterData(regData);
}

void GraphLitePro::Refresh() {
  GraphPicture picture;
  const FontMetrics metrics(font(), title_font_);
  try {
    model_.Refresh(double(width()) * kTwipsPerPixel, double(height()) * kTwipsPerPixel, metrics,
                   *host_, picture);
  } catch (const RunTimeError&) {
    // The model may have filled part of the picture before it failed; that part is shown before
    // the error goes on to the caller.
    Render(picture);
    throw;
  }
  Render(picture);
}

void GraphLitePro::Render(const GraphPicture& picture) {
  picture_ = picture;
  image_ = QImage(size(), QImage::Format_RGB32);
  image_.fill(ToQColor(picture.back_color));
  QPainter painter(&image_);
  // A width of 0 or less draws as 1.
  const int width = std::max(1, draw_width_);
  // A box drawn with a wide pen grows by the pen's width around its corners.
  const int grow = (width - 1) / 2;
  for (const GraphShape& shape : picture.shapes) {
    const QColor color = ToQColor(shape.color);
    switch (shape.kind) {
      case GraphShape::Kind::FilledBox:
        // With a pen 3 wide grow is 1, so a box over pixels 10 to 20 fills 9 to 21.
        painter.fillRect(PixelBox(shape).adjusted(-grow, -grow, grow, grow), color);
        break;
      // drawRect puts its far edges one pixel beyond the rectangle's last pixel, hence the size
      // less 1.
      case GraphShape::Kind::Box:
        painter.setPen(QPen(color, width));
        painter.setBrush(Qt::NoBrush);
        // The pen's middle runs through both corners.
        painter.drawRect(QRect(PixelBox(shape).topLeft(), PixelBox(shape).size() - QSize(1, 1)));
        break;
      case GraphShape::Kind::Line:
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPoint(Pixel(shape.x1), Pixel(shape.y1)),
                         QPoint(Pixel(shape.x2), Pixel(shape.y2)));
        break;
      case GraphShape::Kind::Text: {
        const QFont& font = shape.font == GraphFont::Title ? title_font_ : this->font();
        painter.setFont(font);
        painter.setPen(color);
        const QFontMetricsF metrics(font);
        // drawText wants the baseline while the shape gives the top, so the ascent is added: top
        // 10 with ascent 12 draws at 22.
        painter.drawText(
            QPointF(shape.x1 / kTwipsPerPixel, shape.y1 / kTwipsPerPixel + metrics.ascent()),
            QString::fromStdString(shape.text));
        break;
      }
    }
  }
  update();
}

void GraphLitePro::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fills what the image does not cover, as when the widget has grown since the last Refresh.
  painter.fillRect(rect(), ToQColor(model_.BackColor));
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
}

void GraphLitePro::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  emit MouseDown(ButtonCode(event->button()), ShiftState(event->modifiers()),
                 float(event->position().x() * kTwipsPerPixel),
                 float(event->position().y() * kTwipsPerPixel));
}

// Several buttons may be held here, so their codes add up: left with right gives 3.
void GraphLitePro::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(ButtonCode(event->buttons()), ShiftState(event->modifiers()),
                 float(event->position().x() * kTwipsPerPixel),
                 float(event->position().y() * kTwipsPerPixel));
}

void GraphLitePro::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(ButtonCode(event->button()), ShiftState(event->modifiers()),
               float(event->position().x() * kTwipsPerPixel),
               float(event->position().y() * kTwipsPerPixel));
  // A click needs the press and the release both on this widget. MouseUp goes out before Click.
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Click();
}

// Qt sends this in place of the second press, and pressed_ stays false, so the release that
// follows gives MouseUp without another Click.
void GraphLitePro::mouseDoubleClickEvent(QMouseEvent*) {
  emit DblClick();
}

void GraphLitePro::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(KeyCode(event->key()), ShiftState(event->modifiers()));
  const QString text = event->text();
  // Arrows and function keys carry no text and give KeyDown alone; Enter gives both, with
  // character 13.
  if (text.size() == 1 && text[0].unicode() < 256) emit KeyPress(text[0].unicode());
}

void GraphLitePro::keyReleaseEvent(QKeyEvent* event) {
  emit KeyUp(KeyCode(event->key()), ShiftState(event->modifiers()));
}

}  // namespace tavex
