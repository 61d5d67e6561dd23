#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavex {

// Colours here are the program's colour values: red in the low byte, blue in the third.
inline constexpr uint32_t kDefaultThemeColor1 = 0xFFFFC0;
inline constexpr uint32_t kDefaultThemeColor2 = 0x800000;

// The colour theme every window applies when it loads or is repainted.
struct ThemeState {
  std::string ThemeName;                       // lower-case theme key; empty for no theme
  uint32_t ThemeColor1 = kDefaultThemeColor1;  // gradient start
  uint32_t ThemeColor2 = kDefaultThemeColor2;  // gradient end; plain background without a theme
  std::string ThemePictureFile;                // see ThemePictureFile(); need not exist
  std::string BackgroundFile;                  // the main window's toolbar background picture
};

// The two colours of a theme.
struct ThemeColors {
  uint32_t color1 = kDefaultThemeColor1;
  uint32_t color2 = kDefaultThemeColor2;
  friend bool operator==(const ThemeColors&, const ThemeColors&) = default;
};

// The colours of a lower-case theme key: a team's row of the theme table
// ("dal", "jak", "cle" ...), or the default colours for any other key, the
// default theme "tavex" and the empty key (no theme) among them.
ThemeColors ThemeColorsOf(const std::string& key);

// The theme key of a team: its picture code in lower case ("dal"; team 3
// before 1996 is "cle"), or empty for an index outside 1 to 31.
std::string TeamThemeKey(int team, int current_year);

// The theme's picture: <program folder>/images/<theme name>.gif, or empty when
// the theme name is empty (no theme). The file need not exist; windows and
// grid exports use it only when it does (FileExists).
std::string ThemePictureFile(const std::filesystem::path& program_folder,
                             const std::string& theme_name);

// SetTheme: sets the theme's name (`requested` in lower case, or the stored
// theme `stored` in lower case when `requested` is empty), its two colours
// from the theme table and its picture file. BackgroundFile is left alone.
void SetTheme(ThemeState& theme, const std::string& requested, const std::string& stored,
              const std::filesystem::path& program_folder);

}  // namespace tavex
