/*
 * Filters the keys of a widget, reports its focus changes and queues a Tab for it, using Qt event
 * filters and a zero timer. Each filter object becomes a child of its widget, so it lives as long
 * as the widget and callers need not delete it. The two focus tests judge the reason that
 * OnFocusOut hands to its handler.
 */
#include "entry/ui/entry_events.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace tavex {

namespace {

class FocusWatcher : public QObject {
 public:
  FocusWatcher(QWidget* widget, QEvent::Type type, std::function<void(Qt::FocusReason)> handler)
      : QObject(widget), type_(type), handler_(std::move(handler)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The cast holds because type_ is only FocusIn or FocusOut; returning false lets the widget
    // handle the event too.
    if (event->type() == type_) handler_(static_cast<QFocusEvent*>(event)->reason());
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void(Qt::FocusReason)> handler_;
};

}  // namespace

KeyFilter::KeyFilter(QWidget* box, std::function<bool(char)> passes, std::function<void()> enter)
    : QObject(box), passes_(std::move(passes)), enter_(std::move(enter)) {
  box->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    if (enter_) enter_();
    return true;
  }
  const QString text = key->text();
  if (text.isEmpty()) return false;
  const char16_t code = text.front().unicode();
  // Control codes pass to the box: Backspace arrives as 8, Ctrl+V as 22.
  if (code < 32 || code == 127) return false;
  // Refused before the cast below, which would cut a code such as 8364 to a single byte.
  if (code > 127) return true;
  return !passes_(static_cast<char>(code));
}

void OnFocusOut(QWidget* widget, std::function<void(Qt::FocusReason)> handler) {
  new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}

void OnFocusIn(QWidget* widget, std::function<void()> handler) {
  new FocusWatcher(widget, QEvent::FocusIn,
                   [handler = std::move(handler)](Qt::FocusReason) { handler(); });
}

bool LeavesTheControl(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

bool MovesWithin(QWidget* window, Qt::FocusReason reason) {
  QWidget* now = QApplication::focusWidget();
  return LeavesTheControl(reason) && window->isVisible() && now && window->isAncestorOf(now);
}

void PostTab(QWidget* widget) {
  // With the widget as context, the queued call is dropped if the widget is destroyed first.
  QTimer::singleShot(0, widget, [widget] {
    // A control the user chose meanwhile (a click) keeps the focus and the keys.
    if (!widget->hasFocus()) return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(widget, &tab);
  });
}

}  // namespace tavex
