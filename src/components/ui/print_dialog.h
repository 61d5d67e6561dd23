#pragma once

#include <QPrinter>
#include <cstdint>
#include <functional>

#include "components/dialog_backend.h"

class QWidget;

namespace tavex {

// Flags of the printer dialog: what the caller passes in and what the dialog
// returns after OK.
inline constexpr int32_t PD_SELECTION = kPdSelection;      // out: print the selection
inline constexpr int32_t PD_PAGENUMS = kPdPageNums;        // out: print a page range
inline constexpr int32_t PD_NOSELECTION = kPdNoSelection;  // in: no "selection" choice
inline constexpr int32_t PD_NOPAGENUMS = kPdNoPageNums;    // in: no page range
inline constexpr int32_t PD_COLLATE = kPdCollate;          // in and out: collate copies
inline constexpr int32_t PD_PRINTTOFILE = kPdPrintToFile;  // out: print to a (PDF) file

// The printer dialog: shows the platform's print dialog pre-set from the
// current printer (Printer::Current()) and, after OK, makes the chosen printer
// current with the chosen number of copies, duplex mode and orientation, so
// that every later print goes there. With no printer installed the dialog
// offers printing to a PDF file.
class clsPrintDialog {
 public:
  int32_t Flags() const { return flags_; }
  void SetFlags(int32_t flags) { flags_ = flags; }
  // True: Cancel throws RunTimeError 32755 "Cancel." (source "clsPrintDialog").
  bool CancelError() const { return cancel_error_; }
  void SetCancelError(bool on) { cancel_error_ = on; }

  // Shows the dialog. Returns true when the user confirmed it, false when it
  // was cancelled and CancelError is false.
  bool ShowPrinter(QWidget* owner = nullptr);

  // What shows the dialog: it gets a printer pre-set from the current one and
  // the flags, changes them as the user chooses and returns whether the user
  // confirmed. Tests replace it; an empty runner restores Qt's dialog.
  using DialogRunner = std::function<bool(QPrinter& printer, int32_t& flags, QWidget* owner)>;
  static void SetDialogRunner(DialogRunner runner);

 private:
  int32_t flags_ = 0;
  bool cancel_error_ = false;
};

}  // namespace tavex
