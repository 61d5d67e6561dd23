#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine_types.h"
#include "season/session.h"

// What the consensus and range reports collect from a run's Weekly results
// in place of grid rows.
namespace tavex {

// The pick of every result slot (0 to 15) as a three-letter city code in the
// season of the selected week: a team's code, "OVR" or "UND" for a totals
// pick, three blanks for no pick (or an empty slot).
std::vector<std::string> ConsensusPicksFrom(const WeeklyTable& Wkly, const Session& session);

// Six values for each of 16 result slots; values 1, 2, 4 and 5 are the line
// bounds between which a formula plays each side (0 and 3 are not used).
using RangeRow = std::array<float, 6>;
using RangeTableArray = std::array<RangeRow, 16>;

// The bounds for one game with predicted home and away points H and A, each
// rounded to one decimal through its "0.0" text. Sides (d = A - H): the away
// team is played for a line from value 2 to value 1 (d - MaxPD + 0.05 to
// d - MinPD - 0.05) and the home team from value 4 to value 5 (d + MinPD +
// 0.05 to d + MaxPD - 0.05). Totals (S = H + A): UNDER from value 1 to value 2
// (S + MinPD + 0.05 to S + MaxPD - 0.05), OVER from value 5 to value 4
// (S - MaxPD + 0.05 to S - MinPD - 0.05). Values 0 and 3 stay as given.
void RangeValues(RangeRow& row, float H, float A, float MinPD, float MaxPD, bool totals);

// Fills the bounds of every result slot from the Weekly results (an empty
// predicted score counts as 0) with the window of point differences and the
// mode of `formula` (elements 1, 2 and 14).
void FillRangeTable(RangeTableArray& table, const WeeklyTable& Wkly, const FormulaArray& formula);

}  // namespace tavex
