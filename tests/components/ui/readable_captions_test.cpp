#include "components/ui/readable_captions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "components/text_contrast.h"
#include "components/ui/background.h"
#include "platform/ui/qt_colors.h"
#include "support/ui/caption_contrast.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

QColor TextOf(QWidget* caption) {
  return caption->palette().color(QPalette::Active, QPalette::WindowText);
}

// A window painted from pale yellow at the top to navy at the bottom, with
// captions near either end.
class ReadableCaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(400, 300);
    background_.GradientForm(&window_, 0xC0FFFF, 0x800000, 2, true);
    top_ = new QLabel("On the pale top", &window_);
    top_->setGeometry(10, 5, 200, 20);
    bottom_ = new QLabel("On the navy bottom", &window_);
    bottom_->setGeometry(10, 275, 200, 20);
    box_ = new QCheckBox("A check box at the bottom", &window_);
    box_->setGeometry(220, 275, 170, 20);
    window_.show();
    readable_ = new ReadableCaptions(&window_, [this] { return background_.Picture(); });
  }

  QWidget window_;
  cBackGround background_;
  QLabel* top_;
  QLabel* bottom_;
  QCheckBox* box_;
  ReadableCaptions* readable_;
};

TEST_F(ReadableCaptionsTest, BlackTextTurnsWhiteOnlyWhereItWouldNotRead) {
  readable_->Update();
  EXPECT_EQ(TextOf(top_), QColor(Qt::black));
  EXPECT_EQ(TextOf(bottom_), QColor(Qt::white));
  EXPECT_EQ(TextOf(box_), QColor(Qt::white));
  // The colours under a caption come from the window's picture.
  const std::vector<uint32_t> under = readable_->ColoursUnder(bottom_);
  ASSERT_FALSE(under.empty());
  for (uint32_t colour : under)
    EXPECT_LT(RelativeLuminance(colour), 0.05);
  EXPECT_TRUE(testing::UnreadableCaptions(&window_).isEmpty())
      << testing::UnreadableCaptions(&window_).join("\n").toStdString();
}

TEST_F(ReadableCaptionsTest, AColourTheWindowGivesIsItsOwnAndKeepsItsHue) {
  readable_->Update();
  // The window makes both labels red: red reads on neither end.
  for (QLabel* label : {top_, bottom_}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
  }
  testing::Settle();  // the pass that follows a change of colour
  for (QLabel* label : {top_, bottom_}) {
    SCOPED_TRACE(label->text().toStdString());
    const QColor shown = TextOf(label);
    EXPECT_NE(shown, QColor(Qt::red));
    EXPECT_GT(shown.red(), shown.green());
    EXPECT_EQ(shown.green(), shown.blue());
  }
  EXPECT_LT(TextOf(top_).lightness(), 128);     // a darker red on the pale top
  EXPECT_GT(TextOf(bottom_).lightness(), 128);  // a lighter one on the navy
  // Given back: the window's own red, and the check box its parent's colour again.
  readable_->Restore();
  EXPECT_EQ(TextOf(top_), QColor(Qt::red));
  EXPECT_EQ(TextOf(bottom_), QColor(Qt::red));
  EXPECT_FALSE(box_->testAttribute(Qt::WA_SetPalette));
  QPalette green = window_.palette();
  green.setColor(QPalette::WindowText, Qt::darkGreen);
  window_.setPalette(green);
  EXPECT_EQ(TextOf(box_), QColor(Qt::darkGreen));
}

TEST_F(ReadableCaptionsTest, APlainBackgroundUnderACaptionIsTheColourUnderIt) {
  // A panel of its own colour across the bottom: black reads on its white.
  auto* panel = new QWidget(&window_);
  panel->setGeometry(0, 250, 400, 50);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  panel->setAutoFillBackground(true);
  auto* label = new QLabel("On the panel", panel);
  label->setGeometry(10, 25, 200, 20);
  panel->show();
  readable_->Update();
  EXPECT_EQ(TextOf(label), QColor(Qt::black));
  for (uint32_t colour : readable_->ColoursUnder(label))
    EXPECT_EQ(colour, 0xFFFFFFu);
  EXPECT_EQ(TextOf(bottom_), QColor(Qt::white));  // the window's own navy under it
}

TEST_F(ReadableCaptionsTest, ANewGradientMendsAgain) {
  readable_->Update();
  EXPECT_EQ(TextOf(bottom_), QColor(Qt::white));
  // Pale at the bottom now: black reads there again and comes back.
  background_.GradientForm(&window_, 0x800000, 0xC0FFFF, 2, true);
  readable_->Update();
  EXPECT_EQ(TextOf(bottom_), QColor(Qt::black));
  EXPECT_EQ(TextOf(top_), QColor(Qt::white));
}

TEST_F(ReadableCaptionsTest, DisabledCaptionsKeepTheDesktopsLook) {
  bottom_->setEnabled(false);
  readable_->Update();
  EXPECT_EQ(TextOf(bottom_), QColor(Qt::black));
  EXPECT_FALSE(bottom_->testAttribute(Qt::WA_SetPalette));
}

}  // namespace
}  // namespace tavex
