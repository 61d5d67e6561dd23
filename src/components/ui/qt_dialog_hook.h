#pragma once

#include <QObject>
#include <QPointer>
#include <exception>

#include "components/dialog_backend.h"

class QDialog;

namespace tavex {

// Calls a hooked dialog's hook procedure from the dialog's own events: the
// initialisation when it first shows, a command for each button clicked
// (wParam kIdOk, kIdCancel or 0 for another button, lParam the button), and
// the closing when Finish is called after it ends. What a hook throws closes
// the dialog and comes back out of Finish.
class QtDialogHook : public QObject {
 public:
  // Nothing happens with a null hook.
  QtDialogHook(QDialog& dialog, HookProcedure hook);

  bool active() const { return hook_ != nullptr; }
  // Sends a message; 0 once a hook has thrown.
  intptr_t Send(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
  // Sends a file dialog's notification.
  intptr_t Notify(int32_t code);
  // Sends the closing, then rethrows what a hook threw.
  void Finish();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QDialog> dialog_;
  HookProcedure hook_;
  bool initialised_ = false;
  std::exception_ptr error_;
};

}  // namespace tavex
