#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine_types.h"
#include "season/session.h"

namespace tavex {

// A column of the power ratings grid: key, heading and width as a share of
// the grid's width. Rating columns show their Single with one decimal ("0.0").
struct PowerColumn {
  const char* key;
  const char* heading;
  double width;
};
inline constexpr std::array<PowerColumn, 7> kPowerColumns = {{
    {"1", "NFL Teams", 0.29},
    {"2", "OPR", 0.11},
    {"3", "DPR", 0.11},
    {"4", "TPR", 0.11},
    {"5", "OSS", 0.11},
    {"6", "DSS", 0.11},
    {"7", "TSS", 0.11},
}};

// The column the table is sorted by when it is built: "TPR".
inline constexpr int kPowerDefaultSortColumn = 4;

// One team's row: its index (kept with the row, since up to 1994 two teams
// share the city name "Los Angeles"), its name and its six ratings: offensive,
// defensive and total power rating, offensive, defensive and total strength
// of schedule.
struct PowerRow {
  int Team = 0;
  std::string Name;  // TeamName(team, season of the selected week, 3)
  std::array<float, 6> Ratings{};
};

// One row for each team index 1 to 31, in index order, whatever teams played
// in the season, from the engine's ratings.
std::vector<PowerRow> BuildPowerRows(const Session& session, const PowerRatingTable& ratings);

// Sorts the rows as a click on a column heading (1 to 7) does: column 1 by
// name ascending without regard to case; a rating column by its Single value
// descending, equal values by name ascending. Rows keep their order for any
// other column.
void SortPowerRows(std::vector<PowerRow>& rows, int column);

// The text a rating cell shows: its value with one decimal, in
// `decimal_separator` ("112.2", "112,2").
std::string PowerRatingText(float value, char decimal_separator = '.');

}  // namespace tavex
