#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "components/grid_source.h"
#include "platform/host.h"

class QTextDocument;

namespace tavex {

// Prints a grid as a ruled table on the current printer (Printer::Current()),
// with the wait cursor shown. Arguments:
// - title: lines separated by CR LF, centred above the table; repeated with
//   the header row on every page when the grid has a header row;
// - footer: lines separated by CR LF, centred under the table on every page;
// - titleFont: the font of title and footer; when none is given, a font named
//   after the grid's font is made and stored in it;
// - showDialog: show the printer dialog first;
// - endDocument: end the print document after the table; false leaves it open
//   two lines further down, so that the next call prints on the same page;
// - scale: the part of the page width the table fills; 0 means the grid's
//   width over the screen's; at most 0.99; the value used is written back;
// - fontSize: the body font size in points; below 1 the grid font's size.
// The columns keep their screen proportions, but every column holds its
// widest text in the printer's font: the table is made wider when its texts
// need it, up to 0.99 of the page, and past that the body font smaller.
// Titles and footers are printed no smaller than the body (where a line would
// not fit the page in the body's size, the body takes the titles' size).
// Every row is printed once. Cancelling the dialog (or the choice of a PDF
// file) prints nothing and shows nothing; any other error is shown through the
// host. After a cancel or an error the print document is discarded. Returns
// whether the table was printed.
bool PrintGrid(const GridSource& grid, const std::string& title, const std::string& footer,
               std::optional<GridFont>& titleFont, bool showDialog, bool endDocument, float& scale,
               int16_t fontSize, Host& host);

// Prints a grid through rich-text printing: writes it as an HTML page into
// "~Temp.htm" in the program folder (replacing that file, which is left there)
// and prints the page on the current printer, laid out on the printable area
// (PrepareHtmlPrint, Printer::PrintPage). A failure is shown through the host;
// a cancelled choice of PDF file shows nothing. Returns whether it printed.
bool PrintGridHTML(const GridSource& grid, const std::string& title, const std::string& heading,
                   const std::string& footer, const std::filesystem::path& programFolder,
                   const std::string& themePictureFile, Host& host);

// The font families an HTML page names for a face when it is printed: the
// face when the system has it, else the system's sans-serif family; then the
// generic "sans-serif".
QStringList PrintableFamilies(const QString& face);

// Readies the page of a grid for printing: its texts in families the system
// has (PrintableFamilies), and the first `headerRows` rows of each table (the
// title row, and the header row when the grid has one) repeated at the top of
// every page the table goes on to.
void PrepareHtmlPrint(QTextDocument& document, int headerRows);

// Makes a font the current printer's font: bold, italic, size, name,
// strikethrough, underline. Returns true.
bool SetPrinterFont(const GridFont& font);

}  // namespace tavex
