#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

namespace tavex {

// Tells, while it lives, of each change the window manager makes to a
// top-level window's frame on an X display: a ConfigureNotify for its window
// (moved, sized: `configured` is the size it now has) or a PropertyNotify
// (new frame extents, a new state: `configured` is invalid). It tells once
// the program has taken the event in, so that what the window says of its
// geometry and frame is as new as the event. Elsewhere it tells nothing.
class FrameEvents : public QAbstractNativeEventFilter {
 public:
  using Changed = std::function<void(QSize configured)>;
  FrameEvents(QWidget& window, Changed changed);
  ~FrameEvents() override;
  FrameEvents(const FrameEvents&) = delete;
  FrameEvents& operator=(const FrameEvents&) = delete;

  // Whether the program runs on an X display, where it tells.
  static bool Tells();

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  Changed changed_;
};

// The frame the window manager will draw around a top-level window that is
// not shown yet (a plain window, framed as the manager frames its windows),
// in the window's pixels: asked of the manager
// (_NET_REQUEST_FRAME_EXTENTS) and awaited for at most `limit_ms`. None where
// the display is not X, the manager does not take such a request or has not
// answered in time.
QMargins AskFrameExtents(const QWidget& window, int limit_ms);

}  // namespace tavex
