#include "statistics/time_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavex {
namespace {

TEST(TimeTextTest, RoundsToWholeSecondsBeforeSplittingMinutes) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {1845.2, " 30:45"},
      {0, " 0:00"},
      {1805.4, " 30:05"},
      {1880, " 31:20"},
      // Seconds that round up to the next minute carry into the minutes.
      {1859.7, " 31:00"},
      {1860, " 31:00"},
      {1799.4, " 29:59"},
      {1799.5, " 30:00"},
      {1865, " 31:05"},
      {1920, " 32:00"},
      // Halves go to the even second.
      {1800.5, " 30:00"},
      {1801.5, " 30:02"},
      {59.6, " 1:00"},
      {3605, " 60:05"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeText(c.seconds), c.text) << c.seconds;
}

TEST(TimeTextTest, NoNumberGivesNoText) {
  EXPECT_EQ(TimeText(std::nan("")), "");
  EXPECT_EQ(TimeText(INFINITY), "");
}

}  // namespace
}  // namespace tavex
