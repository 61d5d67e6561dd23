#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

namespace tavex {

// The typed keys of a text box, filtered as its key handler would: a
// printable key that `passes` refuses never reaches the box, nor does a
// character outside plain ASCII; Enter runs `enter` and is dropped; other
// control keys (Backspace, Tab, the arrows, Ctrl+V) pass.
class KeyFilter : public QObject {
 public:
  KeyFilter(QWidget* box, std::function<bool(char)> passes, std::function<void()> enter);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool(char)> passes_;
  std::function<void()> enter_;
};

// Runs `handler` with the reason whenever the widget loses the focus.
void OnFocusOut(QWidget* widget, std::function<void(Qt::FocusReason)> handler);

// Runs `handler` whenever the widget gets the focus.
void OnFocusIn(QWidget* widget, std::function<void()> handler);

// Whether a focus loss comes from the user moving on within the window (a
// click, Tab, a posted Tab), rather than from another window, a menu or a
// popup taking the keyboard for a while.
bool LeavesTheControl(Qt::FocusReason reason);

// Whether a focus loss moves the focus to another control of `window` (the
// window a control of which is losing it), the window staying shown: asked
// while the focus moves. A window being hidden passes its focus on by itself.
bool MovesWithin(QWidget* window, Qt::FocusReason reason);

// Queues a Tab key for the widget: after the running handler has returned it
// moves the focus on, as a typed Tab does, unless the widget has lost the
// focus meanwhile (the user clicked another control, where the keys go).
void PostTab(QWidget* widget);

}  // namespace tavex
