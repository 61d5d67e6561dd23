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

}  // namespace tavex::rt
