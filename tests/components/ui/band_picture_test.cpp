/*
 * Lays a picture file under buttons and check boxes through BandPicture, then checks their
 * palettes and grabbed pixels. The picture reaches a button as the texture of its Button brush and
 * a box as the texture of its Window brush, and the caption's colour follows from how light the
 * picture is. A file that cannot be read as a picture leaves the controls as they were. The last
 * test ties the row height of a widget's screen to GridRowHeight.
 */
#include "components/ui/band_picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "components/twips.h"
#include "components/ui/screen_rows.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

TEST(BandPicture, LiesUnderAButtonsFaceAndABoxsBackground) {
  testing::TempFolder folder;
  const std::string file = (folder.path() / "band.png").string();
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(QColor(10, 120, 200));
  ASSERT_TRUE(picture.save(QString::fromStdString(file), "PNG"));

  QWidget window;
  auto* button = new QPushButton("Predict", &window);
  auto* box = new QCheckBox("Favorite", &window);
  const BandPicture band(file);
  ASSERT_TRUE(band.exists());
  band.LayUnder({button, box});
  const QBrush face = button->palette().brush(QPalette::Button);
  EXPECT_EQ(face.style(), Qt::TexturePattern);
  EXPECT_EQ(face.texture().toImage().pixelColor(1, 1), QColor(10, 120, 200));
  EXPECT_EQ(box->palette().brush(QPalette::Window).style(), Qt::TexturePattern);
  EXPECT_TRUE(box->autoFillBackground());
  // A box has no face of its own, so its Window brush shows only when the background is filled; a
  // button draws its face from the Button brush and needs no filling.
  EXPECT_FALSE(button->autoFillBackground());
}

// The face a button shows, drawn by the desktop's style: the picture, with
// a caption readable over it, black over a light picture and white over a
// dark one; faded while disabled, darker while checked.
TEST(BandPicture, AButtonShowsThePictureAsItsFaceWithACaptionReadableOverIt) {
  testing::TempFolder folder;
  const struct {
    QColor picture;
    QColor caption;
  } cases[] = {{QColor(20, 30, 120), Qt::white}, {QColor(120, 230, 130), Qt::black}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture.name().toStdString());
    // A file of its own: pictures are cached by name and time.
    const std::string file =
        (folder.path() / ("band" + c.picture.name().mid(1).toStdString() + ".png")).string();
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(c.picture);
    ASSERT_TRUE(picture.save(QString::fromStdString(file), "PNG"));
    QWidget window;
    auto* button = new QPushButton("Predict", &window);
    button->setGeometry(0, 0, 160, 30);
    const BandPicture band(file);
    band.LayUnder(button);
    EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), c.caption);
    // Sums the distances of the three channels, so the softened edges of letters count too: grey
    // 240 is 45 away from white and passes, grey 230 is 75 away and does not.
    auto near = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                 std::abs(a.blue() - b.blue()) <
             60;
    };
    // Grabs the button anew at each call, so the same lambda measures it plain, checked and
    // disabled. The picture's colour must match exactly, the caption's only nearly.
    auto shares = [&] {
      const QImage face = button->grab().toImage();
      int of_picture = 0, of_caption = 0;
      for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
          of_picture += face.pixelColor(x, y) == c.picture;
          of_caption += near(face.pixelColor(x, y), c.caption);
        }
      const double pixels = face.width() * face.height();
      return std::pair{of_picture / pixels, of_caption / pixels};
    };
    const auto [picture_share, caption_share] = shares();
    // A face of 160 by 30 has 4800 pixels: more than 2880 must be the picture's and more than 24
    // the caption's.
    EXPECT_GT(picture_share, 0.6);
    EXPECT_GT(caption_share, 0.005);  // the letters
    button->setCheckable(true);
    button->setChecked(true);
    EXPECT_LT(shares().first, 0.05);  // darker
    // Unchecked first, so that the change measured next comes from disabling alone.
    button->setChecked(false);
    button->setEnabled(false);
    EXPECT_LT(shares().first, 0.05);  // faded
  }
}

TEST(BandPicture, WithoutAPictureNothingChanges) {
  testing::TempFolder folder;
  // Named like a picture but filled with plain text: the file opens, yet holds nothing to decode.
  const std::string not_a_picture = (folder.path() / "band.gif").string();
  {
    std::FILE* f = std::fopen(not_a_picture.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("no picture here", f);
    std::fclose(f);
  }
  for (const std::string& file :
       {std::string(), (folder.path() / "none.gif").string(), not_a_picture}) {
    QPushButton button("Predict");
    QCheckBox box("Favorite");
    const QPalette button_before = button.palette(), box_before = box.palette();
    const BandPicture band(file);
    EXPECT_FALSE(band.exists()) << file;
    band.LayUnder({&button, &box});
    EXPECT_EQ(button.palette(), button_before) << file;
    EXPECT_EQ(box.palette(), box_before) << file;
    EXPECT_FALSE(box.autoFillBackground()) << file;
  }
}

TEST(ScreenRows, FollowTheScreenTheWidgetShowsOn) {
  QWidget widget;
  // The widget is not shown and counts as standing on the primary screen; a height of 768 would
  // give rows of 26.
  const int32_t height = QApplication::primaryScreen()->geometry().height();
  EXPECT_EQ(ScreenHeightOf(widget), height);
  EXPECT_EQ(ScreenRowHeight(widget), GridRowHeight(height));
}

}  // namespace
}  // namespace tavex
