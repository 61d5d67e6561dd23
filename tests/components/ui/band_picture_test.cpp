#include "components/ui/band_picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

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
  EXPECT_FALSE(button->autoFillBackground());
}

TEST(BandPicture, WithoutAPictureNothingChanges) {
  testing::TempFolder folder;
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
  const int32_t height = QApplication::primaryScreen()->geometry().height();
  EXPECT_EQ(ScreenHeightOf(widget), height);
  EXPECT_EQ(ScreenRowHeight(widget), GridRowHeight(height));
}

}  // namespace
}  // namespace tavex
