#pragma once

#include "components/line_printer.h"
#include "components/ui/printer.h"

namespace tavex {

// The program's printer as the line printer that core code lays pages out
// on. Texts are UTF-8; the printer's run-time errors pass through.
class PrinterLines : public LinePrinter {
 public:
  explicit PrinterLines(Printer& printer) : printer_(printer) {}

  double ScaleWidth() const override { return printer_.ScaleWidth(); }
  double ScaleHeight() const override { return printer_.ScaleHeight(); }
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  double CharacterWidth() const override;
  void SetFontSize(double points) override { printer_.SetFontSize(points); }
  void SetFontBold(bool bold) override { printer_.SetFontBold(bold); }
  void SetFontFixedPitch(bool fixed) override { printer_.SetFontFixedPitch(fixed); }
  double CurrentX() const override { return printer_.CurrentX; }
  double CurrentY() const override { return printer_.CurrentY; }
  void SetCurrentX(double x) override { printer_.CurrentX = x; }
  void SetCurrentY(double y) override { printer_.CurrentY = y; }
  void Print(const std::string& text, bool line_end) override;
  void Line(double dx, double dy) override { printer_.Line(dx, dy); }
  void NewPage() override { printer_.NewPage(); }

 private:
  Printer& printer_;
};

}  // namespace tavex
