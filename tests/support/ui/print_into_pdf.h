#pragma once

#include <QString>
#include <filesystem>
#include <string>

#include "components/ui/print_dialog.h"
#include "components/ui/printer.h"
#include "support/ui/pdf_text.h"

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

  int dialogs = 0;  // printer dialogs answered

 private:
  std::filesystem::path pdf_;
};

}  // namespace tavex::testing
