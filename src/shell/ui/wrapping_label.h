#pragma once

#include <QLabel>
#include <QStringList>

namespace tavex {

// A label whose text wraps within the width its layout gives it, at the
// blanks between words (inside a word only where the word is wider than a
// line), on a fixed number of lines: its height never follows its text, so
// the controls around it keep their places and its window its width. A text
// that needs more lines ends its last line in "…". text() keeps the whole text.
// The lines of a text wrapped as a WrappingLabel wraps it, in a font, at a
// width in pixels, `most` lines at most: the last takes the rest of the text,
// cut with "…" where it does not fit.
QStringList WrappedLines(const QString& text, const QFont& font, int width, int most);

// A tip showing a long text whole on lines wrapped as above, inside the room
// given (the screen's): at most half its width and two thirds of its height,
// in the tips' font. Rich text, the text's own characters escaped.
QString TipWithin(const QString& text, const QRect& room);

class WrappingLabel : public QLabel {
  Q_OBJECT

 public:
  WrappingLabel(const QString& text, int lines, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

  // The lines of the text as the label shows them at its width.
  QStringList ShownLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The room for the text within the label's width.
  QRect TextRect() const;

  int lines_;
};

}  // namespace tavex
