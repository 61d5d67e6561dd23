#pragma once

#include <stdexcept>
#include <string>

namespace tavex {

// A run-time error with the number, source and description a message box shows.
class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int number, std::string description, std::string source = "Tavex")
      : std::runtime_error(description),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)) {}

  int number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  int number_;
  std::string source_;
  std::string description_;
};

// Error numbers of the run time that the program raises itself.
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrDivisionByZero = 11;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrSubscriptOutOfRange = 9;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrBadRecordLength = 59;
inline constexpr int kErrPathFileAccess = 75;
// The network's "not connected": a host that cannot be found or reached.
inline constexpr int kErrNotConnected = 10057;

inline RunTimeError OverflowError() {
  return RunTimeError(kErrOverflow, "Overflow");
}
inline RunTimeError DivisionByZeroError() {
  return RunTimeError(kErrDivisionByZero, "Division by zero");
}
inline RunTimeError TypeMismatchError() {
  return RunTimeError(kErrTypeMismatch, "Type mismatch");
}

}  // namespace tavex
