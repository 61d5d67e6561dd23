#pragma once

#include <QFont>
#include <cstddef>

#include "components/rtf_model.h"

class QPaintDevice;

namespace tavex {

// How tall and how wide a document lays out in a text control, estimated
// from its paragraphs and the fonts of its runs before the control holds it.
struct LayoutExtent {
  double unwrapped = 0;  // height with no wrapping: each line at its paragraph's tallest font
  double wrap_area = 0;  // each paragraph's line height times its text's width, widely estimated
  size_t lines = 0;      // paragraphs and line breaks
  // The widest line with no wrapping, on the high side: each byte of its
  // UTF-8 text as wide as its font's widest character, a tab a whole tab stop.
  double widest = 0;
  // The longest word: bytes of UTF-8 between two blanks (spaces, tabs, line
  // breaks or paragraph ends).
  size_t longest_word = 0;
  size_t examined = 0;  // characters of the document looked at

  // The height when lines wrap at `width` pixels, on the high side: each
  // paragraph's text takes up to twice its estimated width, as word wrapping
  // leaves the end of lines empty.
  double HeightAt(double width) const;
  // The narrowest wrap width whose height stays within `height`; 0 when any
  // width does.
  double NarrowestWidth(double height) const;
};

// The extent of a document laid out with `default_font` for the runs and
// paragraphs without a font of their own, on `device` (its resolution), with
// tab stops `tab_width` pixels apart (80, as Qt's text controls have them).
// Time in proportion to the document's text: each character is looked at
// once, and each distinct font measured once.
LayoutExtent EstimateLayout(const RtfDocument& document, const QFont& default_font,
                            QPaintDevice* device, double tab_width = 80);

}  // namespace tavex
