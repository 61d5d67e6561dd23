/*
 * Checks that the resizer lays out a form's controls from the twips, proportions and tags it is
 * given. Each test places the controls first, registers them with a local resizer and reads back
 * their geometry; the two layout tests then call TargetForm and resize the form, at 15 twips to
 * the pixel.
 */
#include "components/ui/resizer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

namespace tavex {
namespace {

// A child window inside a shown top-level window, so that its resizes
// arrive at once.
struct ResizerFixture : ::testing::Test {
  ResizerFixture() {
    top.resize(1000, 800);
    // Created before the top-level window is shown, so it is shown along with it; a child added
    // later stays hidden until shown itself.
    form = new QWidget(&top);
    form->setGeometry(0, 0, 600, 400);  // 9000 x 6000 twips
    top.show();
  }
  QWidget top;
  QWidget* form;
};

TEST_F(ResizerFixture, RulesFollowTheFormsResizes) {
  auto* grid = new QWidget(form);
  grid->setGeometry(10, 10, 100, 100);
  auto* button = new QWidget(form);
  button->setGeometry(10, 300, 80, 20);
  cResizer resizer;
  int before = 0;
  int after = 0;
  // Connected before TargetForm, which already emits BeforeResizing once.
  QObject::connect(&resizer, &cResizer::BeforeResizing, [&](bool&) { ++before; });
  QObject::connect(&resizer, &cResizer::AfterResizing, [&] { ++after; });
  resizer.AddRule(10, form, 300, {grid});   // 300 twips = 20 pixels
  resizer.AddRule(3, form, 1500, {grid});   // bottom 100 pixels above the form's
  resizer.AddRule(7, form, 150, {button});  // right-aligned, 10 pixels in
  resizer.TargetForm(form);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);

  form->resize(900, 500);
  EXPECT_EQ(after, 1);
  // 20 pixels in from both sides leaves 900 - 2 * 20 = 860; the bottom lies at 500 - 100 = 400, so
  // the height is 390 from y = 10.
  EXPECT_EQ(grid->geometry(), QRect(20, 10, 860, 390));
  EXPECT_EQ(button->geometry(), QRect(810, 300, 80, 20));
  form->resize(450, 500);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(grid->geometry(), QRect(20, 10, 410, 390));
  EXPECT_EQ(before, 1);
}

TEST_F(ResizerFixture, ProportionalLayoutAndFontsOfAllControls) {
  auto* box = new QLineEdit(form);
  box->setGeometry(60, 40, 120, 20);
  QFont font = box->font();
  font.setPointSize(10);
  box->setFont(font);
  cResizer resizer;
  resizer.AddPropotional(form);
  resizer.AddFontResizing(form);
  resizer.TargetForm(form);
  form->resize(900, 800);  // 1.5 wider, 2 taller
  EXPECT_EQ(box->geometry(), QRect(90, 80, 180, 40));
  // The font grows by the smaller of the two ratios: 10 * 1.5, not 10 * 2.
  EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 15);
  form->resize(300, 200);  // smaller: fonts keep their size
  EXPECT_EQ(box->geometry(), QRect(30, 20, 60, 10));
  // Back to the original 10 points, not left at the enlarged 15.
  EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 10);
}

TEST_F(ResizerFixture, CaptionLabelsFromTags) {
  auto* value = new QLineEdit(form);
  value->setGeometry(300, 100, 80, 24);
  value->setProperty("Tag", "Home Adv");
  auto* untagged = new QLineEdit(form);
  untagged->setGeometry(300, 200, 80, 24);
  cResizer resizer;
  resizer.AddCaptions(form, nullptr, 75, 2, {value, untagged});
  auto* label = form->findChild<QLabel*>("ctlLabel1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), " Home Adv");
  // The box without a Tag gets no label.
  EXPECT_EQ(form->findChildren<QLabel*>().size(), 1);
  // 75 twips = 5 pixels left of the box, centred on it.
  EXPECT_NEAR(label->geometry().right() + 1, 300 - 5, 1);
  EXPECT_NEAR(label->geometry().center().y(), value->geometry().center().y(), 1);
  EXPECT_TRUE(label->isVisible());
  resizer.AddCaptions(form, nullptr, 75, 3, {value});
  EXPECT_NE(form->findChild<QLabel*>("ctlLabel2"), nullptr);
}

}  // namespace
}  // namespace tavex
