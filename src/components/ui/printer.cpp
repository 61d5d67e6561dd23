/*
 * Draws print documents on one QPrinter created on demand, converting twips to device pixels with
 * PixelsPerTwip. Print, Line and NewPage go through Begin, which opens painter_ when it is not
 * active; EndDoc or KillDoc closes it and resets position and font. PrintDocument and PrintPage
 * leave painter_ alone: they build a separate QPrinter with NewJob, render a whole QTextDocument
 * on it and check the outcome with CheckJob. Both routes settle the PDF file name in ChoosePdfFile
 * and so share ask_file_.
 */
#include "components/ui/printer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinterInfo>
#include <QTextDocument>
#include <algorithm>

#include "platform/file_io.h"
#include "platform/run_time_error.h"

namespace tavex {

namespace {

std::unique_ptr<Printer>& Instance() {
  static std::unique_ptr<Printer> instance;
  return instance;
}

Printer::PdfFileChooser& Chooser() {
  static Printer::PdfFileChooser chooser = [] {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), "Print to File",
                                        QDir::homePath() + "/Tavex.pdf", "PDF files (*.pdf)");
  };
  return chooser;
}

constexpr double kTwipsPerInch = 1440.0;
// The family asked for a fixed-pitch font; the system gives its own like it.
constexpr char kFixedPitchFamily[] = "Courier New";

RunTimeError PrinterError(const QPrinter& printer) {
  const QString target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                       : printer.printerName();
  return RunTimeError(kErrPrinter, "Cannot print to " + target.toStdString() + ".");
}

}  // namespace

void KeepPaperMargins(QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat) return;
  const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
  // Each side is raised on its own: margins of 3 mm left and 10 mm top become 6.35 and 10.
  const QMarginsF kept(
      std::max(margins.left(), kPaperMarginMm), std::max(margins.top(), kPaperMarginMm),
      std::max(margins.right(), kPaperMarginMm), std::max(margins.bottom(), kPaperMarginMm));
  if (kept != margins) printer.setPageMargins(kept, QPageLayout::Millimeter);
}

Printer& Printer::Current() {
  auto& instance = Instance();
  if (!instance) {
    instance.reset(new Printer());
    // The printer goes before the application object that its engine needs.
    static const bool cleanup = [] {
      qAddPostRoutine([] { Printer::Reset(); });
      return true;
    }();
    (void)cleanup;
  }
  return *instance;
}

void Printer::Reset() {
  auto& instance = Instance();
  // An open document is discarded first; otherwise destroying the active painter would finish it
  // and leave a partial print.
  if (instance && instance->DocumentOpen()) instance->KillDoc();
  instance.reset();
}

void Printer::SetPdfFileChooser(PdfFileChooser chooser) {
  Chooser() = std::move(chooser);
}

Printer::Printer() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
    info = QPrinterInfo::availablePrinters().first();
  if (!info.isNull()) {
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  } else {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    pdf_fallback_ = true;
  }
  KeepPaperMargins(*printer_);
}

double Printer::PixelsPerTwip() const {
  // At 1200 dots per inch this is 1200 / 1440, about 0.83, so 720 twips (half an inch) become 600
  // pixels.
  return printer_->resolution() / kTwipsPerInch;
}

double Printer::ScaleWidth() const {
  return printer_->pageLayout().paintRectPixels(printer_->resolution()).width() / PixelsPerTwip();
}

double Printer::ScaleHeight() const {
  return PrintableHeightPixels() / PixelsPerTwip();
}

