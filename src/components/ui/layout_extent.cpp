#include "components/ui/layout_extent.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "components/ui/rtf_text_document.h"

namespace tavex {

namespace {

// What a font measures: the height of a line, and the average and the
// largest width of a character.
struct FontSize {
  double ascent = 0, descent = 0, leading = 0, width = 0, widest = 0;
};

class FontSizes {
 public:
  FontSizes(const QFont& default_font, QPaintDevice* device)
      : default_font_(default_font), device_(device) {}

  const FontSize& Of(const RtfFormat& format) {
    const auto key = std::make_tuple(format.Font, format.HalfPoints, format.Bold, format.Italic);
    auto [it, added] = sizes_.try_emplace(key);
    if (added) {
      QFont font = default_font_;
      font = CharFormatOf(format).font().resolve(font);
      const QFontMetricsF metrics(font, device_);
      const double width = std::max(1.0, metrics.averageCharWidth());
      it->second = {metrics.ascent(), metrics.descent(), std::max(0.0, metrics.leading()), width,
                    std::max(width, metrics.maxWidth())};
    }
    return it->second;
  }

 private:
  QFont default_font_;
  QPaintDevice* device_;
  std::map<std::tuple<std::string, int, bool, bool>, FontSize> sizes_;
};

}  // namespace

double LayoutExtent::HeightAt(double width) const {
  return unwrapped + 2 * wrap_area / std::max(1.0, width);
}

double LayoutExtent::NarrowestWidth(double height) const {
  if (HeightAt(1) <= height) return 0;
  if (unwrapped >= height) return INFINITY;
  return 2 * wrap_area / (height - unwrapped);
}

LayoutExtent EstimateLayout(const RtfDocument& document, const QFont& default_font,
                            QPaintDevice* device, double tab_width) {
  static const RtfFormat kPlain;
  FontSizes fonts(default_font, device);
  LayoutExtent extent;
  for (const RtfParagraph& paragraph : document.Paragraphs) {
    // 1. A line of the paragraph is as tall as its tallest font; an empty
    // paragraph takes the plain format, as the control gives it.
    FontSize line;
    double width = 0;
    double line_width = 0;  // of the line the text has reached, at the widest
    size_t word = 0;        // the word the text has reached
    size_t breaks = 0;
    if (paragraph.Runs.empty()) line = fonts.Of(kPlain);
    for (const RtfRun& run : paragraph.Runs) {
      const FontSize& size = fonts.Of(run.Format);
      line.ascent = std::max(line.ascent, size.ascent);
      line.descent = std::max(line.descent, size.descent);
      line.leading = std::max(line.leading, size.leading);
      // 2. Its width: bytes of UTF-8 are at least its characters, and a tab
      // reaches the next tab stop at most. A line break ends a line.
      const double tab = std::max(tab_width, size.widest);
      for (const char c : run.Text) {
        width += c == '\t' ? tab : size.width;
        word = c == ' ' || c == '\t' || c == '\n' ? 0 : word + 1;
        extent.longest_word = std::max(extent.longest_word, word);
        if (c == '\n') {
          ++breaks;
          extent.widest = std::max(extent.widest, line_width);
          line_width = 0;
        } else {
          line_width += c == '\t' ? tab : size.widest;
        }
      }
      extent.examined += run.Text.size();
    }
    const double height = std::ceil(line.ascent + line.descent + line.leading);
    extent.lines += 1 + breaks;
    extent.unwrapped += height * static_cast<double>(1 + breaks);
    extent.wrap_area += height * width;
    extent.widest = std::max(extent.widest, line_width);
  }
  return extent;
}

}  // namespace tavex
