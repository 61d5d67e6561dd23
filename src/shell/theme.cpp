/*
 * Works out a window theme from a short key: two gradient colours from a fixed table and a picture
 * path built from the same key. Setting a theme first settles the lower-case name and then derives
 * colours and picture from it, so the three always agree. A team's key comes from its logo code
 * and can be passed in as the requested theme.
 */
#include "shell/theme.h"

#include <algorithm>
#include <cctype>

#include "season/team_tables.h"

namespace tavex {

namespace {

// Keys must be lower case, as the lookup compares them exactly. Colours hold red in the low byte:
// "gb" has 0xFFFF, red plus green, so yellow, and 0x8000, a mid green.
struct ThemeRow {
  const char* key;
  ThemeColors colors;
};

// One row for every team's picture code; start-up and the colours menu both read it.
constexpr ThemeRow kThemeTable[] = {
    {"ari", {0xFFFF, 0x80}},       {"atl", {0xE0E0FF, 0x0}},      {"buf", {0xFF, 0xC00000}},
    {"ind", {0xFFFFFF, 0x800000}}, {"dal", {0xE0E0E0, 0x800000}}, {"mia", {0x80FF, 0x808000}},
    {"phi", {0xE0E0E0, 0x8000}},   {"nyg", {0xFF, 0x800000}},     {"was", {0xFFFF, 0x80}},
    {"nyj", {0xFFFFFF, 0x8000}},   {"ne", {0xFF, 0x800000}},      {"cin", {0x80FF, 0x0}},
    {"chi", {0x80FF, 0x800000}},   {"oak", {0xE0E0E0, 0x0}},      {"sea", {0xE0FFE0, 0x800000}},
    {"jak", {0xC0C000, 0x0}},      {"tb", {0xC0C0C0, 0x80}},      {"ten", {0xFF, 0xC00000}},
    {"det", {0xE0E0E0, 0x800000}}, {"bal", {0xE0E0, 0x800000}},   {"gb", {0xFFFF, 0x8000}},
    {"pit", {0xFFFF, 0x0}},        {"min", {0xFFFF, 0xC000B0}},   {"den", {0xC00000, 0x80FF}},
    {"sd", {0xFFFF, 0x800000}},    {"sf", {0xE0E0, 0x80}},        {"kc", {0xFFFFFF, 0xFF}},
    {"car", {0xF0D000, 0x0}},      {"stl", {0xFFFF, 0xC00000}},   {"no", {0xE0E0, 0x0}},
    {"cle", {0xFFFFFF, 0x80FF}},
};

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

ThemeColors ThemeColorsOf(const std::string& key) {
  for (const ThemeRow& row : kThemeTable)
    if (key == row.key) return row.colors;
  // An empty initializer takes the member defaults of ThemeColors, so an unknown key gives the
  // default pair, not black.
  return {};
}

std::string TeamThemeKey(int team, int current_year) {
  const TeamLogo logo = TeamLogoFile(team, current_year, {});
  // An empty key passed on as a theme name means default colours and no picture.
  return logo.found ? Lower(logo.code) : std::string();
}

std::string ThemePictureFile(const std::filesystem::path& program_folder,
                             const std::string& theme_name) {
  // Without this test an empty name would produce the path "images/.gif".
  if (theme_name.empty()) return "";
  return (program_folder / "images" / (theme_name + ".gif")).string();
}

void SetTheme(ThemeState& theme, const std::string& requested, const std::string& stored,
              const std::filesystem::path& program_folder) {
  // 1. The name: the requested theme, else the stored one.
  theme.ThemeName = Lower(requested.empty() ? stored : requested);
  // 2. The colours from the table.
  const ThemeColors colors = ThemeColorsOf(theme.ThemeName);
  // "DAL" was lowered to "dal" above, so this gives 0xE0E0E0 and 0x800000, and the picture is
  // dal.gif. When both names are empty, the default colours and an empty picture path replace
  // whatever theme was set before.
  theme.ThemeColor1 = colors.color1;
  theme.ThemeColor2 = colors.color2;
  // 3. The picture.
  theme.ThemePictureFile = ThemePictureFile(program_folder, theme.ThemeName);
}

}  // namespace tavex
