#include "components/ui/print_dialog.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include "components/ui/print_ranges.h"
#include "components/ui/printer.h"
#include "platform/run_time_error.h"

namespace tavex {

namespace {

// Qt's print dialog, with the flags turned into its options and back.
bool RunQtDialog(QPrinter& printer, int32_t& flags, QWidget* owner) {
  QPrintDialog dialog(&printer, owner);
  QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
  options.setFlag(QAbstractPrintDialog::PrintSelection, !(flags & PD_NOSELECTION));
  options.setFlag(QAbstractPrintDialog::PrintPageRange, !(flags & PD_NOPAGENUMS));
  options.setFlag(QAbstractPrintDialog::PrintCollateCopies, true);
  dialog.setOptions(options);
  RestrictPrintRanges(dialog, (flags & PD_NOPAGENUMS) != 0, (flags & PD_NOSELECTION) != 0);
  printer.setCollateCopies((flags & PD_COLLATE) != 0);
  if (dialog.exec() != QDialog::Accepted) return false;
  flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE);
  if (printer.printRange() == QPrinter::Selection) flags |= PD_SELECTION;
  if (printer.printRange() == QPrinter::PageRange) flags |= PD_PAGENUMS;
  if (printer.collateCopies()) flags |= PD_COLLATE;
  if (printer.outputFormat() == QPrinter::PdfFormat) flags |= PD_PRINTTOFILE;
  return true;
}

clsPrintDialog::DialogRunner& Runner() {
  static clsPrintDialog::DialogRunner runner = RunQtDialog;
  return runner;
}

}  // namespace

void clsPrintDialog::SetDialogRunner(DialogRunner runner) {
  Runner() = runner ? std::move(runner) : DialogRunner(RunQtDialog);
}

bool clsPrintDialog::ShowPrinter(QWidget* owner) {
  QPrinter& current = Printer::Current().device();
  // 1. A printer for the dialog, pre-set from the current one: the device,
  //    orientation and duplex mode.
  QPrinter chosen(QPrinter::HighResolution);
  if (current.outputFormat() == QPrinter::PdfFormat) {
    chosen.setOutputFormat(QPrinter::PdfFormat);
  } else {
    chosen.setPrinterName(current.printerName());
  }
  chosen.setPageOrientation(current.pageLayout().orientation());
  chosen.setDuplex(current.duplex());
  int32_t flags = flags_;
  // 2. The dialog; Cancel changes nothing.
  if (!Runner()(chosen, flags, owner)) {
    if (cancel_error_) throw RunTimeError(kErrCancel, "Cancel.", "clsPrintDialog");
    return false;
  }
  flags_ = flags;
  // 3. The chosen printer becomes current (matched without regard to case),
  //    or the chosen PDF file.
  if (chosen.outputFormat() == QPrinter::PdfFormat) {
    current.setOutputFileName(chosen.outputFileName());
    current.setOutputFormat(QPrinter::PdfFormat);
    Printer::Current().KeepOutputFile();
  } else {
    const QString name = chosen.printerName().toUpper();
    if (name != current.printerName())
      for (const QString& installed : QPrinterInfo::availablePrinterNames())
        if (installed.toUpper() == name) current.setPrinterName(installed);
  }
  // 4. Copies, duplex and orientation; a PDF file keeps the paper's margins.
  current.setCopyCount(chosen.copyCount());
  current.setDuplex(chosen.duplex());
  current.setPageOrientation(chosen.pageLayout().orientation());
  KeepPaperMargins(current);
  return true;
}

}  // namespace tavex
