/*
 * Translates team indices to names, codes, pictures and colours and back, following teams that
 * moved or changed names between seasons. One table holds the latest names, and NamesOf lays the
 * older ones over a copy of a row, so the name, the code and the strict reverse lookup share one
 * set of year rules. The forms that take a session first turn year 0 into the selected week's
 * season, then hand over to the forms with a plain year. Of the two reverse lookups,
 * TeamIndexFromNameOf also accepts names from other eras, while SeasonTeamIndexFromName wants a
 * name valid that season.
 */
#include "season/team_tables.h"

#include "platform/numbers.h"

namespace tavex {

namespace {

// The row's position in kTeams is the team index, so rows must keep their order; row 0 is blank
// because indices start at 1. Text codes are padded to three characters ("GB "), but the picture
// code is not ("GB"), as it becomes part of a file name.
struct TeamEntry {
  const char* city;
  const char* nickname;
  const char* city_code;
  const char* nickname_code;
  const char* picture;
  uint32_t color1;
  uint32_t color2;
};

// Names of each index in its latest era; the era rules below override them.
constexpr TeamEntry kTeams[32] = {
    {"", "", "", "", "", 0, 0},
    {"Arizona", "Cardinals", "Ari", "Crd", "ARI", RGB(128, 0, 0), RGB(255, 255, 0)},
    {"Atlanta", "Falcons", "Atl", "Fal", "ATL", RGB(0, 0, 0), RGB(255, 0, 0)},
    {"Baltimore", "Ravens", "Bal", "Rav", "BAL", RGB(0, 0, 128), RGB(224, 224, 0)},
    {"Buffalo", "Bills", "Buf", "Bil", "BUF", RGB(0, 0, 192), RGB(255, 0, 0)},
    {"Carolina", "Panthers", "Car", "Pan", "CAR", RGB(0, 0, 0), RGB(0, 208, 240)},
    {"Chicago", "Bears", "Chi", "Bea", "CHI", RGB(0, 0, 128), RGB(255, 128, 0)},
    {"Cincinnati", "Bengals", "Cin", "Ben", "CIN", RGB(0, 0, 0), RGB(255, 128, 0)},
    {"Dallas", "Cowboys", "Dal", "Cow", "DAL", RGB(0, 0, 128), RGB(255, 255, 255)},
    {"Denver", "Broncos", "Den", "Bnc", "DEN", RGB(255, 128, 0), RGB(0, 0, 192)},
    {"Detroit", "Lions", "Det", "Lio", "DET", RGB(0, 0, 128), RGB(255, 255, 255)},
    {"Green Bay", "Packers", "GB ", "Pac", "GB", RGB(0, 128, 0), RGB(255, 255, 0)},
    {"Tennessee", "Titans", "Ten", "Tit", "TEN", RGB(0, 0, 192), RGB(255, 0, 0)},
    {"Indianapolis", "Colts", "Ind", "Col", "IND", RGB(0, 0, 128), RGB(255, 255, 255)},
    {"Jacksonville", "Jaguars", "Jac", "Jag", "JAK", RGB(0, 0, 0), RGB(0, 192, 192)},
    {"Kansas City", "Chiefs", "KC ", "Chi", "KC", RGB(255, 0, 0), RGB(255, 255, 255)},
    {"Miami", "Dolphins", "Mia", "Dol", "MIA", RGB(0, 128, 128), RGB(255, 128, 0)},
    {"Minnesota", "Vikings", "Min", "Vik", "MIN", RGB(176, 0, 192), RGB(255, 255, 0)},
    {"New England", "Patriots", "NE ", "Pat", "NE", RGB(0, 0, 128), RGB(255, 0, 0)},
    {"New Orleans", "Saints", "NO ", "Sai", "NO", RGB(0, 0, 0), RGB(224, 224, 0)},
    {"N.Y. Jets", "Jets", "NYJ", "Jet", "NYJ", RGB(0, 128, 0), RGB(255, 255, 255)},
    {"N.Y. Giants", "Giants", "NYG", "Gia", "NYG", RGB(0, 0, 128), RGB(255, 0, 0)},
    {"Oakland", "Raiders", "Oak", "Rai", "OAK", RGB(0, 0, 0), RGB(255, 255, 255)},
    {"Philadelphia", "Eagles", "Phi", "Eag", "PHI", RGB(0, 128, 0), RGB(255, 255, 255)},
    {"Pittsburgh", "Steelers", "Pit", "Ste", "PIT", RGB(0, 0, 0), RGB(255, 255, 0)},
    {"St.Louis", "Rams", "StL", "Ram", "STL", RGB(0, 0, 192), RGB(255, 255, 0)},
    {"San Diego", "Chargers", "SD ", "Cha", "SD", RGB(0, 0, 128), RGB(255, 255, 0)},
    {"San Francisco", "49ers", "SF ", "49r", "SF", RGB(128, 0, 0), RGB(224, 224, 0)},
    {"Seattle", "Seahawks", "Sea", "Sea", "SEA", RGB(0, 0, 128), RGB(0, 128, 0)},
    {"Tampa Bay", "Buccaneers", "TB ", "Buc", "TB", RGB(128, 0, 0), RGB(192, 192, 192)},
    {"Washington", "Redskins", "Was", "Red", "WAS", RGB(128, 0, 0), RGB(255, 255, 0)},
    {"Cleveland", "Browns", "Cle", "Bwn", "CLE", RGB(255, 128, 0), RGB(255, 255, 255)},
};

// A team's names and codes in a season: the era rules of moved and renamed teams.
struct Names {
  std::string city, nickname, city_code, nickname_code;
};

// Starts from the table row and replaces just what differed that year. The index is used
// unchecked, so callers must first sort out 100, 101 and anything else outside the table. Team 12
// is Houston Oilers in 1996, Tennessee Oilers in 1998 and Tennessee Titans in 1999.
Names NamesOf(int team, int year) {
  const TeamEntry& e = kTeams[team];
  Names n{e.city, e.nickname, e.city_code, e.nickname_code};
  switch (team) {
    case 1:
      // The oldest era is tested first: 1987 stops at St.Louis, 1988 to 1993 reach Phoenix, and
      // from 1994 the row stays as it is.
      if (year <= 1987)
        n.city = "St.Louis", n.city_code = "StL";
      else if (year <= 1993)
        n.city = "Phoenix", n.city_code = "Pho";
      break;
    case 3:
      // Index 31 carries the same four texts with no year rule, so up to 1995 both indices answer
      // to Cleveland and Browns; the reverse lookups settle that on 3.
      if (year <= 1995) n = {"Cleveland", "Browns", "Cle", "Bwn"};
      break;
    case 12:
      // Two separate tests, not an else chain, because the city changed two seasons before the
      // nickname: 1997 passes only the second and gives Tennessee with Oilers.
      if (year <= 1996) n.city = "Houston", n.city_code = "Hou";
      if (year <= 1998) n.nickname = "Oilers", n.nickname_code = "Oil";
      break;
    case 13:
      if (year <= 1983) n.city = "Baltimore", n.city_code = "Bal";
      break;
    case 22:
    case 25:
      // Up to 1994 both teams have the same city and city code, so only the nickname tells them
      // apart.
      if (year <= 1994) n.city = "Los Angeles", n.city_code = "LA ";
      break;
    default:
      break;
  }
  return n;
}

// The year is a reference: a 0 is replaced in the caller's variable, so a later call with that
// variable keeps this season even if another week has been selected since.
int ResolveYear(int16_t& year, const Session& session) {
  if (year == 0) year = SelectedSeasonYear(session);
  return year;
}

}  // namespace

int16_t SelectedSeasonYear(const Session& session) {
  // The stored week is rounded to a whole number and lowered by one before the lookup, so a stored
  // 5 asks for the season of week index 4.
  const int w =
      static_cast<int>(rt::RoundHalfEven(session.Formula.FormulaParams[fpCurrentWeek])) - 1;
  return static_cast<int16_t>(SeasonYearOfWeek(session.Arrays, w));
}

std::string TeamNameOf(int team, int year, bool city) {
  // These two indices lie above kTeamCount, so they must be answered before the range test, which
  // would return an empty text for them.
  if (team == kTeamUnder) return "UNDER";
  if (team == kTeamOver) return "OVER";
  if (team < 1 || team > kTeamCount) return "";
  const Names n = NamesOf(team, year);
  return city ? n.city : n.nickname;
}

std::string TeamName(int team, int16_t& year, int style, const Session& session) {
  const int y = ResolveYear(year, session);
  // Style 1 means the city here but the nickname code in TeamCode3, where only -1 selects the city
  // and the button is not consulted.
  const bool city = style == 3 ? session.CityNames : style != 0;
  return TeamNameOf(team, y, city);
}

std::string TeamCode3Of(int team, int year, bool city) {
  // Team 0 yields three blanks here, where TeamNameOf yields an empty text, so it has to be caught
  // before the range test.
  if (team == 0) return "   ";
  if (team == kTeamUnder) return "UND";
  if (team == kTeamOver) return "OVR";
  if (team < 1 || team > kTeamCount) return "";
  const Names n = NamesOf(team, year);
  return city ? n.city_code : n.nickname_code;
}

std::string TeamCode3(int team, int16_t& year, int style, const Session& session) {
  const int y = ResolveYear(year, session);
  return TeamCode3Of(team, y, style == -1);
}

TeamLogo TeamLogoFile(int team, int current_year, const std::filesystem::path& program_folder) {
  TeamLogo logo;
  if (team < 1 || team > kTeamCount) return logo;
  // Before 1996 team 3 borrows the picture and colours of row 31, in step with its Cleveland names
  // in NamesOf. Other moved teams keep their latest picture: team 12 in 1990 still gives "TEN".
  const TeamEntry& e = kTeams[team == 3 && current_year < 1996 ? 31 : team];
  logo.found = true;
  logo.code = e.picture;
  logo.color1 = e.color1;
  logo.color2 = e.color2;
  // The path is only put together; found says that the index has a row, not that the picture
  // exists on disk.
  logo.file = program_folder / "images" / (logo.code + ".gif");
  return logo;
}

// Names whose team depends on the year must be settled before the table scan, which knows only the
// latest names: it would give "Baltimore" as 3 in 1980, where 13 is wanted.
int16_t TeamIndexFromNameOf(const std::string& name, int year) {
  if (name.empty() || name == "None") return 0;
  if (name == "UNDER") return kTeamUnder;
  if (name == "OVER") return kTeamOver;
  if (name == "St.Louis") return year <= 1987 ? 1 : 25;
  if (name == "Baltimore") return year > 1995 ? 3 : 13;
  if (name == "Cleveland" || name == "Browns") return year <= 1995 ? 3 : 31;
  if (name == "Ravens") return 3;
  if (name == "Rams") return 25;
  if (name == "Los Angeles") return 25;
  // These former names stand in no table row, so the scan would miss them. They hold for any year:
  // "Houston" gives 12 even for 2000, where SeasonTeamIndexFromName gives -1.
  static const char* const kOtherNames[][2] = {
      {"Phoenix", "1"}, {"Houston", "12"}, {"Oilers", "12"}};
  for (const auto& other : kOtherNames)
    if (name == other[0]) return static_cast<int16_t>(std::stoi(other[1]));
  // Starting at 1 skips the blank row. The year plays no part here, so "Tennessee" gives 12 for
  // 1990 too.
  for (int team = 1; team <= kTeamCount; ++team)
    if (name == kTeams[team].city || name == kTeams[team].nickname)
      return static_cast<int16_t>(team);
  return -1;
}

// Goes on after the first match, since a second bearer may follow: "Browns" in 1990 matches 3 and
// then 31, and the shared rule decides for 3. Empty text, "None", "UNDER" and "OVER" are no team's
// name and give -1 here.
int16_t SeasonTeamIndexFromName(const std::string& name, int year) {
  int16_t found = -1;
  for (int team = 1; team <= kTeamCount; ++team) {
    const Names n = NamesOf(team, year);
    if (name != n.city && name != n.nickname) continue;
    // A name two teams bear that season: the one TeamIndexFromName gives.
    if (found > 0) return TeamIndexFromNameOf(name, year);
    found = static_cast<int16_t>(team);
  }
  return found;
}

int16_t TeamIndexFromName(const std::string& name, int16_t& year, const Session& session) {
  return TeamIndexFromNameOf(name, ResolveYear(year, session));
}

std::string SurfaceName(int code) {
  switch (code) {
    case 0:
      return "Grass";
    case 1:
      return "Turf";
    case 2:
      return "Dome";
    default:
      return "???";
  }
}

}  // namespace tavex
