#pragma once

#include <cstdint>

#include "components/dialog_backend.h"

// The hook of the common dialogs: while a hooked dialog is open, its backend
// calls DialogHookProc with each message, and the procedure hands it to the
// one GCommonDialog that opened the dialog, which forwards it to its event
// sink by name. One hooked dialog at a time in the whole process.
namespace tavex {

class GCommonDialog;

// The messages a hooked dialog sends.
inline constexpr uint32_t kWmDestroy = 2;       // the dialog is being closed
inline constexpr uint32_t kWmNotify = 78;       // lParam: a DialogNotification*
inline constexpr uint32_t kWmInitDialog = 272;  // the dialog is about to show
inline constexpr uint32_t kWmCommand = 273;     // a button: wParam its id, lParam the button
inline constexpr uintptr_t kIdOk = 1;           // wParam of the button that confirms
inline constexpr uintptr_t kIdCancel = 2;       // wParam of the button that cancels

// The notification codes of the file dialogs.
inline constexpr int32_t kCdnSelChange = -602;     // another file is selected
inline constexpr int32_t kCdnFolderChange = -603;  // another folder is open
inline constexpr int32_t kCdnFileOk = -606;        // OK: a non-zero result refuses it
inline constexpr int32_t kCdnTypeChange = -607;    // another filter is chosen

// What lParam points to with kWmNotify.
struct DialogNotification {
  DialogWindow hwndFrom = nullptr;
  uintptr_t idFrom = 0;
  int32_t code = 0;
};

// Receives the events of a hooked dialog, by name.
class DialogEventSink {
 public:
  virtual ~DialogEventSink() = default;
  virtual int32_t InitDialog(DialogWindow hDlg) = 0;
  virtual void DialogClose() = 0;
  virtual int32_t TypeChange(DialogWindow hDlg) = 0;
  // False refuses the user's OK: the dialog stays open.
  virtual bool ConfirmOK() = 0;
  virtual int32_t FolderChange(DialogWindow hDlg) = 0;
  virtual int32_t FileChange(DialogWindow hDlg) = 0;
  virtual void WMCommand(DialogWindow hDlg, uintptr_t wParam, intptr_t lParam) = 0;
};

// The owner of the hooked dialog now open (null: none). Not an owning pointer.
void SetHookOwner(GCommonDialog* owner);
void ClearHookOwner();
GCommonDialog* GetHookOwner();

// The hook procedure of every dialog kind: the owner's DialogHook result, 0
// without an owner.
intptr_t DialogHookProc(DialogWindow hDlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);

}  // namespace tavex
