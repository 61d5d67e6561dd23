/*
 * Copies printer state between a QPrinter and the plain PrinterSettings record, and lets
 * ProgramPrinterObject change the current printer directly. The two routes treat bad values
 * differently: ApplySettings skips them or falls back to a default, while the ProgramPrinterObject
 * setters throw before changing anything.
 */
#include "components/ui/printer_settings.h"

#include <QPageSize>
#include <QPrinterInfo>

#include "components/ui/printer.h"
#include "platform/run_time_error.h"

namespace tavex {

namespace {

int16_t Clamp16(int value) {
  // Limits the value before narrowing, so 40000 becomes 32767 instead of wrapping to a negative
  // number.
  return static_cast<int16_t>(std::clamp(value, 0, static_cast<int>(INT16_MAX)));
}

RunTimeError InvalidValue() {
  return RunTimeError(kErrInvalidCall, "Invalid procedure call or argument");
}

// Qt's page size for a paper number; none for one it does not know.
std::optional<QPageSize> PaperOf(int16_t paper_size) {
  if (paper_size <= 0) return std::nullopt;
  const QPageSize::PageSizeId id = QPageSize::id(paper_size);
  // QPageSize::id answers Custom for a number it cannot match, which here means no paper.
  if (id == QPageSize::Custom) return std::nullopt;
  return QPageSize(id);
}

}  // namespace

PrinterSettings SettingsOf(const QPrinter& printer) {
  PrinterSettings settings;
  // The name stays empty for PDF output, and ApplySettings reads an empty name as PDF, so the
  // format survives a round trip.
  if (printer.outputFormat() == QPrinter::NativeFormat)
    settings.PrinterName = printer.printerName().toStdString();
  settings.OutputFile = printer.outputFileName().toStdString();
  settings.Copies = Clamp16(printer.copyCount());
  settings.Collate = printer.collateCopies() ? 1 : 0;
  settings.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  settings.PaperSize = Clamp16(printer.pageLayout().pageSize().windowsId());
  settings.PrintQuality = Clamp16(printer.resolution());
  switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
    // Automatic duplex has no code of its own and is stored as 2, so it comes back as long-side
    // duplex.
    case QPrinter::DuplexAuto:
      settings.Duplex = 2;
      break;
    case QPrinter::DuplexShortSide:
      settings.Duplex = 3;
      break;
    default:
      settings.Duplex = 1;
  }
  return settings;
}

void ApplySettings(const PrinterSettings& settings, QPrinter& printer) {
  const QString name = QString::fromStdString(settings.PrinterName);
  // A name that is not installed matches neither branch, and the printer keeps its present device
  // and format.
  if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name)) {
    printer.setPrinterName(name);
  } else if (name.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
  }
  if (!settings.OutputFile.empty())
    printer.setOutputFileName(QString::fromStdString(settings.OutputFile));
  // A count of 0 or less leaves the printer's own count in place.
  if (settings.Copies > 0) printer.setCopyCount(settings.Copies);
  printer.setCollateCopies(settings.Collate == 1);
  printer.setPageOrientation(settings.Orientation == 2 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
  if (const std::optional<QPageSize> paper = PaperOf(settings.PaperSize))
    printer.setPageSize(*paper);
  // Codes other than 2 and 3, including 0, mean single-sided.
  printer.setDuplex(settings.Duplex == 2   ? QPrinter::DuplexLongSide
                    : settings.Duplex == 3 ? QPrinter::DuplexShortSide
                                           : QPrinter::DuplexNone);
}

void ProgramPrinterObject::SetCopies(int16_t copies) {
  if (copies < 1) throw InvalidValue();
  Printer::Current().device().setCopyCount(copies);
}

void ProgramPrinterObject::SetOrientation(int16_t orientation) {
  if (orientation != 1 && orientation != 2) throw InvalidValue();
  Printer::Current().device().setPageOrientation(orientation == 2 ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
}

void ProgramPrinterObject::SetPaperSize(int16_t paper_size) {
  const std::optional<QPageSize> paper = PaperOf(paper_size);
  // Unlike ApplySettings, which ignores an unknown paper number, this reports it to the caller.
  if (!paper) throw InvalidValue();
  Printer::Current().device().setPageSize(*paper);
}

void ProgramPrinterObject::SetPrintQuality(int16_t quality) {
  if (quality < 1) throw InvalidValue();
  Printer::Current().device().setResolution(quality);
}

}  // namespace tavex
