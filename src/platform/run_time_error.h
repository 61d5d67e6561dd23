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

// Every run-time error number the program raises, in one place.
// The run time's own errors:
inline constexpr int kErrInvalidCall = 5;  // "Invalid procedure call or argument"
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrSubscriptOutOfRange = 9;
inline constexpr int kErrDivisionByZero = 11;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrBadFileNameOrNumber = 52;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrBadRecordLength = 59;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrObjectNotSet = 91;   // "Object variable or With block variable not set"
inline constexpr int kErrDuplicateKey = 457;  // a collection key already in use
inline constexpr int kErrInvalidPicture = 481;
inline constexpr int kErrPrinter = 482;
// The program's own:
inline constexpr int kErrProcessorException = 10000;  // raised by the processor-exception handler
inline constexpr int kErrDialogFailed = 13450;        // Or'ed with a common dialog's failure code
inline constexpr int kErrInvalidHelpCommand = 13705;  // a help command ShowHelp does not take
inline constexpr int kErrDialogCancelled = 20001;     // a common dialog's Cancel
inline constexpr int kErrGraphPlot = 32007;           // the graph cannot plot its data
inline constexpr int kErrCancel = 32755;              // the printer dialog's Cancel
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
