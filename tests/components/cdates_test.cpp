/*
 * Checks date comparison, anniversary counts, date parts and repeating schedules against tables of
 * expected results. Arguments go in as tagged values, so one day can be handed over as a date, as
 * text or as a plain number, and its kind decides whether it is accepted. Schedules are checked
 * through a container set beforehand, which receives the dates as text. A schedule object carries
 * its step from one call to the next, so the table cases each use a new one.
 */
#include "components/cdates.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dates.h"
#include "platform/run_time_error.h"

namespace tavex {
namespace {

using rt::DateSerial;

// Keeps the texts in the order they arrive, repeats included. Nothing here empties it, so two
// schedules sent to one container show up one after the other.
class RecordingContainer : public DatesContainer {
 public:
  void AddItem(const std::string& text) override { items.push_back(text); }
  std::vector<std::string> items;
};

// Tags the serial as a date. The same serial inside DateArg::Number is a different argument, which
// comparisons and schedule starts refuse.
DateArg D(int y, int m, int d) {
  return DateArg::Date(DateSerial(y, m, d));
}

TEST(CDates, Compare) {
  CDates dates;
  const DateArg early = D(2001, 9, 9);
  const DateArg late = DateArg::Text("9/16/2001");
  const struct {
    const char* op;
    bool early_late;
    bool late_early;
    bool same;
  } cases[] = {
      {"<", true, false, false},   {"LT", true, false, false},  {"<=", true, false, true},
      {"LE", true, false, true},   {"=", false, false, true},   {"EQ", false, false, true},
      {"<>", true, true, false},   {"NE", true, true, false},   {">", false, true, false},
      {"GT", false, true, false},  {">=", false, true, true},   {"GE", false, true, true},
      {"lt", false, false, false}, {"==", false, false, false},
  };
  // Running both orders and the equal pair catches an operator with its sides swapped: "<=" must
  // give true, false, true. The last two rows give false all three times, because operators are
  // matched exactly, letter case included.
  for (const auto& c : cases) {
    EXPECT_EQ(dates.Compare(early, late, c.op), c.early_late) << c.op;
    EXPECT_EQ(dates.Compare(late, early, c.op), c.late_early) << c.op;
    EXPECT_EQ(dates.Compare(early, early, c.op), c.same) << c.op;
  }
  // Anything that is not a date compares False.
  EXPECT_FALSE(dates.Compare(early, DateArg::Number(37150), "<"));
  // Unlike values would normally make "<>" true, so false here shows that the unreadable date
  // decided the answer. The 37150 above is the serial of 9/16/2001, which is later than `early`,
  // so it too fails by its kind and not by its value.
  EXPECT_FALSE(dates.Compare(DateArg::Text("soon"), early, "<>"));
  EXPECT_FALSE(dates.Compare(DateArg(), early, "<>"));
}

TEST(CDates, AnniversariesAndParts) {
  CDates dates;
  const double anniv = DateSerial(2000, 3, 1);
  // The results fit the difference in years, plus one once the day number is past the
  // anniversary's. 1 June 2001 is day 152, past 61, so 1 + 1 = 2; 1 June 1999 gives -1 + 1 = 0.
  EXPECT_EQ(dates.AnnivYears(anniv, DateSerial(2001, 6, 1)), 2);
  EXPECT_EQ(dates.AnnivYears(anniv, DateSerial(2001, 2, 1)), 1);
  EXPECT_EQ(dates.AnnivYears(anniv, anniv), 0);
  EXPECT_EQ(dates.AnnivYears(anniv, DateSerial(1999, 6, 1)), 0);
  // Days of the year are compared as numbers: 1 March is day 61 in 2000, 60 in 2001.
  EXPECT_EQ(dates.AnnivYears(anniv, DateSerial(2001, 3, 1)), 1);
  // 2 March 2001 is day 61, equal to the anniversary's number but not past it, so the count stays
  // 1. Day 62 brings it to 2.
  EXPECT_EQ(dates.AnnivYears(anniv, DateSerial(2001, 3, 2)), 1);
  EXPECT_EQ(dates.AnnivYears(anniv, DateSerial(2001, 3, 3)), 2);

  // 30 December 1899 is serial 0 and the 1800 date lies below it, so the weekday has to hold for
  // negative serials as well.
  const struct {
    double date;
    const char* weekday;
    int day_of_year;
  } days[] = {
      {DateSerial(1899, 12, 30), "Saturday", 364}, {DateSerial(2001, 9, 9), "Sunday", 252},
      {DateSerial(2001, 9, 10), "Monday", 253},    {DateSerial(2000, 12, 31), "Sunday", 366},
      {DateSerial(2002, 2, 1), "Friday", 32},      {DateSerial(1800, 1, 1), "Wednesday", 1},
  };
  for (const auto& d : days) {
    EXPECT_EQ(dates.DayOfWeek(d.date), d.weekday) << rt::DateText(d.date);
    EXPECT_EQ(dates.DayofYear(d.date), d.day_of_year) << rt::DateText(d.date);
  }
  // Three quarters of a day is 18:00. The parts must drop the time: rounding the serial would give
  // the 10th.
  const double date = DateSerial(2001, 9, 9) + 0.75;
  EXPECT_EQ(dates.Year(date), 2001);
  EXPECT_EQ(dates.Month(date), 9);
  EXPECT_EQ(dates.Day(date), 9);
}

TEST(CDates, SchedulesFromTheStartDate) {
  const struct {
    int frequency;
    DateArg start;
    DateArg end;
    DateArg count;
    std::vector<std::string> items;
  } cases[] = {
      // Month steps from the 31st come back to the 31st where the month has it.
      {5, D(2001, 1, 31), D(2001, 4, 30), {}, {"1/31/2001", "2/28/2001", "3/31/2001", "4/30/2001"}},
      {5, D(2001, 1, 31), {}, DateArg::Number(3), {"1/31/2001", "2/28/2001", "3/31/2001"}},
      {0, D(2000, 2, 29), {}, DateArg::Text("3"), {"2/29/2000", "2/28/2002", "2/29/2004"}},
      {1, D(2001, 1, 1), {}, DateArg::Number(2), {"1/1/2001", "1/1/2002"}},
      {2, D(2001, 8, 31), {}, DateArg::Number(3), {"8/31/2001", "2/28/2002", "8/31/2002"}},
      {3, D(2001, 11, 30), D(2002, 6, 1), {}, {"11/30/2001", "2/28/2002", "5/30/2002"}},
      {4, D(2001, 12, 31), {}, DateArg::Number(2), {"12/31/2001", "2/28/2002"}},
      {6, D(2001, 9, 9), D(2001, 10, 7), {}, {"9/9/2001", "9/23/2001", "10/7/2001"}},
      {7, DateArg::Text("9/9/2001"), {}, DateArg::Number(2), {"9/9/2001", "9/16/2001"}},
      {8, D(2001, 12, 30), D(2002, 1, 2), {}, {"12/30/2001", "12/31/2001", "1/1/2002", "1/2/2002"}},
      // An end date before the start gives nothing.
      {8, D(2001, 12, 30), D(2001, 12, 1), {}, {}},
      // Both or neither of end date and count, a bad date or count: nothing.
      {8, D(2001, 1, 1), D(2001, 1, 3), DateArg::Number(2), {}},
      {8, D(2001, 1, 1), {}, {}, {}},
      {8, DateArg::Text("someday"), {}, DateArg::Number(2), {}},
      {8, DateArg::Number(37000), {}, DateArg::Number(2), {}},
      {8, D(2001, 1, 1), DateArg::Text("later"), {}, {}},
      {8, D(2001, 1, 1), {}, DateArg::Number(0), {}},
      {8, D(2001, 1, 1), {}, DateArg::Text("two"), {}},
      {-1, D(2001, 1, 1), {}, DateArg::Number(2), {}},
      // The filling stops at the last date there is.
      {1, D(9998, 6, 1), {}, DateArg::Number(5), {"6/1/9998", "6/1/9999"}},
  };
  for (const auto& c : cases) {
    // A new object per case keeps a step set by an earlier row out of the next one. Frequency -1
    // must give no dates at all, unlike the too-large code on a fresh object in the next test,
    // which still gives the start date.
    CDates dates;
    auto box = std::make_shared<RecordingContainer>();
    dates.SetContainer(box);
    dates.ComputeSchedule(c.start, c.frequency, c.end, c.count);
    EXPECT_EQ(box->items, c.items)
        << "frequency " << c.frequency << ", first " << (c.items.empty() ? "" : c.items.front());
  }
}

TEST(CDates, UnknownFrequencyKeepsTheLastStepAndBoxesAreAppended) {
  CDates dates;
  auto box = std::make_shared<RecordingContainer>();
  dates.SetContainer(box);
  dates.ComputeSchedule(D(2001, 1, 1), 7, {}, DateArg::Number(2));
  dates.ComputeSchedule(D(2001, 3, 1), 9, {}, DateArg::Number(2));
  // Code 9 leaves the weekly step of code 7 in place, so the second call goes from 3/1 to 3/8.
  EXPECT_EQ(box->items, (std::vector<std::string>{"1/1/2001", "1/8/2001", "3/1/2001", "3/8/2001"}));

  CDates unset;
  // Without a container there is nowhere to put the dates, and the call raises an error instead of
  // dropping them.
  EXPECT_THROW(unset.ComputeSchedule(D(2001, 1, 1), 8, {}, DateArg::Number(1)), RunTimeError);
  // A code never set gives the start date alone.
  auto single = std::make_shared<RecordingContainer>();
  CDates fresh;
  fresh.SetContainer(single);
  fresh.ComputeSchedule(D(2001, 1, 1), 12, {}, DateArg::Number(3));
  EXPECT_EQ(single->items, (std::vector<std::string>{"1/1/2001"}));
}

}  // namespace
}  // namespace tavex
