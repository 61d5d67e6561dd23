#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace tavex {

// A message window that closes itself after a time, or at a click, and does
// not block: the missing-statistics notice.
class NoticeWindow : public QWidget {
  Q_OBJECT

 public:
  explicit NoticeWindow(QWidget* owner);

  // Shows a text under a title for `seconds`, replacing what was shown.
  void ShowMessage(const QString& text, const QString& title, int seconds);

  QString text() const { return label_->text(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* label_;
  QTimer timer_;
};

}  // namespace tavex
