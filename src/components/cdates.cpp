/*
 * Answers questions about dates held as serial day numbers and fills a list with a schedule of
 * dates. ComputeSchedule checks its arguments in order, stores the accepted ones in fields, then
 * calls FillToEndDate or FillCount, which get each later date from Step. The fields outlast the
 * call, so an early return keeps what was stored before it.
 */
#include "components/cdates.h"

#include <cmath>

#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace tavex {

std::optional<double> DateArg::AsDate() const {
  if (kind_ == Kind::Date) return value_;
  // Only a text can pass both as a date and as a number: a Number is refused here and a Date in
  // AsNumber.
  if (kind_ == Kind::Text) return rt::ParseDate(text_);
  return std::nullopt;
}

std::optional<double> DateArg::AsNumber() const {
  if (kind_ == Kind::Number) return value_;
  if (kind_ == Kind::Text && rt::IsNumeric(text_)) return rt::Val(text_);
  return std::nullopt;
}

bool CDates::Compare(const DateArg& Date1, const DateArg& Date2,
                     std::string_view CompareOperation) const {
  const auto a = Date1.AsDate();
  const auto b = Date2.AsDate();
  if (!a || !b) return false;
  const std::string_view op = CompareOperation;
  if (op == "<" || op == "LT") return *a < *b;
  if (op == "<=" || op == "LE") return *a <= *b;
  // Whole serials are compared, so two values on the same day with different times are not equal.
  if (op == "=" || op == "EQ") return *a == *b;
  if (op == "<>" || op == "NE") return *a != *b;
  if (op == ">" || op == "GT") return *a > *b;
  if (op == ">=" || op == "GE") return *a >= *b;
  return false;
}

int16_t CDates::AnnivYears(double AnnivDate, double CompareDate) const {
  if (!(CompareDate > AnnivDate)) return 0;
  const int years = Year(CompareDate) - Year(AnnivDate);
  // From 10 March 2000 (day 70) to 5 June 2001 (day 156) gives 1 + 1 = 2; to 5 January 2001 (day
  // 5) it gives 1.
  return static_cast<int16_t>(years + (DayofYear(AnnivDate) < DayofYear(CompareDate) ? 1 : 0));
}

std::string CDates::DayOfWeek(double AnyDate) const {
  static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
  // Day 0, 30 December 1899, was a Saturday.
  const auto day = static_cast<long long>(std::floor(AnyDate));
  // Day 0 gives index 6, Saturday. The first + 7 keeps the index from going negative for earlier
  // days: day -1 gives (-1 + 7 + 6) % 7 = 5, Friday.
  return kNames[((day % 7) + 7 + 6) % 7];
}

int16_t CDates::DayofYear(double AnyDate) const {
  const rt::CivilDate c = rt::DateParts(AnyDate);
  return static_cast<int16_t>(std::floor(AnyDate) - rt::DateSerial(c.year, 1, 1) + 1);
}

int16_t CDates::Month(double AnyDate) const {
  return static_cast<int16_t>(rt::DateParts(AnyDate).month);
}

int16_t CDates::Day(double AnyDate) const {
  return static_cast<int16_t>(rt::DateParts(AnyDate).day);
}

int16_t CDates::Year(double AnyDate) const {
  return static_cast<int16_t>(rt::DateParts(AnyDate).year);
}

void CDates::ComputeSchedule(const DateArg& StartDate, int32_t Frequency, const DateArg& EndDate,
                             const DateArg& NbrOfDates) {
  // 1. The start date.
  const auto start = StartDate.AsDate();
  if (!start) return;
  start_date_ = *start;
  // 2. The frequency and its interval.
  if (Frequency < 0) return;
  frequency_ = rt::CInt(Frequency);
  SetInterval();
  // 3. Exactly one of the end date and the count.
  if (EndDate.Missing() == NbrOfDates.Missing()) return;
  // 4. Up to the end date, or 5. so many dates.
  if (!EndDate.Missing()) {
    const auto end = EndDate.AsDate();
    if (!end) return;
    end_date_ = *end;
    number_of_dates_ = 1;
    FillToEndDate();
    return;
  }
  const auto count = NbrOfDates.AsNumber();
  if (!count || !(*count > 0)) return;
  number_of_dates_ = rt::CInt(*count);
  FillCount();
}

void CDates::SetInterval() {
  static const struct {
    const char* interval;
    int16_t step;
  } kFrequencies[] = {{"yyyy", 2}, {"yyyy", 1}, {"q", 2},  {"q", 1}, {"m", 2},
                      {"m", 1},    {"ww", 2},   {"ww", 1}, {"d", 1}};
  // Guards the table index. interval_ and step_ stay as they were, which in a new object means a
  // step of 0.
  if (frequency_ < 0 || frequency_ > 8) return;
  interval_ = kFrequencies[frequency_].interval;
  step_ = kFrequencies[frequency_].step;
}

std::optional<double> CDates::Step(int n) const {
  // With no step set yet there is no next date, so a schedule holds at most its start date.
  if (step_ <= 0) return std::nullopt;
  // Counting from the start date keeps month ends: monthly from 31 January, n = 1 gives the end of
  // February and n = 2 gives 31 March. Stepping from the previous date would stay on the shorter
  // day.
  return rt::DateAdd(interval_, step_ * n, start_date_);
}

DatesContainer& CDates::Box() const {
  if (!container_)
    throw RunTimeError(kErrObjectNotSet, "Object variable or With block variable not set");
  return *container_;
}

void CDates::FillToEndDate() {
  // Fetched before the loop, so a missing container throws even when the start date lies after the
  // end date.
  DatesContainer& box = Box();
  std::optional<double> date = start_date_;
  for (int n = 1; date && *date <= end_date_; ++n) {
    box.AddItem(rt::DateText(*date));
    date = Step(n);
  }
}

void CDates::FillCount() {
  DatesContainer& box = Box();
  std::optional<double> date = start_date_;
  // A count of 3 appends the start date, Step(1) and Step(2); Step(3) is computed but not added.
  for (int n = 1; n <= number_of_dates_ && date; ++n) {
    box.AddItem(rt::DateText(*date));
    date = Step(n);
  }
}

}  // namespace tavex
