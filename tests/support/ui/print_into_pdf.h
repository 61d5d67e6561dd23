#pragma once

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <filesystem>
#include <string>

#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "support/ui/control_pictures.h"
#include "support/ui/pdf_text.h"
#include "support/ui/pdf_words.h"

namespace tavex::testing {

// While it lives, the printer prints into a PDF file and the printer dialog
// is answered OK without showing.
class PrintIntoPdf {
 public:
  explicit PrintIntoPdf(std::filesystem::path pdf) : pdf_(std::move(pdf)) {
    Printer::Reset();
    Printer::SetPdfFileChooser([this] { return QString::fromStdString(pdf_.string()); });
    clsPrintDialog::SetDialogRunner([this](QPrinter&, int32_t&, QWidget*) {
      ++dialogs;
      return true;
    });
  }
  ~PrintIntoPdf() {
    Printer::Reset();
    Printer::SetPdfFileChooser(nullptr);
    clsPrintDialog::SetDialogRunner(nullptr);
  }
  PrintIntoPdf(const PrintIntoPdf&) = delete;
  PrintIntoPdf& operator=(const PrintIntoPdf&) = delete;

  // The text of every page printed so far; the file is removed, so that the
  // next print starts a new one.
  std::string Take() {
    std::string text;
    for (const std::string& page : PdfPages(pdf_))
      text += page;
    std::filesystem::remove(pdf_);
    return text;
  }

  const std::filesystem::path& File() const { return pdf_; }
  // The words of every page printed so far, with their boxes.
  std::vector<PdfPage> Words() const { return PdfWords(pdf_); }

  // Keeps a copy of the file in the build folder, named after `what` and the screen.
  void Keep(const std::string& what) {
    QString name = QString::fromStdString(what).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      name = QStringLiteral("printout-%1x%2-")
                 .arg(screen->size().width())
                 .arg(screen->size().height()) +
             name;
    KeepDocument(QString::fromStdString(pdf_.string()), name + ".pdf");
  }

  int dialogs = 0;  // printer dialogs answered

 private:
  std::filesystem::path pdf_;
};

}  // namespace tavex::testing
