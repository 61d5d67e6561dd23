#pragma once

#include <QAbstractNativeEventFilter>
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

}  // namespace tavex
