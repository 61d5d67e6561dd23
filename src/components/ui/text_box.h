#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <optional>
#include <string>

namespace tavex {

// Turns a line edit into a numeric entry field: on focus its text is reduced
// to the number and selected; only digits, control keys and (with
// AllowDecimal) the user's decimal separator can be typed; on leaving, a value
// outside MinValue..MaxValue raises ValidateError, whose handler may set
// Cancel to keep the focus in the box, and otherwise the text takes the
// DisplayFormat ("0.00").
class cTextBox : public QObject {
  Q_OBJECT

 public:
  explicit cTextBox(QObject* parent = nullptr);

  QLineEdit* TextBox() const { return box_; }
  void SetTextBox(QLineEdit* box);
  std::optional<double> MinValue() const { return min_value_; }
  void SetMinValue(std::optional<double> value) { min_value_ = value; }
  std::optional<double> MaxValue() const { return max_value_; }
  void SetMaxValue(std::optional<double> value) { max_value_ = value; }
  bool AllowDecimal() const { return allow_decimal_; }
  void SetAllowDecimal(bool on) { allow_decimal_ = on; }
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(std::string format) { display_format_ = std::move(format); }

  // Runs the validation of the box now; returns false when a handler cancelled.
  bool Validate();

 signals:
  void ValidateError(bool& Cancel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FocusGained();
  void FocusLost();

  QPointer<QLineEdit> box_;
  std::optional<double> min_value_;
  std::optional<double> max_value_;
  bool allow_decimal_ = false;
  std::string display_format_;
  char separator_;  // the user's decimal separator
};

}  // namespace tavex
