#pragma once

#include <QLabel>

namespace tavex {

// A label whose text wraps within the width its layout gives it, at a blank
// where it can and anywhere in a long word or path where it must, so that a
// long text makes the label taller, never its window wider. text() keeps the
// whole text.
class WrappingLabel : public QLabel {
  Q_OBJECT

 public:
  explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The room for the text within a width of the label.
  int TextWidth(int width) const;
};

}  // namespace tavex
