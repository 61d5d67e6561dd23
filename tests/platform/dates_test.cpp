/*
 * Pins the date arithmetic that works on day serials: doubles whose whole part counts days and
 * whose fraction is the time of day. DateSerial and DateParts convert between serials and calendar
 * parts, and the parsers and formatters go through those serials to and from text. Reading in a
 * chosen form has two stages, first splitting the text into parts and then judging whether these
 * make a date, so that a bad date can be explained. Most tests are tables in which one reserved
 * value stands for no result.
 */
#include "platform/dates.h"

#include <gtest/gtest.h>

namespace tavex::rt {
namespace {

TEST(Dates, DaySerialsCountFromThe30thOfDecember1899) {
  EXPECT_EQ(DateSerial(1899, 12, 30), 0);
  EXPECT_EQ(DateSerial(1899, 12, 31), 1);
  // The count runs straight through the turn of the year: 31 December 1899 is 1, so 1 January 1900
  // is 2. Days before the start are negative, so a negative serial is a valid date and not an
  // error.
  EXPECT_EQ(DateSerial(1900, 1, 1), 2);
  EXPECT_EQ(DateSerial(2001, 1, 1), 36892);
  EXPECT_EQ(DateSerial(2001, 9, 9), 37143);
  EXPECT_EQ(DateSerial(2002, 2, 3), 37290);
  EXPECT_EQ(DateSerial(1899, 12, 29), -1);
  // Out-of-range months and days carry over.
  EXPECT_EQ(DateSerial(2001, 13, 1), DateSerial(2002, 1, 1));
  // Day 0 is the day before the 1st, so day 0 of March 2001 is 28 February; month 0 is likewise
  // December of the year before.
  EXPECT_EQ(DateSerial(2001, 3, 0), DateSerial(2001, 2, 28));
  EXPECT_EQ(DateSerial(2001, 0, 1), DateSerial(2000, 12, 1));
}

TEST(Dates, PartsRoundTripEveryDayOfTheDataYears) {
  // Stepping a double by one is exact here because whole numbers of this size have no rounding.
  // The assertion inside stops at the first wrong day instead of reporting thousands.
  for (double d = DateSerial(1983, 1, 1); d <= DateSerial(2003, 12, 31); ++d) {
    const CivilDate c = DateParts(d);
    ASSERT_EQ(DateSerial(c.year, c.month, c.day), d);
  }
  // The .75 is 18:00 on that day; the parts drop it and do not round up to the 10th.
  EXPECT_EQ(DateParts(37143.75), (CivilDate{2001, 9, 9}));
}

TEST(Dates, ParseDateTexts) {
  const struct {
    const char* text;
    // Zero is free to mean this because no row expects 30 December 1899, whose serial is 0.
    double serial;  // 0 = not a date
  } cases[] = {{"09/09/2001", 37143},
               {"9/9/2001", 37143},
               {"\"09/09/2001\"", 37143},
               {"09-09-2001", 37143},
               {"2001-09-09", 37143},
               {" 9/9/01 ", 37143},
               {"02/29/2000", 36585},
               {"02/29/2001", 0},
               {"13/01/2001", 0},
               {"00/10/2001", 0},
               {"09/31/2001", 0},
               {"abc", 0},
               {"", 0},
               {"09/09", 0},
               {"9/9/2001x", 0}};
  for (const auto& c : cases) {
    // An empty result becomes -1 in the comparison below, which matches no expected serial, so a
    // text wrongly refused fails the row without reading an empty optional.
    const auto parsed = ParseDate(c.text);
    if (c.serial == 0)
      EXPECT_FALSE(parsed.has_value()) << c.text;
    else
      EXPECT_EQ(parsed.value_or(-1), c.serial) << c.text;
  }
}

TEST(Dates, FormatDatePatterns) {
  EXPECT_EQ(FormatDate(37143, "mm-dd-yyyy"), "09-09-2001");
  // Pattern letters set the width: a single m or d drops the leading zero and yy keeps the last
  // two digits of the year, where mm and dd pad to two.
  EXPECT_EQ(FormatDate(37143, "m/d/yy"), "9/9/01");
  EXPECT_EQ(DateText(DateSerial(2002, 2, 3)), "2/3/2002");
  EXPECT_EQ(FormatDate(DateSerial(2001, 12, 25), "mm-dd-yyyy"), "12-25-2001");
}

TEST(Dates, ADateFormShowsReadsAndNamesOneForm) {
  // The default form is month, day, year with a slash, as its name MM/DD/YYYY in the table below
  // confirms.
  const DateForm us{};
  const DateForm german{DateOrder::DayMonthYear, '.'};
  const DateForm iso{DateOrder::YearMonthDay, '-'};
  const double feb3 = DateSerial(2002, 2, 3);
  const struct {
    DateForm form;
    const char* shown;
    // Differs from the shown text just in the month-first rows: the German and ISO forms pad to
    // two digits even when padding is not asked for.
    const char* padded;
    const char* name;
  } forms[] = {{us, "2/3/2002", "02/03/2002", "MM/DD/YYYY"},
               {german, "03.02.2002", "03.02.2002", "DD.MM.YYYY"},
               {iso, "2002-02-03", "2002-02-03", "YYYY-MM-DD"},
               {{DateOrder::MonthDayYear, '.'}, "2.3.2002", "02.03.2002", "MM.DD.YYYY"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(DateFormText(feb3, f.form), f.shown);
    EXPECT_EQ(DateFormText(feb3, f.form, true), f.padded);
    EXPECT_EQ(DateFormName(f.form), f.name);
    // What a box shows reads back as the same day.
    EXPECT_EQ(ParseDateIn(f.shown, f.form), feb3);
    // Reading must accept both widths, since either text may be what the user sees and edits.
    EXPECT_EQ(ParseDateIn(f.padded, f.form), feb3);
  }
  const struct {
    const char* text;
    DateForm form;
    double serial;  // 0 = not a date in that form
  } cases[] = {
      // Day first under the German form: the 3rd of February, not the 2nd of March.
      {"3.2.2002", german, feb3},
      {" 03.02.02 ", german, feb3},
      {"31.12.2001", german, DateSerial(2001, 12, 31)},
      {"12.31.2001", german, 0},  // no month 31
      {"31.02.2002", german, 0},
      {"3/2/2002", german, 0},  // another separator
      {"3.2", german, 0},
      {"3.2.2002.1", german, 0},
      {"003.2.2002", german, 0},
      {"3.2.20021", german, 0},
      {"", german, 0},
      // The US form reads as ParseDate does.
      {"2/3/2002", us, feb3},
      {"2-3-2002", us, feb3},
      {"3.2.2002", us, 0},
      {"2002-02-03", iso, feb3},
      {"02-03-2002", iso, 0},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseDateIn(c.text, c.form);
    if (c.serial == 0)
      EXPECT_FALSE(parsed.has_value()) << c.text << " in " << DateFormName(c.form);
    else
      EXPECT_EQ(parsed.value_or(-1), c.serial) << c.text << " in " << DateFormName(c.form);
  }
}

// A text in a form gives its parts whether or not they make a date, and
// the reason they make none names the part at fault.
TEST(Dates, ATextInTheFormThatIsNoDateSaysWhy) {
  const DateForm us{};
  const DateForm german{DateOrder::DayMonthYear, '.'};
  const struct {
    const char* text;
    DateForm form;
    // Year 0 can serve as the mark because no row that is in its form has that year: a two-digit
    // 02 is read as 2002, while the four digits 0050 stay the year 50 and are refused later by the
    // calendar's range.
    CivilDate parts;  // year 0: not in the form
    const char* why;
  } cases[] = {
      {"31.02.2002", german, {2002, 2, 31}, "February 2002 has 28 days"},
      {"30.2.2000", german, {2000, 2, 30}, "February 2000 has 29 days"},
      {"29.02.1900", german, {1900, 2, 29}, "February 1900 has 28 days"},
      {"31.4.02", german, {2002, 4, 31}, "April 2002 has 30 days"},
      {"12.31.2001", german, {2001, 31, 12}, "there is no month 31"},
      {"0.5.2002", german, {2002, 5, 0}, "there is no day 0"},
      {"1.1.0050", german, {50, 1, 1}, "the calendar runs from the year 100 to 9999"},
      {"29.02.2004", german, {2004, 2, 29}, ""},
      {"2/30/2002", us, {2002, 2, 30}, "February 2002 has 28 days"},
      {"2002-11-31", us, {2002, 11, 31}, "November 2002 has 30 days"},
      {"13/1/2002", us, {2002, 13, 1}, "there is no month 13"},
      // Not in the form: no parts at all.
      {"31/02/2002", german, {0, 0, 0}, ""},
      {"31.02", german, {0, 0, 0}, ""},
      {"2.30.2002x", us, {0, 0, 0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Splitting checks just the shape of the text, so 12.31.2001 in the German form yields day 12
    // and month 31; refusing that month is left to WhyNoDate.
    const std::optional<CivilDate> parts = DatePartsIn(c.text, c.form);
    if (c.parts.year == 0) {
      EXPECT_FALSE(parts.has_value());
      // Without parts there is nothing to ask a reason for, and the dereference below would be
      // undefined.
      continue;
    }
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(*parts, c.parts);
    EXPECT_EQ(WhyNoDate(*parts), c.why);
    // Keeps the two paths in agreement: ParseDateIn gives a date exactly when WhyNoDate has no
    // complaint. If one of them changed alone, a box could refuse a text without a reason or give
    // a reason for a valid date.
    EXPECT_EQ(ParseDateIn(c.text, c.form).has_value(), std::string(c.why).empty());
  }
}

TEST(Dates, DateAddKeepsTheDayWhereTheMonthHasIt) {
  const struct {
    const char* interval;
    int count;
    double from;
    double to;  // 0: no date
  } cases[] = {
      {"m", 1, DateSerial(2001, 1, 31), DateSerial(2001, 2, 28)},
      {"m", 1, DateSerial(2000, 1, 31), DateSerial(2000, 2, 29)},
      {"m", -1, DateSerial(2001, 3, 31), DateSerial(2001, 2, 28)},
      {"m", 13, DateSerial(2001, 1, 15), DateSerial(2002, 2, 15)},
      {"q", 1, DateSerial(2001, 11, 30), DateSerial(2002, 2, 28)},
      {"yyyy", 1, DateSerial(2000, 2, 29), DateSerial(2001, 2, 28)},
      {"yyyy", 4, DateSerial(2000, 2, 29), DateSerial(2004, 2, 29)},
      {"ww", 2, DateSerial(2001, 12, 25), DateSerial(2002, 1, 8)},
      {"d", -1, DateSerial(2001, 1, 1), DateSerial(2000, 12, 31)},
      {"yyyy", 1, DateSerial(9999, 6, 1), 0},
      {"d", 1, DateSerial(9999, 12, 31), 0},
      {"h", 1, DateSerial(2001, 1, 1), 0},
      {"", 1, DateSerial(2001, 1, 1), 0},
  };
  for (const auto& c : cases) {
    // Month, quarter and year steps clamp to the last day of the target month, unlike DateSerial,
    // which carries over. 30 November 2001 plus one quarter lands in February 2002 and becomes the
    // 28th; carrying would have given 2 March.
    const auto result = DateAdd(c.interval, c.count, c.from);
    if (c.to == 0) {
      // No date comes back for a result past the year 9999, for the interval h, or for an empty
      // interval.
      EXPECT_FALSE(result.has_value()) << c.interval << " " << c.count;
    } else {
      // An empty optional compares unequal to a number, so a missing result fails here too.
      EXPECT_EQ(result, c.to) << c.interval << " " << c.count << " from " << DateText(c.from);
    }
  }
  // The time of day is kept.
  EXPECT_EQ(DateAdd("d", 1, DateSerial(2001, 1, 1) + 0.5), DateSerial(2001, 1, 2) + 0.5);
}

}  // namespace
}  // namespace tavex::rt
