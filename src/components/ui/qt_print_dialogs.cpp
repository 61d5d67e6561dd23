#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QWidget>
#include <cmath>

#include "components/ui/print_ranges.h"
#include "components/ui/printer_settings.h"
#include "components/ui/qt_dialog_backend.h"
#include "components/ui/qt_dialog_hook.h"

// The print and page-setup dialogs of the Qt backend: Qt's own print and
// page-setup widgets.
namespace tavex {

namespace {

int16_t Page(int page) {
  return static_cast<int16_t>(std::min(page, static_cast<int>(INT16_MAX)));
}

}  // namespace

int QtDialogBackend::PrintDlg(PrintDialogRecord& record) {
  // 1. A printer set up from the record: the settings to start from, the
  //    range, collation and the PDF file.
  QPrinter printer(QPrinter::HighResolution);
  if (record.DevMode) ApplySettings(*record.DevMode, printer);
  const uint32_t flags = record.Flags;
  const bool setup = (flags & kPdPrintSetup) != 0;
  if ((flags & kPdCollate) != 0) printer.setCollateCopies(true);
  if ((flags & kPdPrintToFile) != 0) printer.setOutputFormat(QPrinter::PdfFormat);
  if ((flags & kPdSelection) != 0 && (flags & kPdNoSelection) == 0) {
    printer.setPrintRange(QPrinter::Selection);
  } else if ((flags & kPdPageNums) != 0 && (flags & kPdNoPageNums) == 0) {
    printer.setPrintRange(QPrinter::PageRange);
  }
  QPrintDialog dialog(&printer, static_cast<QWidget*>(record.Owner));
  // 2. The choices offered: the print setup offers the printer and its
  //    paper only.
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
  options.setFlag(QAbstractPrintDialog::PrintSelection, !setup && (flags & kPdNoSelection) == 0);
  options.setFlag(QAbstractPrintDialog::PrintPageRange, !setup && (flags & kPdNoPageNums) == 0);
  options.setFlag(QAbstractPrintDialog::PrintToFile,
                  (flags & (kPdHidePrintToFile | kPdDisablePrintToFile)) == 0);
  options.setFlag(QAbstractPrintDialog::PrintCollateCopies, true);
  // (The page limits turn the page range on: the options come after them.)
  dialog.setMinMax(std::max(1, record.MinPage), std::max(1, record.MaxPage));
  if (record.FromPage >= 1 && record.ToPage >= record.FromPage)
    dialog.setFromTo(record.FromPage, record.ToPage);
  dialog.setOptions(options);
  const bool no_pages = setup || (flags & kPdNoPageNums) != 0;
  const bool no_selection = setup || (flags & kPdNoSelection) != 0;
  RestrictPrintRanges(dialog, no_pages, no_selection);
  // 3. The dialog.
  QtDialogHook hook(dialog, record.Hook);
  const int result = dialog.exec();
  hook.Finish();
  if (result != QDialog::Accepted) return 0;
  // 4. The choice, the copies and the collation where the flags ask.
  record.Flags &= ~(kPdSelection | kPdPageNums | kPdCollate | kPdPrintToFile);
  if (printer.printRange() == QPrinter::Selection) record.Flags |= kPdSelection;
  if (printer.printRange() == QPrinter::PageRange) {
    record.Flags |= kPdPageNums;
    record.FromPage = Page(printer.fromPage());
    record.ToPage = Page(printer.toPage());
  }
  if (printer.outputFormat() == QPrinter::PdfFormat) record.Flags |= kPdPrintToFile;
  PrinterSettings settings = SettingsOf(printer);
  if ((flags & kPdUseDevModeCopiesAndCollate) != 0) {
    record.Copies = 1;
  } else {
    record.Copies = settings.Copies;
    if (settings.Collate == 1) record.Flags |= kPdCollate;
    settings.Copies = 1;
    settings.Collate = 0;
  }
  record.DevMode = settings;
  if ((flags & kPdReturnDc) != 0) record.Device = settings.PrinterName;
  return 1;
}

int QtDialogBackend::PageSetupDlg(PageSetupDialogRecord& record) {
  // 1. A printer in the record's units, starting from its own margins.
  QPrinter printer(QPrinter::HighResolution);
  if (record.DevMode) ApplySettings(*record.DevMode, printer);
  const bool inches = (record.Flags & kPsdInThousandthsOfInches) != 0;
  const QPageLayout::Unit unit = inches ? QPageLayout::Inch : QPageLayout::Millimeter;
  const double factor = inches ? 1000 : 100;
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(unit);
  printer.setPageLayout(layout);
  QPageSetupDialog dialog(&printer, static_cast<QWidget*>(record.Owner));
  // 2. What the flags keep the user from changing (the printer itself is
  //    not chosen here).
  if ((record.Flags & kPsdDisableMargins) != 0)
    DisableNamedWidgets(dialog, {"topMargin", "bottomMargin", "leftMargin", "rightMargin"});
  if ((record.Flags & kPsdDisableOrientation) != 0)
    DisableNamedWidgets(dialog, {"portrait", "landscape", "reverseLandscape", "reversePortrait"});
  if ((record.Flags & kPsdDisablePaper) != 0)
    DisableNamedWidgets(dialog, {"pageSizeCombo", "paperSource", "pageWidth", "pageHeight"});
  // 3. The dialog.
  QtDialogHook hook(dialog, record.Hook);
  const int result = dialog.exec();
  hook.Finish();
  if (result != QDialog::Accepted) return 0;
  // 4. The margins in the record's units, and the printer's settings.
  const QMarginsF margins = printer.pageLayout().margins(unit);
  const auto in_units = [factor](double margin) {
    return static_cast<int32_t>(std::lround(margin * factor));
  };
  record.Margin = {in_units(margins.left()), in_units(margins.top()), in_units(margins.right()),
                   in_units(margins.bottom())};
  record.DevMode = SettingsOf(printer);
  return 1;
}

}  // namespace tavex
