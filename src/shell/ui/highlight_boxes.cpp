/*
 * Builds a row of coloured labels and one tick label that moves between them. The widget filters
 * its labels' events and turns a left button release into a signal, without moving the tick
 * itself. The signal's receiver does that through ShowTickIn and HideTick, which keep tick_box_ in
 * step with what is shown.
 */
#include "shell/ui/highlight_boxes.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

constexpr int kBoxSize = 18;

// A black tick on a transparent picture.
QPixmap TickPicture() {
  QPixmap picture(12, 12);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawPolyline(QPolygonF({{1.5, 6.5}, {4.5, 9.5}, {10.5, 2.5}}));
  return picture;
}

}  // namespace

HighlightBoxes::HighlightBoxes(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  for (size_t i = 0; i < boxes_.size(); ++i) {
    QLabel* box = new QLabel(this);
    box->setObjectName(QString("picHighlight%1").arg(i));
    box->setFixedSize(kBoxSize, kBoxSize);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this the label would not paint the Window colour set below as its background.
    box->setAutoFillBackground(true);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, ToQColor(kColors[i]));
    box->setPalette(colours);
    box->installEventFilter(this);
    layout->addWidget(box);
    boxes_[i] = box;
  }
  tick_ = new QLabel(boxes_[0]);
  tick_->setObjectName("imgTick");
  tick_->setPixmap(TickPicture());
  tick_->setFixedSize(12, 12);
  tick_->installEventFilter(this);
  tick_->hide();
}

// The index goes straight into boxes_, so it must be 0 to 3.
void HighlightBoxes::ShowTickIn(int index) {
  if (tick_box_ != index) {
    tick_->setParent(boxes_[index]);
    // Centres the tick in its new parent's coordinates: (18 - 12) / 2 puts it at 3, 3.
    tick_->move((kBoxSize - tick_->width()) / 2, (kBoxSize - tick_->height()) / 2);
    tick_box_ = index;
  }
  // Needed after a move too, since setParent hides the widget.
  tick_->show();
}

void HighlightBoxes::HideTick() {
  tick_->hide();
  tick_box_ = -1;
}

bool HighlightBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease ||
      static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
    return QWidget::eventFilter(watched, event);
  if (watched == tick_) {
    // Consumed here, as the release would otherwise pass on to the box under the tick and be
    // reported as BoxClicked as well.
    emit TickClicked();
    return true;
  }
  for (size_t i = 0; i < boxes_.size(); ++i)
    if (watched == boxes_[i]) emit BoxClicked(static_cast<int>(i));
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavex
