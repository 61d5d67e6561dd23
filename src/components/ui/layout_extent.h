#pragma once

#include <QFont>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>

#include "components/rtf_model.h"

class QPaintDevice;
class QTextDocument;

namespace tavex {

// How tall and how wide a document lays out in a text control, and how much
// work its layout is, estimated from its paragraphs and the fonts of its runs
// before the control holds it.
struct LayoutExtent {
  double unwrapped = 0;   // height with no wrapping: each line at its block's tallest font
  double wrap_area = 0;   // each block's line height times its text's width, widely estimated
  double wrap_width = 0;  // the widths of the blocks' texts, widely estimated
  size_t lines = 0;       // blocks (a long paragraph's pieces, text_pieces.h) and line breaks
  // The widest line with no wrapping, on the high side: each byte of its
  // UTF-8 text as wide as its font's widest character, a tab a whole tab
  // stop; a line of a paragraph in pieces no wider than a piece.
  double widest = 0;
  // The longest word: bytes of UTF-8 between two blanks (spaces, tabs, line
  // breaks or paragraph ends).
  size_t longest_word = 0;
  // The work of laying the text out: a byte of text one, or kSlowGlyphWork
  // in a font whose glyphs Qt does not keep the measures of (taller or wider
  // than 255 pixels: it measures them anew at every layout).
  size_t glyph_work = 0;
  size_t examined = 0;  // characters of the document looked at

  // The height when lines wrap at `width` pixels, on the high side: each
  // block's text takes up to twice its estimated width, as word wrapping
  // leaves the end of lines empty.
  double HeightAt(double width) const;
  // The lines when lines wrap at `width` pixels, on the same high side.
  double LinesAt(double width) const;
  // The narrowest wrap width whose height stays within `height` and whose
  // lines within `most_lines`; 0 when any width does, infinite when none.
  double NarrowestWidth(double height, double most_lines = INFINITY) const;

  // The sums of another extent added or taken away (an edit's blocks before
  // and after it); the widest line and the longest word only grow.
  void Add(const LayoutExtent& other);
  void Remove(const LayoutExtent& other);
};

// A glyph Qt measures anew at each layout costs it some 25 to 35 times one
// whose measures it keeps; counted twice that, on the safe side.
inline constexpr size_t kSlowGlyphWork = 64;

// The limits of what a text control lays out (see RichEdit).
struct LayoutLimits {
  double height = 8'000'000;
  double width = 8'000'000;
  size_t lines = 1'000'000;
  size_t work = kMaxDocumentBytes;  // as much as the largest plain document

  // Whether a document of that extent stays within the limits, wrapped where
  // a line is too wide.
  bool Hold(const LayoutExtent& extent) const;
};

// Estimates the layout of documents and blocks in one text control: for
// `default_font` for the runs and paragraphs without a font of their own,
// on `device` (its resolution), with tab stops `tab_width` pixels apart (80,
// as Qt's text controls have them). Each distinct font is measured once.
class LayoutEstimator {
 public:
  LayoutEstimator(const QFont& default_font, QPaintDevice* device, double tab_width = 80);

  const QFont& DefaultFont() const { return default_font_; }

  // A document as the control will show it, a long paragraph in pieces.
  // Time in proportion to its text: each character is looked at once.
  LayoutExtent Of(const RtfDocument& document);
  // The blocks of a QTextDocument that hold a position from `from` to `to`,
  // each as one block of the layout.
  LayoutExtent OfBlocks(const QTextDocument& document, int from, int to);

 private:
  // What a font measures: the height of a line, the average and the largest
  // width of a character, and whether Qt measures its glyphs anew each time.
  struct FontSize {
    double ascent = 0, descent = 0, leading = 0, width = 0, widest = 0;
    bool slow = false;
  };
  const FontSize& SizeOf(const RtfFormat& format);
  // Adds a paragraph shown in `pieces` blocks.
  void AddParagraph(const RtfParagraph& paragraph, size_t pieces, LayoutExtent& extent);

  QFont default_font_;
  QPaintDevice* device_;
  double tab_width_;
  std::map<std::tuple<std::string, int, bool, bool>, FontSize> sizes_;
};

// The extent of a document laid out with `default_font` on `device` with tab
// stops `tab_width` pixels apart (LayoutEstimator::Of).
LayoutExtent EstimateLayout(const RtfDocument& document, const QFont& default_font,
                            QPaintDevice* device, double tab_width = 80);

}  // namespace tavex
