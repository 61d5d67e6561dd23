#include "formulas/ui/breakdown_page.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <vector>

#include "components/text_contrast.h"
#include "platform/ui/qt_colors.h"
#include "support/ui/control_pictures.h"

namespace tavex {
namespace {

// The text colours of the page as it shows, each once.
std::vector<uint32_t> ShownColours(const BreakdownPage& page) {
  std::vector<uint32_t> colours;
  for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const uint32_t colour = FromQColor(it.fragment().charFormat().foreground().color());
      if (std::find(colours.begin(), colours.end(), colour) == colours.end())
        colours.push_back(colour);
    }
  return colours;
}

// Over the theme's picture, light and dark in parts, the page shows the
// picture through its veil and its lines in one colour that keeps 4.5 : 1
// over every pixel of it, a blue still blue; the page as a document (what is
// saved) keeps the colour given. Without the picture, the page's own
// background and the colour given again.
TEST(BreakdownPage, OverAPictureTheLinesReadInTheirColourAndTheSavedPageKeepsIt) {
  constexpr ColorRgb kNavy{0, 0, 128};
  BreakdownPage page;
  page.resize(500, 300);
  page.ShowBreakdown(
      "            Weekly            Season\r\nWeek        W-L-T  Win%\r\n\r\n"
      "3 of 2001   2-1-0  66.67%\r\n",
      kNavy);
  const RtfDocument given = page.Contents();
  const QBrush own = page.palette().brush(QPalette::Base);
  QImage picture(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixelColor(x, y, x < 32 ? QColor(10, 10, 40) : QColor(250, 240, 200));
  page.SetPicture(QPixmap::fromImage(picture));
  page.show();
  testing::KeepPicture(page.viewport()->grab().toImage(), "breakdown-over-a-picture");
  // The base is the veiled picture.
  const QImage veiled = page.palette().brush(QPalette::Base).textureImage();
  ASSERT_EQ(veiled.size(), picture.size());
  EXPECT_NE(veiled, picture.convertToFormat(veiled.format()));
  std::vector<uint32_t> under;
  for (int x = 0; x < veiled.width(); ++x)
    under.push_back(FromQColor(veiled.pixelColor(x, 0)));
  const std::vector<uint32_t> shown = ShownColours(page);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GE(LeastContrast(shown[0], under), kReadableContrast);
  const ColorRgb ink = ColorComponents(shown[0]);
  EXPECT_GT(ink.blue, std::max(ink.red, ink.green) + 64);
  EXPECT_EQ(page.Contents(), given);
  // No picture: as before.
  page.SetPicture({});
  EXPECT_EQ(page.palette().brush(QPalette::Base), own);
  EXPECT_EQ(ShownColours(page), std::vector<uint32_t>{0x800000});
  EXPECT_EQ(page.Contents(), given);
}

}  // namespace
}  // namespace tavex
