#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <string>

#include "platform/ui/decimal_separator.h"

namespace tavex::testing {

// A number written with a period, with the user's decimal separator instead:
// as the boxes show it and as the user types it.
inline QString UsersDecimal(QString text) {
  return text.replace('.', QChar(SystemDecimalSeparator()));
}
inline std::string UsersDecimalText(const std::string& text) {
  return UsersDecimal(QString::fromStdString(text)).toStdString();
}

// Whether the user's decimal separator is the one the run names: CTest runs
// the locale tests once more under LC_ALL=C and LC_ALL=de_DE.UTF-8, naming
// the separator they must find in TAVEX_EXPECT_DECIMAL (a run without it
// takes the system's, whatever it is).
inline ::testing::AssertionResult UsersDecimalAsExpected() {
  const QByteArray expected = qgetenv("TAVEX_EXPECT_DECIMAL");
  if (expected.isEmpty() || SystemDecimalSeparator() == expected.at(0))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the user's decimal separator is '" << SystemDecimalSeparator() << "', the run names '"
         << expected.at(0) << "'";
}

}  // namespace tavex::testing
