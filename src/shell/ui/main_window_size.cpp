// The main window's size on the screen: as wide as the screen, its frame and
// title bar inside the screen's available area, maximised by the window
// manager where that is as tall as the area.
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "shell/ui/main_window.h"
#include "shell/window_size.h"

namespace tavex {

namespace {

// How long a shown window waits for the window manager to frame or maximise it.
constexpr int kSizeWait = 300;  // ms

}  // namespace

void MainWindow::SizeToScreen(bool at_load) {
  QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  if (!screen) return;
  // The frame as the window manager draws it; where the platform tells it
  // only once the window shows, the window is fitted again then.
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  const FrameWidths frame{inner.left() - outer.left(), inner.top() - outer.top(),
                          outer.right() - inner.right(), outer.bottom() - inner.bottom()};
  fitted_frame_ = QMargins(frame.left, frame.top, frame.right, frame.bottom);
  const QRect available = screen->availableGeometry();
  const int screen_width = screen->geometry().width();
  const ScreenRect available_area{available.left(), available.top(), available.width(),
                                  available.height()};
  const ScreenRect area = MainWindowArea(screen_width, available_area, frame);
  if (isVisible()) {
    setGeometry(area.left, area.top, area.width, area.height);
  } else {
    // Not shown yet: the frame's corner goes to the area's.
    resize(area.width, area.height);
    move(available.topLeft());
  }
  // As wide as the screen and, on most screens, as tall as the area leaves
  // room for: the window manager shows it maximised, its frame and title bar
  // inside the area. Elsewhere it is fitted again once it has its frame.
  if (at_load && MainWindowFillsArea(screen_width, available_area, frame)) {
    setWindowState(windowState() | Qt::WindowMaximized);
    // The size it restores to was given before the window had a frame.
    fit_on_restore_ = true;
  }
}

void MainWindow::Restored() {
  if (isMaximized() || isMinimized() || !fit_on_restore_) return;
  fit_on_restore_ = false;
  SizeToScreen(false);
  FitOnceFramed();
}

void MainWindow::FitOnceFramed() {
  // The window manager tells the frame of the new state some time after the
  // state itself, and nothing tells the window: it looks again for a few
  // seconds, and fits once more when the frame differs from the one it fitted.
  fitted_to_frame_ = false;
  for (int ms = 0; ms <= 3000; ms += 100)
    QTimer::singleShot(ms, this, [this] { FitToFrame(); });
}

void MainWindow::FitToFrame() {
  // Once the window manager has framed the window, fit it again with its frame.
  if (fitted_to_frame_ || !isVisible() || isMaximized()) return;
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (frame == fitted_frame_) return;
  fitted_to_frame_ = true;
  SizeToScreen(false);
}

void MainWindow::SizeCame() {
  if (!awaiting_size_) return;
  awaiting_size_ = false;
  // The child windows have followed the new size already: the main window's
  // layout resizes them before its own resize handling runs.
  if (ChildWindow* child = activeChild()) child->BecameActive();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (awaiting_size_ && shown_size_.isValid() && size() != shown_size_) SizeCame();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Framed or maximised some time after it shows; where that changes
  // nothing, the window keeps its size.
  if (!shown_size_.isValid()) {
    shown_size_ = size();
    QTimer::singleShot(kSizeWait, this, [this] { SizeCame(); });
    FitOnceFramed();
  }
  FitToFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  FitToFrame();
}

}  // namespace tavex
