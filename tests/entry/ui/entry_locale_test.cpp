#include <gtest/gtest.h>

#include "entry/ui/enter_lines_window.h"
#include "entry/ui/entry_window_fixture.h"
#include "entry/ui/input_stats_window.h"
#include "entry/ui/lines_grid.h"
#include "platform/dates.h"
#include "platform/ui/decimal_separator.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

// The entry windows under the system's separators; CTest runs them once more
// under LC_ALL=C and LC_ALL=de_DE.UTF-8, naming the decimal separator and the
// date form they must find in TAVEX_EXPECT_DECIMAL and TAVEX_EXPECT_DATE
// ("MM/DD/YYYY", "DD.MM.YYYY"). The files keep a period and a day number
// whatever the boxes show.
class EntryLocale : public testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    decimal = SystemDecimalSeparator();
    date = SystemDateForm();
    ASSERT_TRUE(testing::UsersDecimalAsExpected());
    const QByteArray expected_date = qgetenv("TAVEX_EXPECT_DATE");
    if (!expected_date.isEmpty()) {
      ASSERT_EQ(rt::DateFormName(date), expected_date.toStdString());
    }
    SelectWeek("Wk 2 of 2001");
  }
  // Types into a box as the user does and leaves it with Enter.
  void TypeAndEnter(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    testing::Settle();
    box->selectAll();
    QTest::keyClicks(box, keys);
    QTest::keyClick(box, Qt::Key_Return);
    testing::Settle();
  }

  char decimal = '.';
  rt::DateForm date;
};

TEST_F(EntryLocale, InputStatsShowsAndTakesTheLocalesSeparators) {
  PressToolbarButton("Input Stats");
  auto* w = dynamic_cast<InputStatsWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  const int record = w->game()->record;
  // Record 16 as the boxes show it.
  const GameRecord shown = Record(2001, record);
  EXPECT_EQ(w->txtData(kDateBox)->text().toStdString(), rt::DateFormText(shown.GameDate, date));

  // The other separator ("3.5" under a decimal comma) is refused, naming the
  // box and the separator it takes: nothing is stored, never 35.
  const char other = decimal == '.' ? ',' : '.';
  const std::string before = Bytes(2001);
  for (const QString& typed : {QString("3") + other + "5", QString("-7") + other + "5"}) {
    TypeAndEnter(w->txtData(kLineBox), typed);
    EXPECT_EQ(w->txtData(kLineBox)->text(), typed);
    ASSERT_FALSE(shell.host.messages.empty());
    EXPECT_EQ(shell.host.messages.back(),
              "Line must be a number from -100 to 100 typed with the decimal separator \"" +
                  std::string(1, decimal) + "\", not \"" + typed.toStdString() + "\".");
    EXPECT_EQ(QApplication::focusWidget(), w->txtData(kLineBox));
    EXPECT_EQ(Bytes(2001), before);
  }
  shell.host.messages.clear();
  // "3,5" under a decimal comma stores 3.5 in the file and the arrays.
  TypeAndEnter(w->txtData(kLineBox), testing::UsersDecimal("3.5"));
  EXPECT_EQ(w->txtData(kLineBox)->text(), testing::UsersDecimal("3.5"));
  EXPECT_EQ(Record(2001, record).Spread, 35000);
  const size_t line = SeasonArrays::LineIndex(WeekIndexOf(session().Arrays, 2001, 2), 0);
  EXPECT_EQ(session().Arrays.GameLines[line], 3.5f);
  TypeAndEnter(w->txtData(kTotalBox), testing::UsersDecimal("44.5"));
  EXPECT_EQ(Record(2001, record).Total, 445000);

  // The date in the locale's form, the 12th of September: shown, read and
  // named in one form.
  const QString typed = QString::fromStdString(rt::DateFormText(rt::DateSerial(2001, 9, 12), date));
  TypeAndEnter(w->txtData(kDateBox), typed);
  EXPECT_EQ(w->txtData(kDateBox)->text(), typed);
  EXPECT_EQ(rt::DateText(Record(2001, record).GameDate), "9/12/2001");
  EXPECT_TRUE(shell.host.messages.empty());
  // A date in the other form is refused naming the form shown; the date box
  // keeps the focus, so no later box repeats the message.
  const std::string stored = Bytes(2001);
  const QString other_form = date == rt::DateForm{} ? "13.09.2001" : "9/13/2001";
  TypeAndEnter(w->txtData(kDateBox), other_form);
  EXPECT_EQ(shell.host.messages,
            std::vector<std::string>{"Date must be in the format " + rt::DateFormName(date)});
  EXPECT_EQ(QApplication::focusWidget(), w->txtData(kDateBox));
  EXPECT_EQ(Bytes(2001), stored);
  TypeAndEnter(w->txtData(kDateBox), typed);
  TypeAndEnter(w->txtData(kTotalBox), testing::UsersDecimal("44.5"));
  EXPECT_EQ(shell.host.messages.size(), 1u);
}

