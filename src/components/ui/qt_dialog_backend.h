#pragma once

#include "components/dialog_backend.h"

namespace tavex {

// The common dialogs as Qt's file, colour and font dialogs. A record's owner
// is a QWidget* (or null).
class QtDialogBackend : public DialogBackend {
 public:
  int GetOpenFileName(FileDialogRecord& record) override;
  int GetSaveFileName(FileDialogRecord& record) override;
  int ChooseColor(ColorDialogRecord& record) override;
  int ChooseFont(FontDialogRecord& record) override;
};

// Makes Qt's dialogs the ones every dialog class and function puts up.
void InstallQtDialogBackend();

}  // namespace tavex
