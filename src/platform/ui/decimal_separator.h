#pragma once

#include "platform/dates.h"

namespace tavex {

// The user's decimal separator, as numbers are typed into and shown in text
// boxes: the system locale's, "." or ","; "." when the locale has another.
char SystemDecimalSeparator();

// The user's date form, as dates are typed into and shown in text boxes: the
// order of day, month and year in the system locale's short date format and
// the first character of it that is no letter ("M/d/yy" in the United States
// gives month/day/year with "/", "dd.MM.yy" in Germany day.month.year with
// "."). Month/day/year with "/" when the format has no such separator.
rt::DateForm SystemDateForm();

}  // namespace tavex
