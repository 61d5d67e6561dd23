/*
 * Puts a tab bar over a painted frame and passes its tab changes on, renumbered. The bar's height,
 * reset on a new tab, size or font, places both the frame and the client area.
 */
#include "formulas/ui/tab_strip.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace tavex {

namespace {

constexpr int kFrameWidth = 2;

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
  bar_->setObjectName("Tab1Bar");
  bar_->setDrawBase(false);
  bar_->setExpanding(false);
  // The first tab added becomes current, so it already emits 1; Qt's -1 for no tab goes out as 0.
  connect(bar_, &QTabBar::currentChanged, this, [this](int index) { emit TabClick(index + 1); });
}

void TabStrip::AddTab(const QString& caption) {
  bar_->addTab(caption);
  bar_->resize(width(), bar_->sizeHint().height());
}

// A strip at (10, 20) sized 200 by 100 with a bar 24 high gives (12, 46) sized 196 by 72.
QRect TabStrip::ClientArea() const {
  const int top = bar_->height();
  return QRect(x() + kFrameWidth, y() + top + kFrameWidth, std::max(0, width() - 2 * kFrameWidth),
               std::max(0, height() - top - 2 * kFrameWidth));
}

void TabStrip::resizeEvent(QResizeEvent* event) {
  bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  QWidget::resizeEvent(event);
}

void TabStrip::changeEvent(QEvent* event) {
  // A new font gives the tabs another height.
  if (event->type() == QEvent::FontChange)
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  QWidget::changeEvent(event);
}

void TabStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  // Starts one pixel above the bar's lower edge, so frame and tabs meet without a gap.
  frame.rect = rect().adjusted(0, bar_->height() - 1, 0, 0);
  frame.lineWidth = kFrameWidth;
  frame.frameShape = QFrame::Panel;
  frame.state |= QStyle::State_Raised;
  painter.fillRect(frame.rect, palette().window());
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

}  // namespace tavex
