#include "predictions/ui/report_printer.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace tavex {

int ReportLinesPerPage(Printer& printer, int font_size) {
  QFont font = printer.Font();
  font.setBold(false);
  font.setUnderline(false);
  font.setPointSizeF(font_size);
  printer.SetFont(font);
  return std::max(1, printer.PrintableHeightPixels() / std::max(1, printer.LineHeightPixels()));
}

void PrintReportLines(Printer& printer, const PrintDocument& document) {
  QFont font = printer.Font();
  font.setPointSizeF(document.FontSize);
  for (const PrintLine& line : document.Lines) {
    if (line.NewPage) printer.NewPage();
    if (line.Items.empty()) {
      font.setBold(false);
      font.setUnderline(false);
      printer.SetFont(font);
      printer.Print("", true);
      continue;
    }
    for (size_t i = 0; i < line.Items.size(); ++i) {
      const PrintItem& item = line.Items[i];
      font.setBold(item.Bold);
      font.setUnderline(item.Underline);
      printer.SetFont(font);
      // The reports' texts are in the files' code page.
      const QString text = QString::fromStdString(rt::Cp1252ToUtf8(item.Text));
      if (item.Centred)
        printer.CurrentX = printer.ScaleWidth() / 2 - printer.TextWidth(text) / 2;
      else if (item.X)
        printer.CurrentX = *item.X;
      printer.Print(text, i + 1 == line.Items.size());
    }
  }
}

}  // namespace tavex
