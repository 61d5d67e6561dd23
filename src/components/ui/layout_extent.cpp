#include "components/ui/layout_extent.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "components/ui/rtf_text_document.h"
#include "components/ui/text_pieces.h"

namespace tavex {

namespace {

// Qt keeps the measures of a glyph no taller and no wider than this.
constexpr double kKeptGlyphPixels = 255;

}  // namespace

double LayoutExtent::HeightAt(double width) const {
  return unwrapped + 2 * wrap_area / std::max(1.0, width);
}

double LayoutExtent::LinesAt(double width) const {
  return static_cast<double>(lines) + 2 * wrap_width / std::max(1.0, width);
}

double LayoutExtent::NarrowestWidth(double height, double most_lines) const {
  auto narrowest = [](double fixed, double spread, double limit) -> double {
    if (fixed + 2 * spread <= limit) return 0.0;
    if (fixed >= limit) return INFINITY;
    return 2 * spread / (limit - fixed);
  };
  return std::max(narrowest(unwrapped, wrap_area, height),
                  narrowest(static_cast<double>(lines), wrap_width, most_lines));
}

void LayoutExtent::Add(const LayoutExtent& other) {
  unwrapped += other.unwrapped;
  wrap_area += other.wrap_area;
  wrap_width += other.wrap_width;
  lines += other.lines;
  glyph_work += other.glyph_work;
  widest = std::max(widest, other.widest);
  longest_word = std::max(longest_word, other.longest_word);
}

void LayoutExtent::Remove(const LayoutExtent& other) {
  unwrapped = std::max(0.0, unwrapped - other.unwrapped);
  wrap_area = std::max(0.0, wrap_area - other.wrap_area);
  wrap_width = std::max(0.0, wrap_width - other.wrap_width);
  lines -= std::min(lines, other.lines);
  glyph_work -= std::min(glyph_work, other.glyph_work);
}

bool LayoutLimits::Hold(const LayoutExtent& extent) const {
  if (extent.unwrapped > height || static_cast<double>(extent.lines) > static_cast<double>(lines) ||
      extent.glyph_work > work)
    return false;
  // A line too wide for the layout wraps: some wrap must keep it within.
  return extent.widest <= width ||
         extent.NarrowestWidth(height, static_cast<double>(lines)) <= width;
}

LayoutEstimator::LayoutEstimator(const QFont& default_font, QPaintDevice* device, double tab_width)
    : default_font_(default_font), device_(device), tab_width_(tab_width) {}

const LayoutEstimator::FontSize& LayoutEstimator::SizeOf(const RtfFormat& format) {
  const auto key = std::make_tuple(format.Font, format.HalfPoints, format.Bold, format.Italic);
  auto [it, added] = sizes_.try_emplace(key);
  if (added) {
    const QFont font = CharFormatOf(format).font().resolve(default_font_);
    const QFontMetricsF metrics(font, device_);
    const double width = std::max(1.0, metrics.averageCharWidth());
    FontSize& size = it->second;
    size = {metrics.ascent(), metrics.descent(), std::max(0.0, metrics.leading()), width,
            std::max(width, metrics.maxWidth())};
    size.slow = size.ascent + size.descent > kKeptGlyphPixels || size.widest > kKeptGlyphPixels;
  }
  return it->second;
}

void LayoutEstimator::AddParagraph(const RtfParagraph& paragraph, size_t pieces,
                                   LayoutExtent& extent) {
  static const RtfFormat kPlain;
  // 1. A line of the paragraph is as tall as its tallest font; an empty
  // paragraph takes the plain format, as the control gives it.
  FontSize line;
  double width = 0;
  double line_width = 0;  // of the line the text has reached, at the widest
  double widest = 0;      // of the paragraph's lines
  double widest_character = 0;
  size_t word = 0;  // the word the text has reached
  size_t breaks = 0;
  if (paragraph.Runs.empty()) line = SizeOf(kPlain);
  for (const RtfRun& run : paragraph.Runs) {
    const FontSize& size = SizeOf(run.Format);
    widest_character = std::max(widest_character, size.widest);
    line.ascent = std::max(line.ascent, size.ascent);
    line.descent = std::max(line.descent, size.descent);
    line.leading = std::max(line.leading, size.leading);
    // 2. Its width: bytes of UTF-8 are at least its characters, and a tab
    // reaches the next tab stop at most. A line break ends a line.
    const double tab = std::max(tab_width_, size.widest);
    for (const char c : run.Text) {
      width += c == '\t' ? tab : size.width;
      if (c == '\t') widest_character = std::max(widest_character, tab);
      word = c == ' ' || c == '\t' || c == '\n' ? 0 : word + 1;
      extent.longest_word = std::max(extent.longest_word, word);
      if (c == '\n') {
        ++breaks;
        widest = std::max(widest, line_width);
        line_width = 0;
      } else {
        line_width += c == '\t' ? tab : size.widest;
      }
    }
    // 3. Its work: a glyph measured anew costs many kept ones.
    extent.glyph_work += run.Text.size() * (size.slow ? kSlowGlyphWork : 1);
    extent.examined += run.Text.size();
  }
  // 4. Each piece and each line break starts a line; a piece holds no more
  // characters than a piece's length.
  const double height = std::ceil(line.ascent + line.descent + line.leading);
  const size_t lines = pieces + breaks;
  extent.lines += lines;
  extent.unwrapped += height * static_cast<double>(lines);
  extent.wrap_area += height * width;
  extent.wrap_width += width;
  widest = std::max(widest, line_width);
  if (pieces > 1) widest = std::min(widest, kPieceLength * widest_character);
  extent.widest = std::max(extent.widest, widest);
}

LayoutExtent LayoutEstimator::Of(const RtfDocument& document) {
  LayoutExtent extent;
  for (const RtfParagraph& paragraph : document.Paragraphs) {
    size_t length = 0;
    for (const RtfRun& run : paragraph.Runs)
      length += run.Text.size();
    AddParagraph(paragraph, PiecesOfParagraph(length), extent);
  }
  return extent;
}

LayoutExtent LayoutEstimator::OfBlocks(const QTextDocument& document, int from, int to) {
  LayoutExtent extent;
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    RtfParagraph paragraph;
    AppendBlockRuns(block, default_font_, paragraph);
    extent.examined += static_cast<size_t>(block.length());
    AddParagraph(paragraph, 1, extent);
  }
  return extent;
}

LayoutExtent EstimateLayout(const RtfDocument& document, const QFont& default_font,
                            QPaintDevice* device, double tab_width) {
  return LayoutEstimator(default_font, device, tab_width).Of(document);
}

}  // namespace tavex
