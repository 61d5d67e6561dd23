#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dates.h"
#include "season/session.h"

namespace tavex {

// The colour theme every window applies.
struct ThemeState {
  std::string ThemeName;            // lower-case theme key; empty for no theme
  uint32_t ThemeColor1 = 0xFFFFC0;  // gradient start
  uint32_t ThemeColor2 = 0x800000;  // gradient end; plain background without a theme
  std::string ThemePictureFile;     // images/<theme>.gif; need not exist
  std::string BackgroundFile;       // the main window's background picture
};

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
