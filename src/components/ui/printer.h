#pragma once

#include <optional>

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/run_time_error.h"

class QTextDocument;

namespace tavex {

// Office printers cannot print within about 4 to 6 mm of the paper's edge. A
// page printed to a PDF file, which has no border of its own, keeps that much
// room on every side (a quarter inch), so that the file prints whole on paper.
inline constexpr double kPaperMarginMm = 6.35;

// Gives a printer that writes a PDF file margins of at least kPaperMarginMm;
// a real printer keeps its own printable area.
void KeepPaperMargins(QPrinter& printer);

// A print that the user cancelled (the printer dialog or the choice of a PDF
// file) raises kErrCancel, and callers stop without a message; a print
// document that cannot be started or written raises kErrPrinter.

// What a print document drew, in twips from the top left of the printable
// area of its page (pages count from 0): every text printed, with its width
// and the height of a line of its font, and every line drawn. A layout can be
// checked against it.
struct PrintJournal {
  struct Text {
    int page;
    double x, y, width, height;
    QString text;
    QFont font;
  };
  struct Rule {
    int page;
    double x, y, dx, dy;
  };
  std::vector<Text> texts;
  std::vector<Rule> rules;
};

// The printer every print of the program goes to, one for the whole process:
// the system's default printer, or, with no printer installed, a PDF file
// that the user picks when a print document starts.
//
// Drawing works like a line printer with a pen: a current position
// (CurrentX, CurrentY in twips from the top left of the printable area), a
// current font, text printed at the position (its top at CurrentY) with or
// without a line end, and lines drawn from the position. The document starts
// with the first drawing and lasts until EndDoc (or KillDoc), so several
// calls can print on one page.
class Printer {
 public:
  // The current printer; created on first use.
  static Printer& Current();
  // Forgets the current printer and its document (the next use makes the
  // system's default printer current again).
  static void Reset();

  // Asks for the PDF file of a document when no printer is installed; returns
  // an empty text when the user cancels. The default shows a file dialog.
  using PdfFileChooser = std::function<QString()>;
  static void SetPdfFileChooser(PdfFileChooser chooser);

  QPrinter& device() { return *printer_; }
  // The PDF file now set on the printer was chosen by the user (in the printer
  // dialog) for the next document: it is not asked for again.
  void KeepOutputFile() { ask_file_ = printer_->outputFileName().isEmpty(); }
  // Whether prints go to a PDF file because no printer is installed.
  bool IsPdfFallback() const { return pdf_fallback_; }
  // Whether a print document has been started and not ended yet.
  bool DocumentOpen() const { return painter_.isActive(); }
  // Records what is drawn from now on into `journal` (none: stops recording).
  void SetJournal(PrintJournal* journal) { journal_ = journal; }

  double CurrentX = 0;
  double CurrentY = 0;

  // The printable width and height in twips, and the height in device pixels.
  double ScaleWidth() const;
  double ScaleHeight() const;
  int PrintableHeightPixels() const;
  // Height of a line of the current font (its height and leading) in device pixels.
  int LineHeightPixels() const;

  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font);
  void SetFontBold(bool bold);
  void SetFontSize(double points);
  // A fixed-pitch font of the size and weight set; false returns to the
  // family before it.
  void SetFontFixedPitch(bool fixed);

  // Size of a text in the current font, in twips.
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text) const;

  // Prints a text at the current position: with a line end the position goes
  // to the start of the next line, without it to the end of the text.
  void Print(const QString& text, bool lineEnd);
  // A black line from the current position by (dx, dy) twips; the position
  // moves to its end.
  void Line(double dx, double dy);
  // Ends the page; the position goes to the top left of the next one.
  void NewPage();
  // Ends the print document: the printer prints it (or the PDF file is
  // written), and the next document starts in the printer's own font. Throws
  // RunTimeError kErrPrinter when it could not be written.
  void EndDoc();
  // Discards the print document; a PDF file that was started is removed.
  void KillDoc();

  // Prints a rich-text document as a job of its own, named `docName`, on this
  // printer's settings, with a margin of 2 cm inside the printable area and
  // page numbers. Throws RunTimeError kErrCancel when the user cancels the PDF
  // file, kErrPrinter when it cannot be printed.
  void PrintDocument(QTextDocument& document, const QString& docName = {});
  // Prints a rich-text page as a job of its own: a copy of it laid out on the
  // printable area (with its own margins only), so that a centred table
  // stands in the middle of the paper; a table whose format names header rows
  // repeats them at the top of every page it goes on to. Throws as
  // PrintDocument.
  void PrintPage(const QTextDocument& document, const QString& docName = {});

 private:
  Printer();
  // Starts the print document when it is not started yet.
  void Begin();
  // Asks for the PDF file of the next document when prints go to a file and
  // none is chosen yet; throws kErrCancel when the user cancels.
  void ChoosePdfFile(QPrinter& printer);
  double PixelsPerTwip() const;
  // A print job of its own on this printer's settings; a PDF file is chosen.
  std::unique_ptr<QPrinter> NewJob(const QString& docName);
  // Counts a job's PDF file among the files written, once it is begun.
  static void NoteJobFile(const QPrinter& job);
  // Throws kErrPrinter when a job's PDF file was not written or it failed.
  static void CheckJob(const QPrinter& job);

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  QFont font_;
  std::optional<QString> proportional_family_;  // the family to go back to, while fixed-pitch
  bool pdf_fallback_ = false;
  bool ask_file_ = true;
  PrintJournal* journal_ = nullptr;
  int page_ = 0;  // of the document, from 0
};

}  // namespace tavex
