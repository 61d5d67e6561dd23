#include "platform/ui/destroyed_windows.h"

#include <xcb/xproto.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tavex {

namespace {

// The mark of a window that went because its native window was destroyed.
constexpr char kDestroyedFromOutside[] = "tavexDestroyedFromOutside";

// Closes the top-level window of a destroyed native window, if it is one of
// the program's; Qt's own windows are gone or have a new one by then.
void CloseDestroyed(WId id) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->testAttribute(Qt::WA_WState_Created) || top->internalWinId() != id) continue;
    const QPointer<QWidget> window = top;
    window->close();
    if (!window || !window->isVisible()) return;
    // It refused to close: it goes from Qt's view too, its native window with
    // it, a modal loop it runs ended (the native window's end hides the
    // window without telling a dialog), and a window of no modal loop shows
    // again in a new one.
    const bool modal = window->testAttribute(Qt::WA_ShowModal);
    window->setProperty(kDestroyedFromOutside, true);
    if (QWindow* handle = window->windowHandle()) handle->destroy();
    if (window) window->hide();
    if (window && !modal) window->show();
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

bool DestroyedWindows::TakeDestroyedFromOutside(QWidget& window) {
  const bool destroyed = window.property(kDestroyedFromOutside).toBool();
  window.setProperty(kDestroyedFromOutside, QVariant());
  return destroyed;
}

}  // namespace tavex
