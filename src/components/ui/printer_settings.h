#pragma once

#include <QPrinter>

#include "components/dialog_backend.h"
#include "components/g_common_dialog.h"

namespace tavex {

// A printer's settings as the dialogs keep them, and back: the printer (or
// the PDF file), copies, collation, orientation, paper, resolution, duplex.
// A printer no longer installed, or a paper number Qt does not know, leaves
// the printer's own.
PrinterSettings SettingsOf(const QPrinter& printer);
void ApplySettings(const PrinterSettings& settings, QPrinter& printer);

// The program's printer (Printer::Current()) as the printer-like object of
// the dialogs: the copies, orientation, paper and resolution chosen take
// the next print. A value the printer cannot take throws and is passed over.
class ProgramPrinterObject : public PrinterObject {
 public:
  void SetCopies(int16_t copies) override;
  void SetOrientation(int16_t orientation) override;
  void SetPaperSize(int16_t paper_size) override;
  void SetPrintQuality(int16_t quality) override;
};

}  // namespace tavex
