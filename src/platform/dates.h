#pragma once

#include <optional>
#include <string>
#include <string_view>

// Dates as the run time keeps them: a Double counting days since 30 December 1899.
namespace tavex::rt {

struct CivilDate {
  int year = 1899;
  int month = 12;
  int day = 30;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Day number of a calendar date (1 January 1900 is 2). Months and days out of
// range carry over as DateSerial does (month 13 is January of the next year).
double DateSerial(int year, int month, int day);

// Calendar date of a day number; the fraction (time of day) is ignored.
CivilDate DateParts(double date);

// Whether a year/month/day is a real calendar date.
bool IsValidDate(int year, int month, int day);

// Converts a date text as the US locale does: month, day and year separated by
// "/" or "-" (two-digit years 00-29 are 2000s, 30-99 1900s), or an ISO
// "yyyy-mm-dd". Surrounding blanks and quotes are ignored. Returns no value
// for a text that is not a date.
std::optional<double> ParseDate(std::string_view text);

// Formats a date with the tokens "yyyy", "yy", "mm", "m", "dd", "d"; every
// other character is copied ("mm-dd-yyyy" gives "09-09-2001").
std::string FormatDate(double date, std::string_view pattern);

// DateAdd: a date plus `count` intervals of "yyyy" (years), "q" (quarters),
// "m" (months), "ww" (weeks) or "d" (days). Year, quarter and month steps keep
// the day of the month where the target month has it, else give its last
// day (31 January plus one month is 28 or 29 February). No value for another
// interval or a result outside the years 100 to 9999.
std::optional<double> DateAdd(std::string_view interval, int count, double date);

// The default short date text of the US locale: "9/9/2001".
std::string DateText(double date);

// The form in which the user types and reads dates: the order of the parts
// and the separator between them, as the user's locale writes short dates.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
struct DateForm {
  DateOrder order = DateOrder::MonthDayYear;
  char separator = '/';
  friend bool operator==(const DateForm&, const DateForm&) = default;
};

// A date in `form`, as a box shows it: month, day, year as DateText
// ("9/12/2001", "9.12.2001"); the other orders with two-digit days and months
// ("12.09.2001", "2001-09-12"). With `padded` every order has them
// ("09/12/2001").
std::string DateFormText(double date, const DateForm& form, bool padded = false);

// The form as a message names it: "MM/DD/YYYY", "DD.MM.YYYY", "YYYY-MM-DD".
std::string DateFormName(const DateForm& form);

// A date typed in `form`: three groups of digits in the form's order joined
// by its separator, blanks around them allowed, two-digit years as ParseDate
// takes them. The month/day/year form with "/" reads as ParseDate does. No
// value for another text: another separator or order ("9/12/2001" in the
// form "DD.MM.YYYY"), or a day that is no date ("31.02.2002").
std::optional<double> ParseDateIn(std::string_view text, const DateForm& form);

// The year, month and day a text gives in `form`, read as ParseDateIn reads
// it (two-digit years completed), whether or not they make a date
// ("31.02.2002" gives the 31st of February). No value for a text that is
// not in the form.
std::optional<CivilDate> DatePartsIn(std::string_view text, const DateForm& form);

// Why a year, month and day make no date: "there is no month 13", "there is
// no day 0", "February 2002 has 28 days", "the calendar runs from the year
// 100 to 9999". Empty when they make one.
std::string WhyNoDate(const CivilDate& parts);

}  // namespace tavex::rt
