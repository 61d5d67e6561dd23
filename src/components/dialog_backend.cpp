/*
 * Keeps one process-wide pointer to the current backend, with a built-in one that shows nothing as
 * the fallback.
 */
#include "components/dialog_backend.h"

namespace tavex {

namespace {

// ExtendedError stays at the inherited 0, so callers see a cancel, not a failure.
class CancellingBackend : public DialogBackend {
 public:
  int GetOpenFileName(FileDialogRecord&) override { return 0; }
  int GetSaveFileName(FileDialogRecord&) override { return 0; }
  int ChooseColor(ColorDialogRecord&) override { return 0; }
  int ChooseFont(FontDialogRecord&) override { return 0; }
  int PrintDlg(PrintDialogRecord&) override { return 0; }
  int PageSetupDlg(PageSetupDialogRecord&) override { return 0; }
};

DialogBackend*& Installed() {
  static DialogBackend* installed = nullptr;
  return installed;
}

}  // namespace

DialogBackend& ActiveDialogBackend() {
  static CancellingBackend cancelling;
  DialogBackend* installed = Installed();
  // Chosen anew on each call, so a later install does not redirect a reference fetched earlier.
  return installed ? *installed : cancelling;
}

void InstallDialogBackend(DialogBackend* backend) {
  Installed() = backend;
}

}  // namespace tavex
