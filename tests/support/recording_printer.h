/*
 * Lets a test check a printed layout by plain arithmetic. Print and Line record the current page
 * and position, then move the position, so a call starts where the last one ended unless the
 * position is set in between. Font settings affect later calls only, and each recorded text keeps
 * the ones it was drawn with.
 */
#pragma once

#include <string>
#include <vector>

#include "components/line_printer.h"

namespace tavex::testing {

// A printer with fixed metrics that records what is drawn: characters are
// 12 twips wide per point of font size (or as given), lines 22 twips high per
// point.
class RecordingPrinter : public LinePrinter {
 public:
  struct Text {
    int page;
    double x, y, size;
    std::string text;
    bool bold = false;
    bool fixed = false;  // in the fixed-pitch font
  };
  struct Rule {
    int page;
    double x, y, dx;
  };

  explicit RecordingPrinter(double height = 15000, double width = 11000,
                            double character_width = 12)
      : height_(height), width_(width), character_width_(character_width) {}

  double ScaleWidth() const override { return width_; }
  double ScaleHeight() const override { return height_; }
  double TextWidth(const std::string& text) const override {
    // Counts bytes, so a non-ASCII UTF-8 character is wider than one letter. At size 10, "abc"
    // measures 3 * 10 * 12 = 360 by default.
    return text.size() * CharacterWidth();
  }
  double TextHeight(const std::string&) const override { return size_ * 22; }
  double CharacterWidth() const override { return size_ * character_width_; }
  void SetFontSize(double points) override { size_ = points; }
  void SetFontBold(bool bold) override { bold_ = bold; }
  void SetFontFixedPitch(bool fixed) override { fixed_ = fixed; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetCurrentY(double y) override { y_ = y; }
  void Print(const std::string& text, bool line_end) override {
    texts.push_back({page, x_, y_, size_, text, bold_, fixed_});
    if (line_end) {
      // A line end returns to 0, not to where the text began; at size 10, y grows by 220.
      x_ = 0;
      y_ += TextHeight(text);
    } else {
      x_ += TextWidth(text);
    }
  }
  void Line(double dx, double dy) override {
    // The record holds no dy, which only moves the position.
    rules.push_back({page, x_, y_, dx});
    x_ += dx;
    y_ += dy;
  }
  void NewPage() override {
    // Pages count from 0, and the font carries over to the new page.
    ++page;
    x_ = y_ = 0;
  }

  // Matches a whole printed piece and returns the first. The pointer may dangle after another
  // Print, since `texts` can reallocate.
  const Text* Find(const std::string& text) const {
    for (const Text& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

  std::vector<Text> texts;
  std::vector<Rule> rules;
  int page = 0;

 private:
  double height_;
  double width_;
  double character_width_;
  double size_ = 10;
  bool bold_ = false;
  bool fixed_ = false;
  double x_ = 0, y_ = 0;
};

}  // namespace tavex::testing
