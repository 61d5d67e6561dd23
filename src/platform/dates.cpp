/*
 * Converts between calendar dates, their texts and day numbers, where day 0 is 1899-12-30 and a
 * fraction is the time of day. Texts are first cut into year, month and day, then checked against
 * the calendar, and only then turned into a number. In the other direction a day number is split
 * into its parts and written through a pattern. Both directions rest on one pair of functions that
 * count days from 1970-01-01, shifted by the same epoch constant.
 */
#include "platform/dates.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace tavex::rt {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the end of the year before, so a leap day is the last day of its
  // year and shifts no later month.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are moved down first; the year within the
  // 400-year era then stays in 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March gives 0 and 1 February gives 337.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, using the same eras and the same years that start in March.
CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Taking out the leap days passed so far leaves 365 days to each year, so the division cannot
  // slip at a year's end.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// This is -25569, so 1970-01-01 has the day number 25569.
const int64_t kEpoch = DaysFromCivil(1899, 12, 30);

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The text without the characters of `around` at its ends, cut at each
// character of `separators`.
std::vector<std::string_view> DateGroups(std::string_view text, std::string_view around,
                                         std::string_view separators) {
  const size_t first = text.find_first_not_of(around);
  // One empty group, which callers wanting three groups of digits refuse.
  if (first == std::string_view::npos) return {""};
  text = text.substr(first, text.find_last_not_of(around) - first + 1);
  std::vector<std::string_view> groups;
  size_t start = 0;
  // The loop goes one past the end so that the last group is stored too. Neighbouring separators
  // give an empty group, which AllDigits refuses.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
      groups.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return groups;
}

}  // namespace

// Months and days outside their range carry over: month 14 of 2001 is February 2002, month 0 is
// December of the year before, and day 0 is the last day of the previous month.
double DateSerial(int year, int month, int day) {
  int64_t y = year;
  int64_t m = month - 1;
  y += m >= 0 ? m / 12 : (m - 11) / 12;
  m = ((m % 12) + 12) % 12;
  return static_cast<double>(DaysFromCivil(y, m + 1, 1) - kEpoch + (day - 1));
}

CivilDate DateParts(double date) {
  // Rounds down, also below zero: -0.25 belongs to day -1, 1899-12-29.
  return CivilFromDays(static_cast<int64_t>(std::floor(date)) + kEpoch);
}

bool IsValidDate(int year, int month, int day) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = kDays[month - 1] + (month == 2 && leap);
  return day <= last;
}

std::optional<double> ParseDate(std::string_view text) {
  const std::optional<CivilDate> parts = DatePartsIn(text, DateForm{});
  if (!parts || !IsValidDate(parts->year, parts->month, parts->day)) return std::nullopt;
  return DateSerial(parts->year, parts->month, parts->day);
}

