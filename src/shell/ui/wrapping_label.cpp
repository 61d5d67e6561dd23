/*
 * Breaks text into a limited number of lines and draws them in a label of fixed height.
 * WrappedLines does the layout for both the label and the tip; ShownLines calls it with the width
 * of the text area, and paintEvent draws what comes back. The size hints follow from the font, the
 * line count and the margins, not from the text. No lines are cached, so each paint lays the text
 * out afresh.
 */
#include "shell/ui/wrapping_label.h"

#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

namespace tavex {

namespace {

// The widths the label asks for, in average characters.
constexpr int kPreferredCharacters = 30;
constexpr int kLeastCharacters = 8;

}  // namespace

QStringList WrappedLines(const QString& text, const QFont& font, int width, int most) {
  width = std::max(1, width);
  // A line end of the text ends a line.
  QString laid = text;
  // QTextLayout breaks at the Unicode line separator, not at a newline. CR LF is replaced first,
  // or its CR would stay behind in the text.
  const QString line_end(QChar::LineSeparator);
  laid.replace("\r\n", line_end).replace('\n', line_end);
  QTextLayout layout(laid, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetrics metrics(font);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // With `most` 3, two lines are stored as laid out and the third takes everything from its
    // start on; simplified() turns the line ends in that rest into blanks. `most` must be at least
    // 1, which both callers ensure: with 0 this test never holds.
    if (lines.size() == most - 1) {
      // The last line takes the rest, cut with "…" where it does not fit.
      lines << metrics.elidedText(laid.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    lines << laid.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

QString TipWithin(const QString& text, const QRect& room) {
  const QFont font = QToolTip::font();
  // A room 900 high with a line spacing of 15 gives 600 / 15 = 40 lines; a very low room still
  // gets one.
  const int most = std::max(1, room.height() * 2 / 3 / QFontMetrics(font).lineSpacing());
  QStringList lines = WrappedLines(text, font, room.width() / 2, most);
  // Escaped only after wrapping, so widths are measured on the characters shown and no entity is
  // split.
  for (QString& line : lines)
    line = line.toHtmlEscaped();
  // Broken only where the lines end.
  return "<p style=\"white-space:pre\">" + lines.join("<br>") + "</p>";
}

WrappingLabel::WrappingLabel(const QString& text, int lines, QWidget* parent)
    : QLabel(text, parent), lines_(std::max(1, lines)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QRect WrappingLabel::TextRect() const {
  return contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
}

int WrappingLabel::heightForWidth(int /*width*/) const {
  return sizeHint().height();
}

QSize WrappingLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  return {fontMetrics().averageCharWidth() * kPreferredCharacters,
          lines_ * fontMetrics().lineSpacing() + margins.top() + margins.bottom() + 2 * margin()};
}

QSize WrappingLabel::minimumSizeHint() const {
  return {fontMetrics().averageCharWidth() * kLeastCharacters, sizeHint().height()};
}

QStringList WrappingLabel::ShownLines() const {
  return WrappedLines(text(), font(), TextRect().width(), lines_);
}

void WrappingLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // the frame; the text is drawn here, line by line
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  const QRect room = TextRect();
  const int spacing = fontMetrics().lineSpacing();
  int top = room.top();
  for (const QString& line : ShownLines()) {
    painter.drawText(QRect(room.left(), top, room.width(), spacing),
                     Qt::AlignLeft | Qt::AlignVCenter, line);
    top += spacing;
  }
}

}  // namespace tavex
