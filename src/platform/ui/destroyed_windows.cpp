#include "platform/ui/destroyed_windows.h"

#include <xcb/xproto.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tavex {

namespace {

// The marks of a window closed because its native window was destroyed,
// while it closes, and once it went though it refused.
constexpr char kClosingFromOutside[] = "tavexClosingFromOutside";
constexpr char kDestroyedFromOutside[] = "tavexDestroyedFromOutside";

// Closes the top-level window of a destroyed native window, if it is one of
// the program's; Qt's own windows are gone or have a new one by then.
void CloseDestroyed(WId id) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->testAttribute(Qt::WA_WState_Created) || top->internalWinId() != id) continue;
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
