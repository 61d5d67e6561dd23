#include "components/ui/grid_print.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <numeric>
#include <vector>

#include "components/grid_html.h"
#include "components/printed_columns.h"
#include "components/twips.h"
#include "components/ui/grid.h"
#include "components/ui/mouse_pointer.h"
#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "platform/text_encoding.h"

namespace tavex {

namespace {

// Between a column's left rule and its text.
constexpr double kCellIndent = 10;
// The body font is made no smaller than this to fit the page.
constexpr double kSmallestBodySize = 5;

// The lines of a text separated by CR LF; the text after the last CR LF is
// always one more line.
std::vector<QString> SplitLines(const std::string& text) {
  std::vector<QString> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(QString::fromStdString(text.substr(start, end - start)));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

void PrintCentred(Printer& printer, const std::vector<QString>& lines) {
  for (const QString& line : lines) {
    printer.CurrentX = printer.ScaleWidth() / 2 - printer.TextWidth(line) / 2;
    printer.Print(line, true);
  }
}

double ScreenWidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return (screen ? screen->geometry().width() : 1024) * kTwipsPerPixel;
}

// The room a column's texts take in the printer's body font, in twips: the
// header in bold, each cell in its own font at the body size, with the
// indent before the text and two blanks after it.
double NeededWidth(Printer& printer, const GridSource& grid, int32_t column, const GridFont& body) {
  SetPrinterFont(body);
  const double gap = printer.TextWidth("  ");
  double widest = 0;
  if (grid.Header()) {
    printer.SetFontBold(true);
    widest = printer.TextWidth(QString::fromStdString(grid.ColumnHeader(column)));
  }
  for (int32_t r = 1; r <= grid.Rows(); ++r) {
    const std::string text = grid.CellFormattedText(r, column);
    if (text.empty()) continue;
    SetPrinterFont(grid.CellFont(r, column));
    printer.SetFontSize(body.size);
    widest = std::max(widest, printer.TextWidth(QString::fromStdString(text)));
  }
  return widest > 0 ? kCellIndent + widest + gap : 0;
}

// The printed columns' widths, and the body font that lets every text fit
// (half a point smaller at a time, down to kSmallestBodySize).
PrintedColumns LayOutColumns(Printer& printer, const GridSource& grid,
                             const std::vector<int32_t>& columns, GridFont& body,
                             double printWidth) {
  std::vector<double> screen;
  for (int32_t j : columns)
    screen.push_back(grid.ColumnWidth(j));
  const double widest = printer.ScaleWidth() * 0.99;
  for (;;) {
    std::vector<double> needed;
    for (int32_t j : columns)
      needed.push_back(NeededWidth(printer, grid, j, body));
    if (auto fit = FitPrintedColumns(screen, needed, printWidth, widest)) return *fit;
    if (body.size <= kSmallestBodySize) {
      // Nothing fits: each column its need, the table as wide as they are.
      return {std::accumulate(needed.begin(), needed.end(), 0.0), needed};
    }
    body.size = std::max(kSmallestBodySize, body.size - 0.5);
  }
}

// The font of the titles and footers: the title font, made as large as the
// body when it is smaller, but no larger than lets every line fit the page.
GridFont TitleFont(Printer& printer, const GridFont& titleFont, double bodySize,
                   const std::vector<QString>& titles, const std::vector<QString>& footers) {
  GridFont heading = titleFont;
  if (heading.size >= bodySize) return heading;
  heading.size = bodySize;
  SetPrinterFont(heading);
  double widest = 0;
  for (const auto* lines : {&titles, &footers})
    for (const QString& line : *lines)
      widest = std::max(widest, printer.TextWidth(line));
  if (widest > printer.ScaleWidth())
    heading.size = std::max(titleFont.size, bodySize * printer.ScaleWidth() / widest * 0.99);
  return heading;
}

// Shows an error unless the user cancelled.
void Report(const RunTimeError& error, Host& host) {
  if (error.number() != kErrCancel) host.ShowMessage(error.description(), "", MsgIcon::None);
}

}  // namespace

QStringList PrintableFamilies(const QString& face) {
  QString family = face;
  if (face.isEmpty() || !QFontDatabase::hasFamily(face)) {
    QFont sans("sans-serif");
    sans.setStyleHint(QFont::SansSerif);
    family = QFontInfo(sans).family();
  }
  return {family, "sans-serif"};
}

void PrepareHtmlPrint(QTextDocument& document, int headerRows) {
  // 1. Every run of text in a family the system has, then the generic one.
  struct Run {
    int start, end;
    QString face;
  };
  std::vector<Run> runs;
  const QString documentFace = document.defaultFont().family();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QStringList families = fragment.charFormat().fontFamilies().toStringList();
      runs.push_back({fragment.position(), fragment.position() + fragment.length(),
                      families.isEmpty() ? documentFace : families.front()});
    }
  for (const Run& run : runs) {
    QTextCursor cursor(&document);
    cursor.setPosition(run.start);
    cursor.setPosition(run.end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontFamilies(PrintableFamilies(run.face));
    cursor.mergeCharFormat(format);
  }
  // 2. The tables' title and header rows again on every page they go on to.
  for (QTextFrame* frame : document.rootFrame()->childFrames())
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
      QTextTableFormat format = table->format();
      format.setHeaderRowCount(std::min(headerRows, table->rows()));
      table->setFormat(format);
    }
}

