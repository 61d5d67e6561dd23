#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dates.h"
#include "season/session.h"
#include "shell/theme.h"

namespace tavex {

// What the program's windows share: the season data and current formula,
// the theme, and the shell's own values.
struct AppState {
  Session session;
  ThemeState theme;
  int16_t LatestYear = 0;   // the newest year in the year box
  bool StartingUp = false;  // true from the main window's load until it is first activated
  std::string ViewerFile;   // the document the document viewer opens
  // Today's date; tests set another clock.
  std::function<rt::CivilDate()> today;
};

// The system clock's date.
rt::CivilDate SystemToday();

}  // namespace tavex