int Printer::PrintableHeightPixels() const {
  return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

int Printer::LineHeightPixels() const {
  return QFontMetrics(font_, printer_.get()).lineSpacing();
}

void Printer::SetFont(const QFont& font) {
  font_ = font;
  // The saved family belonged to the font just replaced; keeping it would let a later
  // SetFontFixedPitch(false) bring that family back.
  proportional_family_.reset();
}

void Printer::SetFontBold(bool bold) {
  font_.setBold(bold);
}

void Printer::SetFontSize(double points) {
  if (points > 0) font_.setPointSizeF(points);
}

void Printer::SetFontFixedPitch(bool fixed) {
  // A saved family doubles as the sign that fixed pitch is on. Without this check a second call
  // with true would save the fixed-pitch family as the one to return to.
  if (fixed == proportional_family_.has_value()) return;
  if (fixed) {
    proportional_family_ = font_.family();
    font_.setFamily(kFixedPitchFamily);
    font_.setStyleHint(QFont::TypeWriter);
  } else {
    font_.setFamily(*proportional_family_);
    font_.setStyleHint(QFont::AnyStyle);
    proportional_family_.reset();
  }
}

double Printer::TextWidth(const QString& text) const {
  return QFontMetricsF(font_, printer_.get()).horizontalAdvance(text) / PixelsPerTwip();
}

double Printer::TextHeight(const QString& text) const {
  // An empty text counts as one line, so printing it with a line end still moves down; "a\nb"
  // counts as two.
  const auto lines = text.count('\n') + 1;
  return lines * QFontMetricsF(font_, printer_.get()).lineSpacing() / PixelsPerTwip();
}

void Printer::ChoosePdfFile(QPrinter& target) {
  if (target.outputFormat() != QPrinter::PdfFormat) return;
  QString file = printer_->outputFileName();
  // A name already on printer_ is used without asking only while ask_file_ is false, which
  // KeepOutputFile arranges for one document. The name is read from printer_ even when the target
  // is a separate job.
  if (ask_file_ || file.isEmpty()) file = Chooser()();
  // Thrown before the target is touched, so after a cancel ask_file_ and the file name stay as
  // they were.
  if (file.isEmpty()) throw RunTimeError(kErrCancel, "Cancel.");
  target.setOutputFileName(file);
  target.setOutputFormat(QPrinter::PdfFormat);
  ask_file_ = true;  // each document asks for its own file
}

void Printer::Begin() {
  if (painter_.isActive()) return;
  ChoosePdfFile(*printer_);
  // Applied again for every document, because callers can change the page layout through device()
  // after construction.
  KeepPaperMargins(*printer_);
  if (!painter_.begin(printer_.get())) throw PrinterError(*printer_);
  if (printer_->outputFormat() == QPrinter::PdfFormat) NoteFileWritten();
  page_ = 0;
}

void Printer::Print(const QString& text, bool lineEnd) {
  Begin();
  const QFontMetricsF metrics(font_, printer_.get());
  painter_.setFont(font_);
  painter_.setPen(Qt::black);
  const double scale = PixelsPerTwip();
  if (!text.isEmpty()) {
    // drawText places the baseline, so the ascent is added to put the top of the text at CurrentY.
    painter_.drawText(QPointF(CurrentX * scale, CurrentY * scale + metrics.ascent()), text);
    if (journal_)
      journal_->texts.push_back(
          {page_, CurrentX, CurrentY, TextWidth(text), metrics.lineSpacing() / scale, text, font_});
  }
  if (lineEnd) {
    CurrentX = 0;
    CurrentY += TextHeight(text);
  } else {
    CurrentX += TextWidth(text);
  }
}

void Printer::Line(double dx, double dy) {
  Begin();
  const double scale = PixelsPerTwip();
  // A pen of width 0 is cosmetic: the line is one device pixel thick at any resolution.
  painter_.setPen(QPen(Qt::black, 0));
  painter_.drawLine(QPointF(CurrentX * scale, CurrentY * scale),
                    QPointF((CurrentX + dx) * scale, (CurrentY + dy) * scale));
  if (journal_) journal_->rules.push_back({page_, CurrentX, CurrentY, dx, dy});
  CurrentX += dx;
  CurrentY += dy;
}

void Printer::NewPage() {
  // With no document open this starts one, so its page 0 stays blank and drawing continues on page
  // 1.
  Begin();
  if (!printer_->newPage()) throw PrinterError(*printer_);
  ++page_;
  CurrentX = 0;
  CurrentY = 0;
}

void Printer::EndDoc() {
  // Position and font are reset ahead of the early return and the throw, so the next document
  // starts fresh even when this one failed or never began.
  CurrentX = 0;
  CurrentY = 0;
  SetFont(QFont());
  if (!painter_.isActive()) return;
  if (!painter_.end() || printer_->printerState() == QPrinter::Error) throw PrinterError(*printer_);
}

void Printer::KillDoc() {
  CurrentX = 0;
  CurrentY = 0;
  SetFont(QFont());
  if (!painter_.isActive()) return;
  // The abort comes before the painter ends, since ending it normally would complete the job. The
  // PDF file is removed last, once the painter has let go of it.
  printer_->abort();
  painter_.end();
  if (printer_->outputFormat() == QPrinter::PdfFormat) QFile::remove(printer_->outputFileName());
}

std::unique_ptr<QPrinter> Printer::NewJob(const QString& docName) {
  auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
  job->setDocName(docName);
  if (printer_->outputFormat() == QPrinter::PdfFormat) {
    job->setOutputFormat(QPrinter::PdfFormat);
    ChoosePdfFile(*job);
  } else {
    job->setPrinterName(printer_->printerName());
  }
  job->setCopyCount(printer_->copyCount());
  job->setDuplex(printer_->duplex());
  job->setPageOrientation(printer_->pageLayout().orientation());
  KeepPaperMargins(*job);
  return job;
}

void Printer::NoteJobFile(const QPrinter& job) {
  // Counted once the file is begun, for a message that says what was written.
  if (job.outputFormat() == QPrinter::PdfFormat) NoteFileWritten();
}

void Printer::CheckJob(const QPrinter& job) {
  // QFileInfo gives size 0 for a missing file too, so a missing and an empty PDF both count as
  // failed. The job's painter must have ended by now, or the file may still be incomplete.
  const bool written =
      job.outputFormat() != QPrinter::PdfFormat || QFileInfo(job.outputFileName()).size() > 0;
  if (!written || job.printerState() == QPrinter::Error) throw PrinterError(job);
}

void Printer::PrintDocument(QTextDocument& document, const QString& docName) {
  const std::unique_ptr<QPrinter> job = NewJob(docName);
  NoteJobFile(*job);
  document.print(job.get());
  CheckJob(*job);
}

void Printer::PrintPage(const QTextDocument& document, const QString& docName) {
  const std::unique_ptr<QPrinter> job = NewJob(docName);
  // 1. A copy laid out in the printer's units on pages of the printable area.
  const std::unique_ptr<QTextDocument> copy(document.clone());
  QPainter painter;
  if (!painter.begin(job.get())) throw PrinterError(*job);
  NoteJobFile(*job);
  // With the job as paint device, fonts are measured at its resolution, which matches the page
  // size in device pixels set below. Both must be in place before pageCount, which depends on the
  // layout.
  copy->documentLayout()->setPaintDevice(job.get());
  const QSizeF page = job->pageLayout().paintRectPixels(job->resolution()).size();
  copy->setPageSize(page);
  // 2. The pages one after another, each drawn through its own window on the layout.
  const int pages = copy->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !job->newPage()) break;
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), page));
    // The layout is one tall strip of pages. With a page height of 1000, page 2 is shifted up by
    // 2000, so strip rows 2000 to 3000 land on 0 to 1000 of the paper. The clip in the context is
    // given in strip coordinates, the painter's clip above in paper coordinates.
    painter.translate(0, -i * page.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, i * page.height(), page.width(), page.height());
    copy->documentLayout()->draw(&painter, context);
    painter.restore();
  }
  painter.end();
  CheckJob(*job);
}

}  // namespace tavex
