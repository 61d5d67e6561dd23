/*
 * Checks that FitCaptions lowers fonts until each caption fits its control, and that check and
 * radio indicators grow with the font. A layout sets geometry and full font first and FitCaptions
 * runs after it, so a control gets its size back when the layout sets the full font again in a
 * larger space. The indicators are sized by one shared style, which is measured here against the
 * application's own.
 */
#include "components/ui/caption_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>

#include "components/ui/scaled_indicator_style.h"

namespace tavex {
namespace {

// Changes nothing but the size of the application's font, so differences in fit come from the size
// alone.
QFont Sized(double points) {
  QFont font = QApplication::font();
  font.setPointSizeF(points);
  return font;
}

TEST(CaptionFit, TextsTooBigForTheirControlsGetSmallerFontsAndGrowBackWithTheLayout) {
  QWidget window;
  window.resize(800, 300);
  // Headings over boxes: three words in a narrow label of two lines' height.
  auto* heading = new QLabel("P.Att.  P.Com.  Ints.", &window);
  heading->setWordWrap(true);
  heading->setGeometry(10, 10, 60, 40);
  // Digits in a box as high as a small combo box.
  auto* box = new QLineEdit("337", &window);
  box->setGeometry(10, 60, 70, 22);
  // A caption in a button too narrow for it at its font.
  auto* check = new QCheckBox("Show Weekly Breakdown", &window);
  check->setGeometry(10, 100, 180, 40);
  for (QWidget* control : std::initializer_list<QWidget*>{heading, box, check})
    control->setFont(Sized(24));
  window.show();
  // All three must be too big beforehand, or the checks after FitCaptions would pass without any
  // shrinking.
  for (QWidget* control : std::initializer_list<QWidget*>{heading, box, check})
    EXPECT_FALSE(CaptionFits(control)) << control->metaObject()->className();
  FitCaptions(&window);
  for (QWidget* control : std::initializer_list<QWidget*>{heading, box, check}) {
    SCOPED_TRACE(control->metaObject()->className());
    EXPECT_TRUE(CaptionFits(control));
    EXPECT_LT(control->font().pointSizeF(), 24);
    EXPECT_GE(control->font().pointSizeF(), 6);
  }
  // Measured with Qt directly, so the result does not rest on CaptionFits alone: the wrapped
  // text's height at the label's width, and one line's height in the edit box.
  EXPECT_LE(heading->heightForWidth(heading->width()), heading->height());
  EXPECT_LE(QFontMetrics(box->font()).height(), box->height());
  // The window grows: the layout gives each control room and its size again.
  heading->setGeometry(10, 10, 400, 200);
  box->setGeometry(10, 60, 200, 60);
  check->setGeometry(10, 100, 780, 80);
  // Plays the layout's part: geometry and full font are both set before the captions are fitted
  // again.
  for (QWidget* control : std::initializer_list<QWidget*>{heading, box, check})
    control->setFont(Sized(24));
  FitCaptions(&window);
  for (QWidget* control : std::initializer_list<QWidget*>{heading, box, check})
    EXPECT_EQ(control->font().pointSizeF(), 24) << control->metaObject()->className();
}

TEST(CaptionFit, IndicatorsGrowWithTheirBoxesFonts) {
  QWidget window;
  auto* small = new QCheckBox("Home", &window);
  auto* large = new QCheckBox("Home", &window);
  auto* radio = new QRadioButton("Win %", &window);
  auto* bare = new QCheckBox(&window);  // a switch without a caption
  large->setFont(Sized(QApplication::font().pointSizeF() * 2));
  radio->setFont(large->font());
  bare->setFont(large->font());
  small->setGeometry(0, 0, 200, 60);
  large->setGeometry(0, 60, 200, 60);
  radio->setGeometry(0, 120, 200, 60);
  bare->setGeometry(0, 180, 60, 60);
  FitCaptions(&window);
  ScaledIndicatorStyle* style = ScaledIndicatorStyle::Shared();
  for (QWidget* control : std::initializer_list<QWidget*>{small, large, radio, bare})
    EXPECT_EQ(control->style(), style);
  // Read from the application's style, so the expectations follow whichever desktop style is in
  // force. The tolerance is half an indicator: if the normal width is 16, the doubled font may
  // give 24 to 40.
  const int normal = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
  const int normal_radio = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
  EXPECT_EQ(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, small), normal);
  EXPECT_NEAR(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, large), 2 * normal,
              normal / 2.0);
  // The switch without a caption has no text to measure, so its indicator must follow the font
  // that was set on it.
  EXPECT_NEAR(style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, bare), 2 * normal,
              normal / 2.0);
  EXPECT_NEAR(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio),
              2 * normal_radio, normal_radio / 2.0);
  // Never smaller than the style's own, whatever the font.
  small->setFont(Sized(5));
  EXPECT_EQ(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, small), normal);
  // Other sizes are the style's.
  EXPECT_EQ(style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, large),
            QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, large));
}

}  // namespace
}  // namespace tavex
