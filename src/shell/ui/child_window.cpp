#include "shell/ui/child_window.h"

#include <QAbstractScrollArea>

namespace tavex {

ChildWindow::ChildWindow(MainWindow& main, QString name, QString title)
    : main_(main), name_(std::move(name)) {
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
}

void ChildWindow::setThemePicture(const QPixmap& picture) {
  QWidget* target = themePictureTarget();
  if (!target) return;
  // A grid paints its cells over its viewport's base; other controls over their window colour.
  QPalette palette = target->palette();
  if (qobject_cast<QAbstractScrollArea*>(target)) {
    palette.setBrush(QPalette::Base, QBrush(picture));
  } else {
    palette.setBrush(QPalette::Window, QBrush(picture));
    target->setAutoFillBackground(true);
  }
  target->setPalette(palette);
}

}  // namespace tavex
