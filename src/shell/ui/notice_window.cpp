/*
 * Puts a text in a tool window that stays on top without taking the focus; a single-shot timer and
 * a mouse press both end in close(), which also deletes the window.
 */
#include "shell/ui/notice_window.h"

#include <QVBoxLayout>

namespace tavex {

NoticeWindow::NoticeWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(this);
  // Presses on the label fall through to the window, whose mousePressEvent closes it.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(label_);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

void NoticeWindow::ShowMessage(const QString& text, const QString& title, int seconds) {
  setWindowTitle(title);
  QString shown = text;
  shown.replace("\r\n", "\n");
  label_->setText(shown);
  adjustSize();
  show();
  timer_.start(seconds * 1000);
}

void NoticeWindow::mousePressEvent(QMouseEvent*) {
  close();
}

}  // namespace tavex
