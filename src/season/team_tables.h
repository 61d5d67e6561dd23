#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "season/session.h"

namespace tavex {

inline constexpr int kTeamUnder = 100;
inline constexpr int kTeamOver = 101;
inline constexpr int kTeamCount = 31;

// The 31 team indices in division order (AFC East, Central, West, NFC East,
// Central, West), then 0.
inline constexpr std::array<uint8_t, 32> TeamOrder = {4, 13, 16, 18, 20,      // AFC East
                                                      3, 7,  12, 14, 24, 31,  // AFC Central
                                                      9, 15, 22, 26, 28,      // AFC West
                                                      1, 8,  21, 23, 30,      // NFC East
                                                      6, 10, 11, 17, 29,      // NFC Central
                                                      2, 5,  19, 25, 27,      // NFC West
                                                      0};

// A division: its name and where its teams stand in TeamOrder.
struct Division {
  const char* name;
  int first;  // position of its first team in TeamOrder
  int teams;  // how many teams follow from there
};

// The six divisions in TeamOrder order: AFC East, Central, West, NFC East,
// Central, West.
inline constexpr std::array<Division, 6> kDivisions = {{
    {"AFC East", 0, 5},
    {"AFC Central", 5, 6},
    {"AFC West", 11, 5},
    {"NFC East", 16, 5},
    {"NFC Central", 21, 5},
    {"NFC West", 26, 5},
}};
static_assert(kDivisions[5].first + kDivisions[5].teams == kTeamCount);

// A colour value with red in the low byte, green in the second, blue in the third.
constexpr uint32_t RGB(int red, int green, int blue) {
  return static_cast<uint32_t>(red) | (static_cast<uint32_t>(green) << 8) |
         (static_cast<uint32_t>(blue) << 16);
}

// A team's city (city = true) or nickname in a season; "UNDER" and "OVER" for
// 100 and 101; empty for 0 and any index without an entry.
std::string TeamNameOf(int team, int year, bool city);

// TeamName: year 0 means the season of the selected week and is written back;
// style 0 gives the nickname, style 3 follows the "City / Name" button
// (session.CityNames), any other style the city.
std::string TeamName(int team, int16_t& year, int style, const Session& session);

// TeamCode3: the three-letter code; style -1 (true) the city code ("GB "),
// any other the nickname code ("Pac"). Three blanks for team 0, "UND" and
// "OVR" for 100 and 101, empty for an index without an entry. Year 0 as for
// TeamName.
std::string TeamCode3(int team, int16_t& year, int style, const Session& session);
std::string TeamCode3Of(int team, int year, bool city);

// The picture and colours of a team (what TeamLogoFile sets in TeamCode,
// TeamColor1 and TeamColor2). Team 3's picture follows the selected year.
struct TeamLogo {
  bool found = false;   // false for an index outside 1 to 31
  std::string code;     // picture code: "ARI", "JAK" ...
  uint32_t color1 = 0;  // colours, red in the low byte
  uint32_t color2 = 0;
  std::filesystem::path file;  // program folder/images/<code>.gif
};
TeamLogo TeamLogoFile(int team, int current_year, const std::filesystem::path& program_folder);

// TeamIndexFromName: the index a city or nickname names in a season (year 0
// as for TeamName); 0 for "" and "None", 100 "UNDER", 101 "OVER", -1 for any
// other text. Exact, case-sensitive comparison. Names borne by more than one
// team follow the season: "St.Louis" is 1 up to 1987 and 25 after; "Baltimore"
// is 13 up to 1995 and 3 after; "Cleveland" and "Browns" are 3 up to 1995 and
// 31 after. "Los Angeles", borne by the Raiders (22) and the Rams (25) up to
// 1994, gives the Rams, 25.
int16_t TeamIndexFromName(const std::string& name, int16_t& year, const Session& session);
int16_t TeamIndexFromNameOf(const std::string& name, int year);

// The team a name stands for in a season when it is that team's name that
// season, its city or its nickname as TeamNameOf gives them ("Houston" is team
// 12 up to 1996 and no team after); -1 for any other name. "Los Angeles",
// borne by two teams up to 1994, gives the Rams, 25, as TeamIndexFromName
// does. Exact, case-sensitive comparison; whether the team played that season
// is not checked here.
int16_t SeasonTeamIndexFromName(const std::string& name, int year);

// "Grass", "Turf", "Dome" for 0, 1, 2; "???" for any other code.
std::string SurfaceName(int code);

// The season of the selected week (FormulaParams(13)): the year that a year
// argument of 0 stands for.
int16_t SelectedSeasonYear(const Session& session);

}  // namespace tavex
