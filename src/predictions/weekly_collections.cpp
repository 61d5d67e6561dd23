#include "predictions/weekly_collections.h"

#include "platform/numbers.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

// A value rounded to one decimal through its "0.0" text, as a Single.
float OneDecimal(double value) {
  return static_cast<float>(rt::Val(rt::Format(value, "0.0")));
}

}  // namespace

std::vector<std::string> ConsensusPicksFrom(const WeeklyTable& Wkly, const Session& session) {
  std::vector<std::string> picks(Wkly.size());
  for (size_t i = 0; i < Wkly.size(); ++i) {
    int16_t year = 0;
    picks[i] = TeamCode3(Wkly[i].Pick.value_or(0), year, -1, session);
    if (picks[i].empty()) picks[i] = "   ";  // -1: no pick
  }
  return picks;
}

void RangeValues(RangeRow& row, float H, float A, float MinPD, float MaxPD, bool totals) {
  const double h = H, a = A, min = MinPD, max = MaxPD;
  if (!totals) {
    row[1] = OneDecimal(a - h - min - 0.05);
    row[2] = OneDecimal(a - h - max + 0.05);
    row[4] = OneDecimal(a - h + min + 0.05);
    row[5] = OneDecimal(a - h + max - 0.05);
  } else {
    row[1] = OneDecimal(h + a + min + 0.05);
    row[2] = OneDecimal(h + a + max - 0.05);
    row[4] = OneDecimal(h + a - min - 0.05);
    row[5] = OneDecimal(h + a - max + 0.05);
  }
}

void FillRangeTable(RangeTableArray& table, const WeeklyTable& Wkly, const FormulaArray& formula) {
  for (size_t i = 0; i < Wkly.size() && i < table.size(); ++i)
    RangeValues(table[i], Wkly[i].HomeScore.value_or(0), Wkly[i].AwayScore.value_or(0),
                formula[fpMinPointDiff], formula[fpMaxPointDiff], formula[fpTotalsMode] != 0);
}

}  // namespace tavex
