/*
 * Checks the colour gradients that cBackGround lays behind a window. Each test sizes a widget,
 * calls GradientForm on it and then grabs the widget to read pixels back, or asks Picture for the
 * image that was made. The windows are not shown, so the grab is what paints them.
 */
#include "components/ui/background.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>

#include "support/ui/control_pictures.h"

namespace tavex {
namespace {

// Returns one channel for all three, after checking that they agree, so a tinted pixel fails too.
int Grey(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  EXPECT_EQ(c.red(), c.green());
  EXPECT_EQ(c.green(), c.blue());
  return c.red();
}

TEST(Background, VerticalGradientFromBlackToWhite) {
  QWidget window;
  window.resize(300, 256);
  cBackGround background;
  background.GradientForm(&window, 0x000000, 0xFFFFFF, 2, true);
  const QImage image = window.grab().toImage();
  ASSERT_EQ(image.size(), QSize(300, 256));
  // Colour 1 at the top, one step from colour 2 at the bottom, grey between:
  // the whole client area, corners included.
  for (int x : {0, 150, 299}) {
    EXPECT_EQ(Grey(image, x, 0), 0);
    EXPECT_NEAR(Grey(image, x, 128), 127, 1);
    EXPECT_EQ(Grey(image, x, 255), 254);
  }
  EXPECT_TRUE(testing::KeepPicture(image, "gradient"));
}

TEST(Background, RepaintsOnResizeOnlyWhenAsked) {
  for (bool onResize : {true, false}) {
    QWidget window;
    window.resize(200, 100);
    cBackGround background;
    background.GradientForm(&window, 0x000000, 0xFFFFFF, 2, onResize);
    window.resize(200, 300);
    // Grabbed before Picture is asked, since a hidden widget's resize event can wait until it is
    // rendered.
    const QImage image = window.grab().toImage();
    EXPECT_EQ(background.Picture().height(), onResize ? 300 : 100);
    EXPECT_LE(Grey(image, 100, 0), 1) << onResize;  // bands under a pixel high
    if (onResize) {
      EXPECT_GE(Grey(image, 100, 299), 250);
      EXPECT_NEAR(Grey(image, 100, 150), 127, 1);
    }
  }
}

TEST(Background, DiagonalAndHorizontalCoverTheWindow) {
  struct Case {
    int direction;
    QPoint first, last;  // where colour 1 and the step from colour 2 stand
  };
  // 0 runs from corner to corner, 1 from left to right, read at half height.
  for (const Case& c : {Case{0, {0, 0}, {199, 99}}, Case{1, {0, 50}, {199, 50}}}) {
    QWidget window;
    window.resize(200, 100);
    cBackGround background;
    // Colours are written 0xBBGGRR: 0x0000FF is red, the start, and 0xFF0000 is blue, the end.
    background.GradientForm(&window, 0x0000FF, 0xFF0000, c.direction, false);
    const QImage image = window.grab().toImage();
    EXPECT_GE(image.pixelColor(c.first).red(), 253) << c.direction;
    EXPECT_LE(image.pixelColor(c.first).blue(), 2) << c.direction;
    EXPECT_EQ(image.pixelColor(c.last).blue(), 254) << c.direction;
  }
}

TEST(Background, MdiFrameIsNotPainted) {
  QMainWindow frame;
  frame.setCentralWidget(new QMdiArea);
  cBackGround background;
  background.GradientForm(&frame, 0x000000, 0xFFFFFF, 2, true);
  // No picture is made for a main window around an MDI area, even with repainting asked for.
  EXPECT_TRUE(background.Picture().isNull());
}

}  // namespace
}  // namespace tavex
