/*
 * Adapts Printer to the LinePrinter interface, turning UTF-8 strings into QString on the way in;
 * position, font and document state all stay in the Printer it refers to.
 */
#include "components/ui/printer_lines.h"

#include <QFontMetricsF>

namespace tavex {

namespace {

QString Text(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

double PrinterLines::TextWidth(const std::string& text) const {
  return printer_.TextWidth(Text(text));
}

double PrinterLines::TextHeight(const std::string& text) const {
  return printer_.TextHeight(Text(text));
}

double PrinterLines::CharacterWidth() const {
  QPrinter& device = printer_.device();
  // At 600 dots per inch a pixel is 2.4 twips.
  const double twips_per_pixel = 1440.0 / device.resolution();
  return QFontMetricsF(printer_.Font(), &device).averageCharWidth() * twips_per_pixel;
}

void PrinterLines::Print(const std::string& text, bool line_end) {
  printer_.Print(Text(text), line_end);
}

}  // namespace tavex
