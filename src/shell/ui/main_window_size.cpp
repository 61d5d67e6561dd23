// The main window's size on the screen: as wide as the screen, its frame and
// title bar inside the screen's available area, maximised by the window
// manager where that is as tall as the area.
#include <QApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "shell/ui/main_window.h"
#include "shell/window_size.h"

namespace tavex {

namespace {

// How long a shown window waits for the window manager to frame or maximise it.
constexpr int kSizeWait = 300;  // ms

// How long the window manager may take to tell the frame it will draw.
constexpr int kFrameAnswerWait = 1000;  // ms

// The most fits one fitting asks of the window manager: a manager that keeps
// a size of its own for the window ends the fitting rather than a contest.
constexpr int kMostFits = 8;

}  // namespace

QMargins MainWindow::FrameNow() const {
  // Asked of the platform's window each time: the widget keeps the margins
  // it read last, the platform reads them again once the manager has
  // changed them.
  const QWindow* window = windowHandle();
  return window ? window->frameMargins() : QMargins();
}

bool MainWindow::SizeToScreen(bool at_load) {
  QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  if (!screen) return false;
  // The frame as the window manager draws it now, or, before the window
  // shows, as the manager said it will: the window follows the manager's
  // frame until it has its own.
  fitted_frame_ = isVisible() ? FrameNow() : frame_to_come_;
  const FrameWidths frame{fitted_frame_.left(), fitted_frame_.top(), fitted_frame_.right(),
                          fitted_frame_.bottom()};
  const QRect available = screen->availableGeometry();
  const int screen_width = screen->geometry().width();
  const ScreenRect available_area{available.left(), available.top(), available.width(),
                                  available.height()};
  const ScreenRect area = MainWindowArea(screen_width, available_area, frame);
  const QRect wanted(area.left, area.top, area.width, area.height);
  fitted_size_ = wanted.size();
  bool asked = false;
  if (isVisible()) {
    // A new size or place asked of the manager: the fit is judged again on
    // its answer.
    asked = geometry() != wanted;
    if (asked) configured_size_ = QSize();
    setGeometry(wanted);
  } else {
    // Not shown yet: the frame's corner goes to the area's.
    resize(wanted.size());
    move(available.topLeft());
  }
  // As wide as the screen and, on most screens, as tall as the area leaves
  // room for: the window manager shows it maximised, its frame and title bar
  // inside the area. Elsewhere it is fitted again once it has its frame.
  if (at_load && MainWindowFillsArea(screen_width, available_area, frame))
    setWindowState(windowState() | Qt::WindowMaximized);
  return asked;
}

void MainWindow::StartFitting() {
  fits_ = 0;
  // The frame it will have, asked before it first shows: the size it is
  // given, and the size a maximised start restores to, keep the frame inside
  // the screen from the first paint.
  if (!isVisible()) frame_to_come_ = AskFrameExtents(*this, kFrameAnswerWait);
  configured_size_ = QSize();
  frame_events_ = std::make_unique<FrameEvents>(*this, [this](QSize configured) {
    if (configured.isValid()) configured_size_ = configured;
    FollowFrame();
  });
}

void MainWindow::FollowFrame() {
  // The window manager has moved, sized or framed the window, or changed its
  // state. Shown normal (not maximised), the window is fitted again with the
  // frame the manager tells now, until the manager has answered the last fit
  // with the size asked and the frame it was asked with: its frame and title
  // bar are then inside the available area, and from then on the size and
  // place are the user's. (The manager answers a request once it has done
  // what it was doing before, so the frame read after its answer is its last.)
  if (!frame_events_ || !isVisible()) return;
  if (isMaximized() || isMinimized()) {
    // Its size once it shows normal again is the manager's answer to that.
    configured_size_ = QSize();
    return;
  }
  // The size the display has given the window since the last fit (or since
  // it showed normal), in the window's pixels; on a display that does not
  // tell it, the window's own.
  const QSize given = !FrameEvents::Tells()        ? size()
                      : configured_size_.isValid() ? configured_size_ / devicePixelRatioF()
                                                   : QSize();
  if (!given.isValid()) return;  // the answer to the last fit is to come
  if (FrameNow() == fitted_frame_ && given == fitted_size_) {
    frame_events_.reset();
    return;
  }
  if (fits_ >= kMostFits) {
    frame_events_.reset();
    return;
  }
  if (SizeToScreen(false)) ++fits_;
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
  if (event->spontaneous()) FollowFrame();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Framed or maximised some time after it shows; where that changes
  // nothing, the window keeps its size.
  if (!shown_size_.isValid()) {
    shown_size_ = size();
    QTimer::singleShot(kSizeWait, this, [this] { SizeCame(); });
  }
  // Where the platform tells the frame as the window shows, it is fitted to it now.
  FollowFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (event->spontaneous()) FollowFrame();
}

}  // namespace tavex
