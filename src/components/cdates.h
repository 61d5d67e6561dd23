#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Date comparisons, weekday and anniversary counts, and schedules of dates
// filled into a list.
namespace tavex {

// A loosely typed argument as a form hands it over: nothing (an optional
// argument left out), a date, a number or a text. A text is a date when it
// reads as one ("9/9/2001") and a number when it reads as one.
class DateArg {
 public:
  DateArg() = default;
  static DateArg Date(double serial) { return DateArg(Kind::Date, serial, {}); }
  static DateArg Number(double value) { return DateArg(Kind::Number, value, {}); }
  static DateArg Text(std::string text) { return DateArg(Kind::Text, 0, std::move(text)); }

  bool Missing() const { return kind_ == Kind::Missing; }
  std::optional<double> AsDate() const;
  std::optional<double> AsNumber() const;

 private:
  enum class Kind { Missing, Date, Number, Text };
  DateArg(Kind kind, double value, std::string text)
      : kind_(kind), value_(value), text_(std::move(text)) {}
  Kind kind_ = Kind::Missing;
  double value_ = 0;
  std::string text_;
};

// A list box or combo box that receives the dates of a schedule.
class DatesContainer {
 public:
  virtual ~DatesContainer() = default;
  virtual void AddItem(const std::string& text) = 0;
};

class CDates {
 public:
  // Date1 against Date2 by the operation "<" or "LT", "<=" or "LE", "=" or
  // "EQ", "<>" or "NE", ">" or "GT", ">=" or "GE" (exact case). False when
  // either value is not a date or the operation is another text.
  bool Compare(const DateArg& Date1, const DateArg& Date2, std::string_view CompareOperation) const;

  // 0 unless CompareDate is later than AnnivDate; else the difference of
  // their years, plus 1 when AnnivDate's day of the year is the smaller.
  int16_t AnnivYears(double AnnivDate, double CompareDate) const;

  // "Sunday" to "Saturday".
  std::string DayOfWeek(double AnyDate) const;
  int16_t DayofYear(double AnyDate) const;
  int16_t Month(double AnyDate) const;
  int16_t Day(double AnyDate) const;
  int16_t Year(double AnyDate) const;

  // The list that ComputeSchedule fills (shared with its window).
  void SetContainer(std::shared_ptr<DatesContainer> AnyBox) { container_ = std::move(AnyBox); }
  const std::shared_ptr<DatesContainer>& Container() const { return container_; }

  // Appends a schedule of dates to the container as date texts ("9/9/2001"),
  // each computed from StartDate: with EndDate, every date up to it; with
  // NbrOfDates, that many dates. Frequency codes 0 to 8 step by 2 years,
  // 1 year, 2 quarters, 1 quarter, 2 months, 1 month, 2 weeks, 1 week and 1
  // day; another code keeps the step of the last call. Does nothing for a
  // StartDate that is not a date, a negative Frequency, both or neither of
  // EndDate and NbrOfDates, an EndDate that is not a date or a count that is
  // not a positive number. Stops at a date past the year 9999. Throws
  // RunTimeError 91 when there is no container to fill, and Overflow for a
  // Frequency above 32767.
  void ComputeSchedule(const DateArg& StartDate, int32_t Frequency,
                       const DateArg& EndDate = DateArg(), const DateArg& NbrOfDates = DateArg());

 private:
  void SetInterval();
  void FillToEndDate();
  void FillCount();
  std::optional<double> Step(int n) const;
  DatesContainer& Box() const;

  std::shared_ptr<DatesContainer> container_;
  double start_date_ = 0;
  double end_date_ = 0;
  int16_t frequency_ = 0;
  int16_t number_of_dates_ = 0;
  std::string interval_;
  int16_t step_ = 0;
};

}  // namespace tavex
