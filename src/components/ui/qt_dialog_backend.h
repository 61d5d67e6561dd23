#pragma once

#include "components/dialog_backend.h"

namespace tavex {

// The common dialogs as Qt's file, colour, font, print and page-setup
// dialogs (Qt's own widgets, never the desktop's), each calling its record's
// hook while it is open. A record's owner and a dialog's window are QWidget*
// (or null); the window functions work on the primary screen.
class QtDialogBackend : public DialogBackend {
 public:
  int GetOpenFileName(FileDialogRecord& record) override;
  int GetSaveFileName(FileDialogRecord& record) override;
  int ChooseColor(ColorDialogRecord& record) override;
  int ChooseFont(FontDialogRecord& record) override;
  int PrintDlg(PrintDialogRecord& record) override;
  int PageSetupDlg(PageSetupDialogRecord& record) override;

  DialogWindow DialogFrame(DialogWindow window) override;
  std::optional<DialogRect> WindowRect(DialogWindow window) override;
  void MoveWindow(DialogWindow window, int32_t x, int32_t y) override;
  std::optional<DialogRect> WorkArea() override;
  DialogRect ScreenRect() override;
};

// Makes Qt's dialogs the ones every dialog class and function puts up.
void InstallQtDialogBackend();

}  // namespace tavex
