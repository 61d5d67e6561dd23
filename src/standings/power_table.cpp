/*
 * Builds the rows of the power ratings grid in team order, then reorders them in place by column;
 * the rating text is made separately, so sorting compares the stored values and not their rounded
 * text.
 */
#include "standings/power_table.h"

#include <algorithm>

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "season/team_tables.h"
#include "season/utilities.h"

namespace tavex {

std::vector<PowerRow> BuildPowerRows(const Session& session, const PowerRatingTable& ratings) {
  std::vector<PowerRow> rows;
  for (int t = 1; t <= kTeamCount; ++t) {
    PowerRow row;
    row.Team = t;
    int16_t year = 0;
    row.Name = TeamName(t, year, 3, session);
    // The engine's ratings count from 1, the row's from 0.
    for (int k = 0; k < 6; ++k)
      row.Ratings[k] = ratings[t][k + 1];
    rows.push_back(std::move(row));
  }
  return rows;
}

void SortPowerRows(std::vector<PowerRow>& rows, int column) {
  if (column == 1) {
    // Being stable, the sort leaves teams with the same name in their previous order.
    std::stable_sort(rows.begin(), rows.end(), [](const PowerRow& a, const PowerRow& b) {
      return CompareNoCase(a.Name, b.Name) < 0;
    });
    return;
  }
  if (column < 2 || column > 7) return;
  // Column 4, for example, sorts by Ratings[2].
  const int k = column - 2;
  std::stable_sort(rows.begin(), rows.end(), [k](const PowerRow& a, const PowerRow& b) {
    if (a.Ratings[k] != b.Ratings[k]) return a.Ratings[k] > b.Ratings[k];
    return CompareNoCase(a.Name, b.Name) < 0;
  });
}

std::string PowerRatingText(float value, char decimal_separator) {
  return rt::WithSeparator(rt::Format(value, "0.0"), decimal_separator);
}

}  // namespace tavex
