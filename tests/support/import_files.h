#pragma once

#include <set>
#include <string>

namespace tavex::testing {

// The stat file of a week of 2001 as the import folder names it ("wk01.01"),
// tests/data/import-2001 holding one for each week, 1 to 21.
inline std::string StatFileName(int week) {
  return (week < 10 ? "wk0" : "wk") + std::to_string(week) + ".01";
}

// The names of the 21 stat files of 2001.
inline std::set<std::string> StatNames() {
  std::set<std::string> names;
  for (int week = 1; week <= 21; ++week)
    names.insert(StatFileName(week));
  return names;
}

}  // namespace tavex::testing
