#include "shell/ui/child_window.h"

namespace tavex {

ChildWindow::ChildWindow(MainWindow& main, QString name, QString title)
    : main_(main), name_(std::move(name)) {
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace tavex
