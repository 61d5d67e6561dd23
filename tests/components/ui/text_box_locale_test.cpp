#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "components/ui/text_box.h"
#include "platform/ui/decimal_separator.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

// cTextBox under the user's decimal separator; CTest runs it once more under
// LC_ALL=C and LC_ALL=de_DE.UTF-8, naming the separator it must find in
// TAVEX_EXPECT_DECIMAL.
class TextBoxLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::UsersDecimalAsExpected());
    filter.SetTextBox(&box);
  }
  void Focus(QEvent::Type type) {
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &event);
  }

  QLineEdit box;
  cTextBox filter;
};

TEST_F(TextBoxLocale, TheUsersSeparatorIsTypedTrimmedCheckedAndShown) {
  const char separator = SystemDecimalSeparator();
  const char other = separator == '.' ? ',' : '.';
  // Only the user's separator can be typed.
  filter.SetAllowDecimal(true);
  QTest::keyClicks(&box, QString("12") + other + "5" + separator + "25");
  EXPECT_EQ(box.text(), testing::UsersDecimal("125.25"));

  // On focus the number keeps its separator and loses trailing zeros.
  box.setText(testing::UsersDecimal("$7.500"));
  Focus(QEvent::FocusIn);
  EXPECT_EQ(box.text(), testing::UsersDecimal("7.5"));

  // Limits read the number with the user's separator.
  filter.SetMinValue(1.0);
  filter.SetMaxValue(10.0);
  int errors = 0;
  QObject::connect(&filter, &cTextBox::ValidateError, [&](bool&) { ++errors; });
  box.setText(testing::UsersDecimal("9.5"));
  EXPECT_TRUE(filter.Validate());
  box.setText(testing::UsersDecimal("10.5"));
  filter.Validate();
  EXPECT_EQ(errors, 1);
  box.setText(QString("9") + other + "5");  // the other separator: no number
  filter.Validate();
  EXPECT_EQ(errors, 2);

  // Leaving the box shows the display format with the user's separator.
  filter.SetDisplayFormat("0.00");
  box.setText(testing::UsersDecimal("7.5"));
  Focus(QEvent::FocusOut);
  EXPECT_EQ(box.text(), testing::UsersDecimal("7.50"));
}

}  // namespace
}  // namespace tavex
