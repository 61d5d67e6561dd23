// season/: the season files and arrays, the loader, the stat-file import,
// the team tables and the session that holds them with the current formula.
// May include platform/ and formula/.
#pragma once

#include <filesystem>

#include "formula/current_formula.h"
#include "season/season_arrays.h"

namespace tavex {

// The records of the selected week in its season file.
struct WeekRecords {
  int16_t WeekFirstRecord = 0;  // first record of the week; 0 when none was found
  int16_t WeekLastRecord = 0;   // first record after the week
  int16_t CurrentGame = 0;      // game shown by an entry window, from 0 within the week
};

// The state the program shares between its windows: the program folder, the
// loaded seasons, the selected week's records, the current formula (whose
// element 13 is the selected week) and the style of team names.
struct Session {
  std::filesystem::path ProgramFolder;
  SeasonArrays Arrays;
  WeekRecords Records;
  CurrentFormula Formula;
  bool CityNames = false;  // the "City / Name" button: true shows cities, false nicknames
};

}  // namespace tavex
