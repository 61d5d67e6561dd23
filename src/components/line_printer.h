#pragma once

#include <string>

namespace tavex {

// A page printer as a line printer with a pen: a current position in twips
// from the top left of the printable area, a current font size and weight, texts printed
// at the position with or without a line end, and ruled lines. Core code
// lays out printed pages through it; the windows give it the real printer.
class LinePrinter {
 public:
  virtual ~LinePrinter() = default;

  // The printable width and height, in twips.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  // The size of a text in the current font, in twips.
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;
  // The current font's average character width, in twips.
  virtual double CharacterWidth() const = 0;
  virtual void SetFontSize(double points) = 0;
  virtual void SetFontBold(bool bold) = 0;
  // A fixed-pitch font (of the size and weight set), for lines whose texts
  // are lined up with blanks; false returns to the font before it.
  virtual void SetFontFixedPitch(bool fixed) = 0;

  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  virtual void SetCurrentX(double x) = 0;
  virtual void SetCurrentY(double y) = 0;

  // Prints a text (UTF-8) at the position: with a line end the position goes
  // to the start of the next line, without it to the end of the text.
  virtual void Print(const std::string& text, bool line_end) = 0;
  // A line from the position by (dx, dy) twips; the position moves to its end.
  virtual void Line(double dx, double dy) = 0;
  // Ends the page; the position goes to the top left of the next one.
  virtual void NewPage() = 0;

  // Moves to a print column, counted from 1 in the current font's average
  // character width.
  void MoveToColumn(int column) { SetCurrentX((column - 1) * CharacterWidth()); }
};

}  // namespace tavex