bool SetPrinterFont(const GridFont& font) {
  Printer::Current().SetFont(ToQFont(font));
  return true;
}

bool PrintGrid(const GridSource& grid, const std::string& title, const std::string& footer,
               std::optional<GridFont>& titleFont, bool showDialog, bool endDocument, float& scale,
               int16_t fontSize, Host& host) {
  CMouse mouse;
  mouse.SetPointer(kPointerHourglass);
  Printer& printer = Printer::Current();
  try {
    // 1. The body font and the title font.
    const GridFont gridFont = grid.Font();
    GridFont body;
    body.name = gridFont.name;
    body.size = fontSize >= 1 ? fontSize : gridFont.size;
    if (!titleFont) {
      titleFont = GridFont();
      titleFont->name = gridFont.name;
    }
    // 2. The scale, and the print width on the printer current before the dialog.
    if (scale == 0) scale = rt::CSng(grid.Width() / ScreenWidthTwips());
    if (scale > 0.99f) scale = 0.99f;
    const double pageWidth = printer.ScaleWidth();
    double printWidth = pageWidth * scale;
    // 3. The printer dialog; Cancel throws.
    if (showDialog) {
      clsPrintDialog dialog;
      dialog.SetCancelError(true);
      dialog.ShowPrinter();
    }
    // 4. The columns hold their texts in the printer's font: the table grows
    //    in its screen proportions up to the page's width, and past that the
    //    body font gets smaller. (A page made narrower by the dialog bounds
    //    the width first.)
    const std::vector<int32_t> columns = VisibleColumnsInDisplayOrder(grid);
    printWidth = std::min(printWidth, printer.ScaleWidth() * 0.99);
    const double askedWidth = printWidth;
    PrintedColumns layout = LayOutColumns(printer, grid, columns, body, askedWidth);
    // 5. Title and footer lines no smaller than the body; where one would not
    //    fit the page in the body's size, the body takes the titles' size.
    const std::vector<QString> titles = SplitLines(title);
    const std::vector<QString> footers = SplitLines(footer);
    const int footerCount = static_cast<int>(footers.size());
    const GridFont heading = TitleFont(printer, *titleFont, body.size, titles, footers);
    if (heading.size < body.size) {
      body.size = heading.size;
      layout = LayOutColumns(printer, grid, columns, body, askedWidth);
    }
    if (layout.width != printWidth) {
      printWidth = layout.width;
      scale = rt::CSng(printWidth / pageWidth);
    }
    // 6. Lines per page and line heights.
    SetPrinterFont(body);
    const int linesPerPage = printer.PrintableHeightPixels() / printer.LineHeightPixels() - 2;
    const double bodyLine = printer.TextHeight("T");
    SetPrinterFont(heading);
    const double titleLine = printer.TextHeight("T");
    // 7. The titles.
    int lineCount = static_cast<int>(titles.size());
    PrintCentred(printer, titles);
    // 8. The table is centred on the page.
    SetPrinterFont(body);
    const double left = rt::RoundHalfEven(printer.ScaleWidth() / 2 - printWidth / 2);
    double rowTop = rt::RoundHalfEven(printer.CurrentY);
    printer.CurrentX = left;
    const bool header = grid.Header();
    if (!header) ++lineCount;
    const int32_t rows = grid.Rows();
    // 9. The rows; the header row first and again at the top of every page.
    bool headerRow = header;
    int dataRowsOnPage = 0;
    for (int32_t r = header ? 0 : 1; r <= rows; ++r) {
      printer.Line(printWidth, 0);
      double offset = 0;
      for (size_t k = 0; k < columns.size(); ++k) {
        const int32_t j = columns[k];
        if (k > 0) offset += layout.columns[k - 1];
        printer.CurrentX = left + offset;
        printer.CurrentY = rowTop;
        printer.Line(0, printer.TextHeight("T"));
        printer.CurrentY = rowTop;
        printer.CurrentX += kCellIndent;
        if (headerRow) {
          printer.SetFontBold(true);
          printer.Print(QString::fromStdString(grid.ColumnHeader(j)), false);
          SetPrinterFont(body);
        } else {
          SetPrinterFont(grid.CellFont(r, j));
          printer.SetFontSize(body.size);
          printer.Print(QString::fromStdString(grid.CellFormattedText(r, j)), false);
        }
      }
      printer.CurrentY = rowTop;
      printer.CurrentX = left + printWidth;
      printer.Line(0, printer.TextHeight("T"));
      printer.CurrentY = rowTop;
      printer.Print("", true);
      rowTop = rt::RoundHalfEven(printer.CurrentY);
      printer.CurrentX = left;
      ++lineCount;
      if (!headerRow) ++dataRowsOnPage;
      headerRow = false;

      // 10. A page break when the page is full by its count of lines, or when
      //    a larger title font leaves no room for another row and the footer.
      //    Every page holds a data row; without a header row the last row
      //    takes its footer on its own page.
      const bool lastRow = r == rows;
      const bool full = lineCount > linesPerPage - (footerCount + 1);
      const double room = (lastRow ? 0 : 2 * bodyLine) + footerCount * titleLine;
      const bool noRoom = printer.CurrentY + room > printer.ScaleHeight();
      if (!(full || noRoom) || dataRowsOnPage == 0 || (lastRow && !header)) continue;
      printer.CurrentX = left;
      printer.Line(printWidth, 0);
      printer.Print("", true);
      SetPrinterFont(heading);
      PrintCentred(printer, footers);
      printer.Print("", true);
      printer.NewPage();
      lineCount = 0;
      dataRowsOnPage = 0;
      if (header) {
        // The titles, and the header row in the place of row r, which is printed.
        PrintCentred(printer, titles);
        lineCount = static_cast<int>(titles.size());
        --r;
        headerRow = true;
      }
      SetPrinterFont(body);
      printer.CurrentX = left;
      rowTop = rt::RoundHalfEven(printer.CurrentY);
    }
    // 11. The bottom rule and the footer of the last page, which always holds a row.
    printer.CurrentX = left;
    printer.Line(printWidth, 0);
    printer.CurrentX = left;
    SetPrinterFont(heading);
    PrintCentred(printer, footers);
    // 12. The end of the document, or room before the next table.
    if (endDocument) {
      printer.EndDoc();
    } else {
      printer.Print("", true);
      printer.Print("", true);
    }
  } catch (const RunTimeError& error) {
    printer.KillDoc();
    Report(error, host);
    return false;
  } catch (const std::exception& error) {
    printer.KillDoc();
    host.ShowMessage(error.what(), "", MsgIcon::None);
    return false;
  }
  return true;
}

bool PrintGridHTML(const GridSource& grid, const std::string& title, const std::string& heading,
                   const std::string& footer, const std::filesystem::path& programFolder,
                   const std::string& themePictureFile, Host& host) {
  const std::filesystem::path path = programFolder / "~Temp.htm";
  std::error_code ignored;
  if (FileExists(path.string())) std::filesystem::remove(path, ignored);
  GridHtmlPart part{.title = title, .heading = heading, .footer = footer};
  const std::string error = ExportGridHTML(grid, path, part, themePictureFile);
  if (!error.empty()) {
    host.ShowMessage(error, "", MsgIcon::None);
    return false;
  }
  QTextDocument document;
  document.setBaseUrl(QUrl::fromLocalFile(QString::fromStdString(programFolder.string() + "/")));
  document.setHtml(QString::fromStdString(rt::Cp1252ToUtf8(ReadFileBytes(path).value_or(""))));
  PrepareHtmlPrint(document, grid.Header() ? 2 : 1);
  try {
    Printer::Current().PrintPage(document);
  } catch (const RunTimeError& failure) {
    Report(failure, host);
    return false;
  }
  return true;
}

}  // namespace tavex
