/*
 * Checks the path from a team and season to a theme key, and from a key to the name, two colours
 * and picture path that SetTheme writes into a ThemeState. The requested key goes before the
 * stored one, and the background file is left alone.
 */
#include "shell/theme.h"

#include <gtest/gtest.h>

#include "season/team_tables.h"

namespace tavex {
namespace {

TEST(Theme, EveryTeamHasItsOwnRowInEverySeason) {
  for (int year : {1984, 1995, 1996, 2001})
    for (int team = 1; team <= kTeamCount; ++team) {
      const std::string key = TeamThemeKey(team, year);
      ASSERT_FALSE(key.empty()) << team;
      // Default colours are what an unknown key such as "nowhere" yields, so any difference shows
      // that the key has a row.
      EXPECT_NE(ThemeColorsOf(key), ThemeColors{}) << "team " << team << " key " << key;
    }
}

TEST(Theme, TeamKeysFollowThePictureCodes) {
  // The season matters as well as the team: "cle" is team 3 in 1995 but team 31 in 2001.
  const struct {
    int team, year;
    const char* key;
  } cases[] = {{8, 2001, "dal"},  {3, 1995, "cle"},  {3, 1996, "bal"}, {31, 2001, "cle"},
               {12, 1996, "ten"}, {14, 2001, "jak"}, {0, 2001, ""},    {32, 2001, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(TeamThemeKey(c.team, c.year), c.key) << c.team;
}

TEST(Theme, SetThemeTakesTheRequestedOrStoredKeyInLowerCase) {
  const std::filesystem::path folder = "/prog";
  const struct {
    const char* requested;
    const char* stored;
    const char* name;
    ThemeColors colors;
    std::string picture;
  } cases[] = {
      {"DAL", "Tavex", "dal", {0xE0E0E0, 0x800000}, "/prog/images/dal.gif"},
      {"", "MIN", "min", {0xFFFF, 0xC000B0}, "/prog/images/min.gif"},
      {"", "CLE", "cle", {0xFFFFFF, 0x80FF}, "/prog/images/cle.gif"},
      {"", "Tavex", "tavex", {}, "/prog/images/tavex.gif"},
      {"", "", "", {}, ""},
      {"Nowhere", "", "nowhere", {}, "/prog/images/nowhere.gif"},
  };
  for (const auto& c : cases) {
    ThemeState theme;
    // Starting from other colours exposes a SetTheme that leaves the old ones when the theme has
    // none.
    theme.ThemeColor1 = theme.ThemeColor2 = 0x123456;
    theme.BackgroundFile = "kept";
    SetTheme(theme, c.requested, c.stored, folder);
    EXPECT_EQ(theme.ThemeName, c.name);
    EXPECT_EQ(theme.ThemeColor1, c.colors.color1) << c.name;
    EXPECT_EQ(theme.ThemeColor2, c.colors.color2) << c.name;
    EXPECT_EQ(theme.ThemePictureFile, c.picture);
    EXPECT_EQ(theme.BackgroundFile, "kept");
  }
  EXPECT_EQ(ThemePictureFile(folder, ""), "");
}

}  // namespace
}  // namespace tavex
