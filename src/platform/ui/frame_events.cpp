#include "platform/ui/frame_events.h"

#include <xcb/xproto.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

namespace tavex {

FrameEvents::FrameEvents(QWidget& window, Changed changed)
    : window_(&window), changed_(std::move(changed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameEvents::~FrameEvents() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeNativeEventFilter(this);
}

bool FrameEvents::Tells() {
  return QGuiApplication::platformName() == "xcb";
}

bool FrameEvents::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t" || !window_) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  xcb_window_t window = XCB_WINDOW_NONE;
  QSize configured;
  switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      window = configure->window;
      configured = QSize(configure->width, configure->height);
      break;
    }
    case XCB_PROPERTY_NOTIFY:
      window = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
      break;
    default:
      return false;
  }
  if (window == XCB_WINDOW_NONE || window != window_->internalWinId()) return false;
  // Told after the program has handled the event (the window's geometry,
  // its frame margins marked for reading again).
  QMetaObject::invokeMethod(
      window_, [changed = changed_, configured] { changed(configured); }, Qt::QueuedConnection);
  return false;
}

}  // namespace tavex