// A date in the locale's form whose day does not exist ("31.02.2002",
// "2/31/2002") is named as such, not as a date in another format; the date
// box keeps its text and the focus, and nothing is written.
TEST_F(EntryLocale, ADayThatDoesNotExistIsNamedInTheLocalesForm) {
  PressToolbarButton("Input Stats");
  auto* w = dynamic_cast<InputStatsWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  const std::string before = Bytes(2001);
  const struct {
    int year, month, day;  // a real day, made the one that does not exist
    const char* from;
    const char* to;
    const char* why;
  } cases[] = {
      {2002, 2, 28, "28", "31", "February 2002 has 28 days"},
      {2001, 11, 30, "30", "31", "November 2001 has 30 days"},
  };
  for (const auto& c : cases) {
    const QString typed =
        QString::fromStdString(rt::DateFormText(rt::DateSerial(c.year, c.month, c.day), date))
            .replace(c.from, c.to);
    SCOPED_TRACE(typed.toStdString());
    shell.host.messages.clear();
    TypeAndEnter(w->txtData(kDateBox), typed);
    EXPECT_EQ(shell.host.messages, std::vector<std::string>{"Date \"" + typed.toStdString() +
                                                            "\" does not exist: " + c.why + "."});
    EXPECT_EQ(w->txtData(kDateBox)->text(), typed);
    EXPECT_EQ(QApplication::focusWidget(), w->txtData(kDateBox));
    EXPECT_EQ(Bytes(2001), before);
  }
}

TEST_F(EntryLocale, EnterLinesShowsAndTakesTheLocalesDecimalSeparator) {
  PressToolbarButton("Lines");
  auto* w = dynamic_cast<EnterLinesWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  Grid& grid = *w->Grid1();
  const int first = w->week().first_record;
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(0, kLineColumn - 1));
  testing::Settle();
  for (QChar key : testing::UsersDecimal("-2.5")) {
    QWidget* target = w->txtEdit()->isVisible() ? static_cast<QWidget*>(w->txtEdit()) : &grid;
    QTest::keyClicks(target, QString(key));
  }
  EXPECT_EQ(w->txtEdit()->text(), testing::UsersDecimal("-2.5"));
  QTest::keyClick(w->txtEdit(), Qt::Key_Return);
  testing::Settle();
  EXPECT_EQ(QString::fromStdString(grid.CellText(1, kLineColumn)), testing::UsersDecimal("-2.5"));
  EXPECT_EQ(Record(2001, first).Spread, -25000);
  const size_t line = SeasonArrays::LineIndex(WeekIndexOf(session().Arrays, 2001, 2), 0);
  EXPECT_EQ(session().Arrays.GameLines[line], -2.5f);
  EXPECT_TRUE(shell.host.messages.empty());

  // The other separator is refused by name: "-7.5" under a decimal comma is
  // neither -75 nor -7, and nothing of the week is written.
  const std::string before = Bytes(2001);
  const QString other = QString("-7") + (decimal == '.' ? ',' : '.') + "5";
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(0, kLineColumn - 1));
  testing::Settle();
  for (QChar key : other) {
    QWidget* target = w->txtEdit()->isVisible() ? static_cast<QWidget*>(w->txtEdit()) : &grid;
    QTest::keyClicks(target, QString(key));
  }
  EXPECT_EQ(w->txtEdit()->text(), other);
  QTest::keyClick(w->txtEdit(), Qt::Key_Return);
  testing::Settle();
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_EQ(shell.host.messages[0],
            "Row 1: Line must be a number from -100 to 100 typed with the decimal separator \"" +
                std::string(1, decimal) + "\", not \"" + other.toStdString() + "\".");
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(QString::fromStdString(grid.CellText(1, kLineColumn)), testing::UsersDecimal("-2.5"));
  EXPECT_EQ(session().Arrays.GameLines[line], -2.5f);
}

}  // namespace
}  // namespace tavex