std::string FormatDate(double date, std::string_view pattern) {
  const CivilDate c = DateParts(date);
  std::string out;
  auto two = [](int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  for (size_t i = 0; i < pattern.size();) {
    const std::string_view rest = pattern.substr(i);
    // Longer codes are tried before their shorter beginnings, or "mm" would be written as two
    // single months.
    if (rest.starts_with("yyyy")) {
      out += std::to_string(c.year);
      i += 4;
    } else if (rest.starts_with("yy")) {
      out += two(c.year % 100);
      i += 2;
    } else if (rest.starts_with("mm")) {
      out += two(c.month);
      i += 2;
    } else if (rest.starts_with("m")) {
      out += std::to_string(c.month);
      i += 1;
    } else if (rest.starts_with("dd")) {
      out += two(c.day);
      i += 2;
    } else if (rest.starts_with("d")) {
      out += std::to_string(c.day);
      i += 1;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::optional<double> DateAdd(std::string_view interval, int count, double date) {
  const double whole = std::floor(date);
  const double time = date - whole;
  double result;
  if (interval == "d" || interval == "ww") {
    // Multiplied as a double, so a large count cannot overflow an int before the range check
    // below.
    result = whole + static_cast<double>(count) * (interval == "d" ? 1 : 7);
  } else {
    const int months = interval == "yyyy" ? 12 : interval == "q" ? 3 : interval == "m" ? 1 : 0;
    if (months == 0) return std::nullopt;
    const CivilDate c = DateParts(whole);
    // Months counted from year 0: January 2001 plus one month is 24013, which divides back into
    // year 2001, month 2.
    const int64_t index = int64_t{c.year} * 12 + (c.month - 1) + int64_t{count} * months;
    // Keeps the year within what IsValidDate accepts; otherwise the loop below would find no valid
    // day and not end.
    if (index < 100 * 12 || index > 9999 * 12 + 11) return std::nullopt;
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    int day = c.day;
    // A day the target month lacks falls back to its last one: 31 January 2001 plus a month is 28
    // February.
    while (!IsValidDate(year, month, day))
      --day;
    result = DateSerial(year, month, day);
  }
  // Needed for days and weeks, which have had no range check yet. The time is added afterwards, so
  // any hour of the last day passes.
  if (result < DateSerial(100, 1, 1) || result > DateSerial(9999, 12, 31)) return std::nullopt;
  return result + time;
}

std::string DateText(double date) {
  return FormatDate(date, "m/d/yyyy");
}

namespace {

// The FormatDate pattern of a form, or its name: the three parts in order.
std::string FormPattern(const DateForm& form, const char* month, const char* day,
                        const char* year) {
  const char* parts[3] = {month, day, year};
  if (form.order == DateOrder::DayMonthYear) parts[0] = day, parts[1] = month;
  if (form.order == DateOrder::YearMonthDay) parts[0] = year, parts[1] = month, parts[2] = day;
  return std::string(parts[0]) + form.separator + parts[1] + form.separator + parts[2];
}

}  // namespace

std::string DateFormText(double date, const DateForm& form, bool padded) {
  // Only month/day/year can appear without leading zeros; the other orders are padded whatever the
  // caller asks.
  const bool two_digits = padded || form.order != DateOrder::MonthDayYear;
  return FormatDate(date,
                    FormPattern(form, two_digits ? "mm" : "m", two_digits ? "dd" : "d", "yyyy"));
}

std::string DateFormName(const DateForm& form) {
  return FormPattern(form, "MM", "DD", "YYYY");
}

namespace {

// The parts of a text as the US locale reads it: month/day/year with "/" or
// "-", or yyyy-mm-dd.
std::optional<CivilDate> UsDateParts(std::string_view text) {
  const std::vector<std::string_view> parts = DateGroups(text, " \"", "/-");
  if (parts.size() != 3) return std::nullopt;
  for (auto p : parts)
    if (!AllDigits(p) || p.size() > 4) return std::nullopt;
  CivilDate date;
  // Four digits in front mean the year comes first, with either separator.
  if (parts[0].size() == 4) {  // yyyy-mm-dd
    date.year = std::stoi(std::string(parts[0]));
    date.month = std::stoi(std::string(parts[1]));
    date.day = std::stoi(std::string(parts[2]));
  } else {
    date.month = std::stoi(std::string(parts[0]));
    date.day = std::stoi(std::string(parts[1]));
    date.year = std::stoi(std::string(parts[2]));
    // One or two digits get a century: 29 becomes 2029 and 30 becomes 1930. Longer years stay as
    // typed.
    if (parts[2].size() <= 2) date.year += date.year < 30 ? 2000 : 1900;
  }
  return date;
}

}  // namespace

// Checks only the shape of the text. Parts such as month 13 are returned, so callers must use
// IsValidDate before making a day number; WhyNoDate can word the reason.
std::optional<CivilDate> DatePartsIn(std::string_view text, const DateForm& form) {
  if (form == DateForm{}) return UsDateParts(text);
  // Three groups of digits: the year of up to four, the others of up to two.
  const std::vector<std::string_view> parts =
      DateGroups(text, " \t", std::string_view(&form.separator, 1));
  if (parts.size() != 3) return std::nullopt;
  const size_t year_part = form.order == DateOrder::YearMonthDay ? 0 : 2;
  const size_t month_part = form.order == DateOrder::MonthDayYear ? 0 : 1;
  // The three positions 0, 1 and 2 add up to 3, so the day takes the one left over: for
  // day/month/year, 3 - 2 - 1 = 0.
  const size_t day_part = 3 - year_part - month_part;
  for (size_t p = 0; p < 3; ++p)
    if (!AllDigits(parts[p]) || parts[p].size() > (p == year_part ? 4u : 2u)) return std::nullopt;
  CivilDate date;
  date.month = std::stoi(std::string(parts[month_part]));
  date.day = std::stoi(std::string(parts[day_part]));
  date.year = std::stoi(std::string(parts[year_part]));
  if (parts[year_part].size() <= 2) date.year += date.year < 30 ? 2000 : 1900;
  return date;
}

std::optional<double> ParseDateIn(std::string_view text, const DateForm& form) {
  const std::optional<CivilDate> parts = DatePartsIn(text, form);
  if (!parts || !IsValidDate(parts->year, parts->month, parts->day)) return std::nullopt;
  return DateSerial(parts->year, parts->month, parts->day);
}

std::string WhyNoDate(const CivilDate& parts) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  // The month must be checked before it is used as an index into the names below.
  if (parts.year < 100 || parts.year > 9999) return "the calendar runs from the year 100 to 9999";
  if (parts.month < 1 || parts.month > 12)
    return "there is no month " + std::to_string(parts.month);
  if (parts.day < 1) return "there is no day " + std::to_string(parts.day);
  if (IsValidDate(parts.year, parts.month, parts.day)) return "";
  // Every month has 28 days, so the count starts there and stops at the last valid one.
  int last = 28;
  while (IsValidDate(parts.year, parts.month, last + 1))
    ++last;
  return std::string(kMonths[parts.month - 1]) + " " + std::to_string(parts.year) + " has " +
         std::to_string(last) + " days";
}

}  // namespace tavex::rt
