#include "platform/ui/destroyed_windows.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace tavex {

namespace {

// The marks of a window closed because its native window was destroyed,
// while it closes, and once it went though it refused.
constexpr char kClosingFromOutside[] = "tavexClosingFromOutside";
constexpr char kDestroyedFromOutside[] = "tavexDestroyedFromOutside";

QWindow* TopLevelOf(QWindow* window) {
  while (window && window->parent())
    window = window->parent();
  return window;
}

// Tells Qt again which of the program's windows has the keyboard focus of
// the display. The window manager hands the focus on (to the main window)
// as soon as a window goes, often before the program has closed it: to Qt
// the gone window still stood modal then, so Qt passed that focus on to it
// and dropped it, and once the window closed Qt knew of no active window at
// all, so that no key reached a menu, a shortcut or a button while the
// display's focus stayed where it was. Told once more with the window
// closed, Qt takes it as the window manager gave it.
void TellFocus() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  const xcb_window_t focus = reply ? reply->focus : xcb_window_t{XCB_NONE};
  free(reply);
  if (focus == XCB_NONE) return;
  QWindow* focused = nullptr;
  for (QWindow* window : QGuiApplication::allWindows())
    if (window->handle() && window->winId() == focus) focused = window;
  if (!focused || TopLevelOf(QGuiApplication::focusWindow()) == TopLevelOf(focused)) return;
  // The focus event the window manager's change made, sent to the program
  // alone (no event mask: to the window's maker) as the display sends it.
  xcb_focus_in_event_t event{};
  event.response_type = XCB_FOCUS_IN;
  event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
  event.event = focus;
  event.mode = XCB_NOTIFY_MODE_NORMAL;
  xcb_send_event(connection, 0, focus, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

// Closes one of the program's top-level windows whose native window went.
void Close(QWidget* top) {
  const QPointer<QWidget> window = top;
  // 1. Closed as the close box closes it (ClosingFromOutside).
  window->setProperty(kClosingFromOutside, true);
  window->close();
  if (!window) return;
  window->setProperty(kClosingFromOutside, QVariant());
  // 2. Kept, hidden or not: Qt lets go of the native window, so that a
  // later show makes a new one. Its end hides a window without telling a
  // dialog, whose modal loop a hide then ends.
  const bool stays = window->isVisible();
  const bool modal = window->testAttribute(Qt::WA_ShowModal);
  if (stays) window->setProperty(kDestroyedFromOutside, true);
  if (QWindow* handle = window->windowHandle(); handle && handle->handle()) handle->destroy();
  if (!window || !stays) return;
  window->hide();
  // 3. A window that refused to close and runs no modal loop shows again.
  if (!modal) window->show();
}

// Closes the top-level window of a destroyed native window, if it is one of
// the program's (Qt's own windows are gone or have a new one by then), and
// tells Qt the focus the display has since.
void CloseDestroyed(WId id) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->testAttribute(Qt::WA_WState_Created) || top->internalWinId() != id) continue;
    Close(top);
    TellFocus();
    return;
  }
}

}  // namespace

DestroyedWindows::DestroyedWindows() {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedWindows::~DestroyedWindows() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeNativeEventFilter(this);
}

bool DestroyedWindows::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
  const WId id = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
  // Closed once the program has taken the event in, outside the filter.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [id] { CloseDestroyed(id); }, Qt::QueuedConnection);
  return false;
}

bool DestroyedWindows::ClosingFromOutside(const QWidget& window) {
  return window.property(kClosingFromOutside).toBool();
}

bool DestroyedWindows::TakeDestroyedFromOutside(QWidget& window) {
  const bool destroyed = window.property(kDestroyedFromOutside).toBool();
  window.setProperty(kDestroyedFromOutside, QVariant());
  return destroyed;
}

}  // namespace tavex
