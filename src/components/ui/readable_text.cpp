/*
 * Corrects text colours in palettes against the role painted behind them, and lists the colours a
 * brush can put behind text; the functions share no state.
 */
#include "components/ui/readable_text.h"

#include <QImage>
#include <algorithm>

#include "components/text_contrast.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

void SetReadableTextColour(QWidget* widget, uint32_t colour) {
  QPalette palette = widget->palette();
  for (const auto& [text, under] : {std::pair{QPalette::Text, QPalette::Base},
                                    std::pair{QPalette::ButtonText, QPalette::Button}}) {
    // The background is read from the Active group, but setColor() without a group writes the
    // result to all groups, Disabled included.
    const uint32_t back = FromQColor(palette.color(QPalette::Active, under));
    palette.setColor(text, ToQColor(ReadableTextColour(colour, back)));
  }
  widget->setPalette(palette);
}

bool MakeSelectionReadable(QPalette& palette) {
  bool changed = false;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const uint32_t text = FromQColor(palette.color(group, QPalette::HighlightedText));
    const uint32_t readable =
        ReadableTextColour(text, FromQColor(palette.color(group, QPalette::Highlight)));
    // Groups that already read are not written, so a false result means the palette is untouched.
    if (readable == text) continue;
    palette.setColor(group, QPalette::HighlightedText, ToQColor(readable));
    changed = true;
  }
  return changed;
}

std::vector<uint32_t> ColoursOfBrush(const QBrush& brush) {
  const QImage texture = brush.textureImage().isNull() && !brush.texture().isNull()
                             ? brush.texture().toImage()
                             : brush.textureImage();
  if (texture.isNull()) return {FromQColor(brush.color())};
  // Each side is limited separately, so 200 x 8 becomes 16 x 8 and at most 256 pixels are read.
  const QImage small =
      texture.width() > 16 || texture.height() > 16
          ? texture.scaled(std::min(16, texture.width()), std::min(16, texture.height()))
          : texture;
  std::vector<uint32_t> colours;
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x)
      colours.push_back(FromQColor(small.pixelColor(x, y)));
  // std::unique drops just neighbouring duplicates, hence the sort.
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  return colours;
}

}  // namespace tavex
