#include "platform/ui/frame_events.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

// A property of 32-bit values of a window; empty where it has none.
std::vector<uint32_t> Values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type) {
  std::vector<uint32_t> values;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr);
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
}

}  // namespace

QMargins AskFrameExtents(const QWidget& window, int limit_ms) {
  if (!FrameEvents::Tells()) return {};
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return {};
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  if (!screens.rem) return {};
  const xcb_window_t root = screens.data->root;
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) return {};
  // Only a manager that says it takes the request answers it.
  const std::vector<uint32_t> supported =
      Values(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  if (std::find(supported.begin(), supported.end(), request) == supported.end()) return {};
  // Asked for a stand-in, a plain top-level window never shown: the window
  // itself is not made before it shows (a window made early shows at the
  // size it had when made, as the manager's answer tells the program of it).
  const xcb_window_t stand_in = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, stand_in, root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = stand_in;
  message.type = request;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  // The manager answers by setting the window's _NET_FRAME_EXTENTS: left,
  // right, top, bottom, in the display's pixels.
  QMargins frame;
  const QDeadlineTimer deadline(limit_ms);
  while (true) {
    const std::vector<uint32_t> widths = Values(connection, stand_in, extents, XCB_ATOM_CARDINAL);
    if (widths.size() == 4) {
      const qreal ratio = window.devicePixelRatioF();
      auto scaled = [ratio](uint32_t width) { return qRound(width / ratio); };
      frame = QMargins(scaled(widths[0]), scaled(widths[2]), scaled(widths[1]), scaled(widths[3]));
      break;
    }
    if (deadline.hasExpired()) break;
    QThread::msleep(2);
  }
  xcb_destroy_window(connection, stand_in);
  xcb_flush(connection);
  return frame;
}

}  // namespace tavex
