/*
 * Routes dialog messages through one process-wide pointer, which a plain hook function needs to
 * find its object; the owner must be cleared before it is destroyed.
 */
#include "components/dialog_hook.h"

#include "components/g_common_dialog.h"

namespace tavex {

namespace {

GCommonDialog* g_hook_owner = nullptr;

}  // namespace

void SetHookOwner(GCommonDialog* owner) {
  g_hook_owner = owner;
}

void ClearHookOwner() {
  g_hook_owner = nullptr;
}

GCommonDialog* GetHookOwner() {
  return g_hook_owner;
}

intptr_t DialogHookProc(DialogWindow hDlg, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  GCommonDialog* owner = GetHookOwner();
  return owner ? owner->DialogHook(hDlg, msg, wParam, lParam) : 0;
}

}  // namespace tavex
