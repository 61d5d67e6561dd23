#pragma once

#include "season/session.h"

namespace tavex {

// The selected week (FormulaParams(13), counted from 1) as a week index from
// 0, rounded halves to even; -1 when it is not a loaded week or no season is
// loaded.
int SelectedWeekIndex(const Session& session);

// Whether the season arrays hold every loaded week and the spare week after
// them, game slots and lines.
bool ArraysHoldLoadedWeeks(const SeasonArrays& arrays);

}  // namespace tavex
