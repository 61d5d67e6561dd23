/*
 * Turns a Qt dialog's events into calls of a hook procedure. The constructor connects the buttons
 * and the event filter, Send makes every call to the hook, and an exception is held in error_
 * until Finish. Finish must therefore run after exec() returns, or a hook's error is lost.
 */
#include "components/ui/qt_dialog_hook.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>

#include "components/dialog_hook.h"

namespace tavex {

namespace {

intptr_t Handle(QObject* object) {
  return reinterpret_cast<intptr_t>(object);
}

uintptr_t ButtonId(QDialogButtonBox* box, QAbstractButton* button) {
  switch (box->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::YesRole:
      return kIdOk;
    case QDialogButtonBox::RejectRole:
    case QDialogButtonBox::NoRole:
      return kIdCancel;
    default:
      return 0;
  }
}

}  // namespace

QtDialogHook::QtDialogHook(QDialog& dialog, HookProcedure hook)
    : QObject(&dialog), dialog_(&dialog), hook_(hook) {
  if (!hook_) return;
  dialog.installEventFilter(this);
  // A button box tells its buttons' clicks before it accepts or rejects.
  for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
    connect(box, &QDialogButtonBox::clicked, this, [this, box](QAbstractButton* button) {
      Send(kWmCommand, ButtonId(box, button), Handle(button));
    });
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    // Buttons in a box are already connected above; a second connection would send their command
    // twice.
    if (qobject_cast<QDialogButtonBox*>(button->parentWidget())) continue;
    connect(button, &QAbstractButton::clicked, this,
            [this, button] { Send(kWmCommand, 0, Handle(button)); });
  }
}

intptr_t QtDialogHook::Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (!hook_ || error_) return 0;
  try {
    return hook_(dialog_.data(), msg, wParam, lParam);
  } catch (...) {
    // Nothing may be thrown through Qt's event loop: the dialog ends and the
    // error is thrown again when it has.
    error_ = std::current_exception();
    // error_ is set before this, so nothing sent while closing reaches the hook.
    if (dialog_) dialog_->reject();
    return 0;
  }
}

intptr_t QtDialogHook::Notify(int32_t code) {
  // The header lives on the stack, so the hook may use it only during the call.
  DialogNotification header{dialog_.data(), 0, code};
  return Send(kWmNotify, 0, reinterpret_cast<intptr_t>(&header));
}

void QtDialogHook::Finish() {
  if (!hook_) return;
  Send(kWmDestroy);
  // The exchange clears error_, so a second Finish does not throw the same error again.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

bool QtDialogHook::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dialog_ && event->type() == QEvent::Show && !initialised_) {
    initialised_ = true;
    Send(kWmInitDialog);
  }
  return false;
}

}  // namespace tavex
