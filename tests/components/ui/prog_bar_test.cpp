/*
 * Draws a ProgBar into an image with grab() and reads pixels at known places, so that fill,
 * caption, border rings and hover are judged by their colours without a window on screen. The
 * sizes are chosen so that the expected edges are easy to work out: half of a bar 240 wide ends at
 * x = 120. Mouse behaviour is tested by sending events straight to the widget and then looking at
 * the signals, the border style and the top border row.
 */
#include "components/ui/prog_bar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMouseEvent>

#include "platform/ui/qt_colors.h"
#include "support/ui/control_pictures.h"

namespace tavex {
namespace {

// The high byte is blue and the low byte red, so 0x800000 is navy and 0x808000 teal; ToQColor
// turns them into Qt's order before pixels are compared.
constexpr uint32_t kTeal = 0x808000;
constexpr uint32_t kNavy = 0x800000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The caption is white on blue and teal backgrounds: red marks its ink.
QRect InkBox(const QImage& image) {
  // A null rectangle united with a pixel gives that pixel, so the first ink starts the box and a
  // picture without ink returns an empty one.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Navy and teal have no red, so a pixel blended with white counts once the letter covers
      // roughly a quarter of it (60 of 255).
      if (image.pixelColor(x, y).red() > 60) box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

void Configure(ProgBar& bar) {
  bar.resize(240, 30);
  bar.SetBackColor(kTeal);
  bar.SetBarColor(kNavy);
  bar.SetCaptionColor(kWhite);
  bar.SetCaption("X");
  bar.SetAddPercent(true);
}

TEST(ProgBar, HalfFilledWithCaptionAndPercentage) {
  ProgBar bar;
  Configure(bar);
  bar.SetValue(50);
  EXPECT_EQ(bar.CaptionText(), "X 50%");
  const QImage image = bar.grab().toImage();
  // At 50% the navy ends at x = 120, so 60 and 180 are the middles of the two halves; row 2 is
  // close to the top edge, away from the caption.
  EXPECT_EQ(image.pixelColor(60, 2), ToQColor(kNavy));
  EXPECT_EQ(image.pixelColor(180, 2), ToQColor(kTeal));
  // The bare caption is centred; the percentage runs on to its right.
  const QRect ink = InkBox(image);
  ASSERT_FALSE(ink.isEmpty());
  const double captionWidth = QFontMetricsF(bar.font()).horizontalAdvance("X");
  // Centring "X 50%" as a whole would start the ink further left than half the width of "X" before
  // the middle.
  EXPECT_NEAR(ink.left(), 120 - captionWidth / 2, 2);
  EXPECT_GT(ink.right(), 120 + captionWidth);
  EXPECT_NEAR(ink.center().y(), 15, 3);
  EXPECT_TRUE(testing::KeepPicture(image, "progress-bar"));
}

// A black caption over a white bar that fills with navy: black where the bar
// is empty, white where it has filled, within one word.
TEST(ProgBar, CaptionChangesColourWhereTheBarHasFilled) {
  ProgBar bar;
  bar.resize(240, 30);
  bar.SetBackColor(kWhite);
  bar.SetBarColor(kNavy);
  bar.SetCaptionColor(0x000000);
  QFont font = bar.font();
  font.setPointSize(14);
  font.setBold(true);
  bar.setFont(font);
  bar.SetCaption("MMMMMMMMMM");
  bar.SetValue(50);
  const QImage image = bar.grab().toImage();
  int black_on_white = 0, white_on_navy = 0, black_on_navy = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const bool filled = x < 120;
      // Exact comparison leaves out the blended pixels at the edges of the letters; the large bold
      // font gives enough solid ones to pass 20.
      if (!filled && c == QColor(Qt::black)) ++black_on_white;
      if (filled && c == QColor(Qt::white)) ++white_on_navy;
      if (filled && c == QColor(Qt::black)) ++black_on_navy;
    }
  EXPECT_GT(black_on_white, 20);
  EXPECT_GT(white_on_navy, 20);
  EXPECT_EQ(black_on_navy, 0);
  EXPECT_TRUE(testing::KeepPicture(image, "progress-bar-two-colours"));
}

TEST(ProgBar, CaptionStaysCentredWhenTheLimitsChange) {
  ProgBar bar;
  Configure(bar);
  bar.SetValue(50);
  const QRect before = InkBox(bar.grab().toImage());
  // (750 - 500) / (1000 - 500) is 50% again, so the ink must fall on the same pixels. Raising the
  // maximum first keeps it above the new minimum throughout.
  bar.SetMax(1000);
  bar.SetMin(500);
  bar.SetValue(750);
  EXPECT_EQ(bar.CaptionText(), "X 50%");
  EXPECT_EQ(InkBox(bar.grab().toImage()), before);
}

TEST(ProgBar, VerticalFillsFromTheBottom) {
  ProgBar bar;
  bar.resize(20, 200);
  bar.SetBackColor(kTeal);
  bar.SetBarColor(kNavy);
  bar.SetVertical(true);
  bar.SetValue(25);
  const QImage image = bar.grab().toImage();
  // 25% of 200 rows is 50, counted from the bottom: rows 150 to 199 are filled, so 190 is navy and
  // 140 still teal.
  EXPECT_EQ(image.pixelColor(3, 190), ToQColor(kNavy));
  EXPECT_EQ(image.pixelColor(3, 140), ToQColor(kTeal));
  EXPECT_EQ(image.pixelColor(3, 10), ToQColor(kTeal));
  bar.SetValue(0);
  EXPECT_EQ(bar.grab().toImage().pixelColor(3, 199), ToQColor(kTeal));
}

TEST(ProgBar, BorderRingColours) {
  const QColor light(192, 192, 192), white(255, 255, 255), grey(128, 128, 128), black(0, 0, 0);
  // ring counts pixels inward from the edge, 0 being the outermost; top and bottom are the colours
  // expected on the two opposite sides.
  struct Case {
    int style, width, ring;
    QColor top, bottom;
  };
  for (const Case& c : {
           Case{1, 1, 0, grey, white},   // sunken outer
           Case{1, 1, 1, black, light},  // sunken inner
           Case{2, 1, 0, light, black},  // raised outer
           Case{2, 1, 1, white, grey},   // raised inner
           Case{4, 1, 1, black, light},  // bump: sunken inner inside
           Case{3, 2, 1, grey, white},   // etched: two sunken outer rings
           Case{3, 2, 2, white, grey},   //   then raised inner
       }) {
    ProgBar bar;
    bar.resize(100, 20);
    bar.SetBackColor(kTeal);
    bar.SetValue(0);
    bar.SetBorderStyle(c.style);
    bar.SetBorderWidth(int16_t(c.width));
    const QImage image = bar.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, c.ring), c.top) << c.style << " ring " << c.ring;
    // The bar is 20 high, so ring 1 is row 1 at the top and row 18 at the bottom.
    EXPECT_EQ(image.pixelColor(50, 19 - c.ring), c.bottom) << c.style << " ring " << c.ring;
  }
}

