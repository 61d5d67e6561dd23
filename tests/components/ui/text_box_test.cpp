/*
 * Sends real Qt key and focus events to a QLineEdit watched by a cTextBox, and computes date
 * schedules into list and combo widgets. The filter has to be attached with SetTextBox before
 * events can reach it; after that, typing, focus and Validate share its limits and display format.
 * The expected numbers are written with a decimal point.
 */
#include "components/ui/text_box.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "components/ui/dates_box.h"
#include "platform/dates.h"
#include "support/recording_host.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

// sendEvent delivers at once, so the filter has handled the event when this returns, and the box
// need not be shown or active.
void Focus(QLineEdit& box, QEvent::Type type) {
  QFocusEvent event(type, Qt::TabFocusReason);
  QApplication::sendEvent(&box, &event);
}

TEST(TextBox, TypedKeysAreFiltered) {
  // The minus sign is dropped in both modes; only the point depends on allow_decimal, so "12.5x-3"
  // gives 1253 or 12.53.
  const struct {
    bool allow_decimal;
    const char* typed;
    const char* text;
  } cases[] = {
      {false, "12.5x-3", "1253"},
      {true, "12.5x-3", "12.53"},
      {true, "a,b 7", "7"},
  };
  for (const auto& c : cases) {
    QLineEdit box;
    cTextBox filter;
    filter.SetTextBox(&box);
    filter.SetAllowDecimal(c.allow_decimal);
    QTest::keyClicks(&box, c.typed);
    EXPECT_EQ(box.text().toStdString(), c.text) << c.typed;
  }
  QLineEdit box;
  cTextBox filter;
  filter.SetTextBox(&box);
  QTest::keyClicks(&box, "123");
  QTest::keyClick(&box, Qt::Key_Backspace);  // a control key passes
  QTest::keyClick(&box, Qt::Key_Left);       // so does a key without text
  // Backspace leaves 12 and Left moves the cursor between the digits, so the 9 lands in the
  // middle.
  QTest::keyClicks(&box, "9");
  EXPECT_EQ(box.text(), "192");
}

TEST(TextBox, FocusTrimsSelectsFormatsAndValidates) {
  QLineEdit box;
  cTextBox filter;
  filter.SetTextBox(&box);
  filter.SetDisplayFormat("0.00");
  filter.SetMinValue(1.0);
  filter.SetMaxValue(10.0);
  int errors = 0;
  bool cancel_next = false;
  // Cancel is a reference, so what the handler writes is the answer the filter reads after the
  // signal.
  QObject::connect(&filter, &cTextBox::ValidateError, [&](bool& Cancel) {
    ++errors;
    Cancel = cancel_next;
  });

  box.setText("$7.500");
  Focus(box, QEvent::FocusIn);
  EXPECT_EQ(box.text(), "7.5");
  testing::Settle();  // the selection follows the focus
  EXPECT_EQ(box.selectedText(), "7.5");
  Focus(box, QEvent::FocusOut);
  EXPECT_EQ(box.text(), "7.50");
  EXPECT_EQ(errors, 0);

  // Out of range: the error is raised; without a cancel the text is formatted anyway.
  box.setText("12");
  Focus(box, QEvent::FocusOut);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(box.text(), "12.00");
  // A cancel keeps the text as it is.
  cancel_next = true;
  box.setText("0.5");
  Focus(box, QEvent::FocusOut);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(box.text(), "0.5");
  // Validate raises the error too, the third one, and returns false while the handler still
  // cancels.
  EXPECT_FALSE(filter.Validate());
  // An empty box breaks no limit.
  box.clear();
  EXPECT_TRUE(filter.Validate());
  EXPECT_EQ(errors, 3);
}

TEST(DatesBox, ListsAndCombosTakeTheDatesOtherBoxesAreRefused) {
  testing::RecordingHost host;
  CDates dates;
  QListWidget list;
  QComboBox combo;
  QPushButton button;
  ASSERT_TRUE(SetDatesContainer(dates, &list, host));
  dates.ComputeSchedule(DateArg::Date(rt::DateSerial(2001, 9, 9)), 7, {}, DateArg::Number(2));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(1)->text(), "9/16/2001");

  EXPECT_FALSE(SetDatesContainer(dates, &button, host));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Dates container must be a list box or combo box.");
  EXPECT_EQ(host.messages[0].title, "Dates");
  // The list stays the container.
  dates.ComputeSchedule(DateArg::Date(rt::DateSerial(2001, 1, 1)), 8, {}, DateArg::Number(1));
  // New dates are added to those already listed: two from the first schedule and one from this.
  EXPECT_EQ(list.count(), 3);

  ASSERT_TRUE(SetDatesContainer(dates, &combo, host));
  dates.ComputeSchedule(DateArg::Date(rt::DateSerial(2001, 1, 31)), 5,
                        DateArg::Date(rt::DateSerial(2001, 3, 31)));
  // The combo gets only the new schedule. February has no 31st, so its second date falls on the
  // 28th.
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(1), "2/28/2001");
}

}  // namespace
}  // namespace tavex
