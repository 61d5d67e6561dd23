#pragma once

#include <string>

namespace tavex {

// The text of a time of possession given in seconds: the minutes with a
// leading blank, ":" and two digits of seconds (1845.2 gives " 30:45").
// The value is rounded to whole seconds first (halves to even), so 1859.7
// gives " 31:00" and 1799.5 " 30:00". Empty for a value that is no number.
std::string TimeText(double seconds);

}  // namespace tavex