// The last but one argument is the state of the buttons after the event, so a release reports none
// held while a press reports the left one.
void Send(QWidget& widget, QEvent::Type type, QPoint at) {
  QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

TEST(ProgBar, HoverBorderAndClick) {
  ProgBar bar;
  bar.resize(100, 20);
  bar.SetBackColor(kTeal);
  bar.SetValue(0);
  bar.SetBorderWidth(1);
  bar.SetBorderStyle(kBorderHover);
  int entered = 0, left = 0, clicks = 0;
  QObject::connect(&bar, &ProgBar::MouseEnter, [&] { ++entered; });
  QObject::connect(&bar, &ProgBar::MouseLeave, [&] { ++left; });
  QObject::connect(&bar, &ProgBar::Click, [&] { ++clicks; });
  const auto top = [&] { return bar.grab().toImage().pixelColor(50, 0); };

  EXPECT_EQ(top(), ToQColor(kTeal));  // flat until hovered
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 10), bar.mapToGlobal(QPointF(50, 10)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // A plain move over the bar counts as entering it; no Enter event is sent. BorderStyle then
  // reads kBorderHovered until the Leave event sets it back.
  QCoreApplication::sendEvent(&bar, &move);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(bar.BorderStyle(), kBorderHovered);
  EXPECT_EQ(top(), QColor(192, 192, 192));  // raised
  Send(bar, QEvent::MouseButtonPress, {50, 10});
  EXPECT_EQ(top(), QColor(128, 128, 128));  // sunken while pressed
  Send(bar, QEvent::MouseButtonRelease, {50, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(top(), QColor(192, 192, 192));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&bar, &leave);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(bar.BorderStyle(), kBorderHover);
  EXPECT_EQ(top(), ToQColor(kTeal));
  // A release outside the bar is no click.
  Send(bar, QEvent::MouseButtonPress, {50, 10});
  // The bar is 100 wide, so x = 150 is outside, yet the event still reaches it, as it would while
  // the press holds the mouse.
  Send(bar, QEvent::MouseButtonRelease, {150, 10});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tavex
