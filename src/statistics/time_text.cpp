#include "statistics/time_text.h"

#include <cmath>

#include "platform/numbers.h"

namespace tavex {

std::string TimeText(double seconds) {
  if (!std::isfinite(seconds)) return "";
  const double whole = rt::RoundHalfEven(seconds);
  const double minutes = rt::Fix(whole / 60) + 0.0;  // no "-0" minutes
  // The remainder keeps the sign of the time, as Mod does.
  const double rest = whole - minutes * 60;
  return rt::Str(minutes) + ":" + rt::Format(rest, "00");
}

}  // namespace tavex
