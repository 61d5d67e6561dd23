#include "shell/ui/wrapping_label.h"

#include <QPainter>
#include <algorithm>

namespace tavex {

namespace {

constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere;
// The widths the label asks for, in average characters.
constexpr int kPreferredCharacters = 30;
constexpr int kLeastCharacters = 8;

}  // namespace

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int WrappingLabel::TextWidth(int width) const {
  const QMargins margins = contentsMargins();
  return std::max(1, width - margins.left() - margins.right() - 2 * margin());
}

int WrappingLabel::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  const QRect bounds =
      fontMetrics().boundingRect(QRect(0, 0, TextWidth(width), 1 << 20), kWrapFlags, text());
  const int lines = std::max(bounds.height(), fontMetrics().height());
  return lines + margins.top() + margins.bottom() + 2 * margin();
}

QSize WrappingLabel::sizeHint() const {
  const int width = fontMetrics().averageCharWidth() * kPreferredCharacters;
  return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const {
  // One line: the layout gives the label the height its width needs.
  const QMargins margins = contentsMargins();
  return {fontMetrics().averageCharWidth() * kLeastCharacters,
          fontMetrics().height() + margins.top() + margins.bottom() + 2 * margin()};
}

void WrappingLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // the frame; the text is drawn here, wrapped
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())),
                   kWrapFlags, text());
}

}  // namespace tavex
