/*
 * Builds two box score tables from the session's season arrays: the games of one week, or one
 * team's games going back week by week. Both builders check their indexes first and return a table
 * holding only an error when a check fails. Otherwise they start from the same empty eleven-column
 * table, and for each game listed they draw one shade and add an away row, a home row and an empty
 * row. The arrays are read through raw pointers, so the checks must come before the loops.
 */
#include "statistics/box_scores.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

constexpr const char* kNoStats = "No stats found. Please check your settings";
constexpr const char* kNoTeam = "No Stats Available";
constexpr uint32_t kWhite = 0xFFFFFF;

// AddGameRows fills cells by position, so a column added or moved here needs the same change
// there. The column shares add up to 0.955.
StatsTable EmptyBoxScores() {
  StatsTable table;
  table.grid_share = 0.8;
  table.width_of = WindowWidth::Outer;
  table.columns = {{"1", "Team", 0.2},   {"2", "OU/PL", 0.105}, {"3", "Score", 0.1},
                   {"4", "RY", 0.06},    {"5", "RA", 0.06},     {"6", "PY", 0.06},
                   {"7", "PA", 0.06},    {"8", "PC", 0.06},     {"9", "INT", 0.07},
                   {"10", "FUMB", 0.09}, {"11", "SACK", 0.09}};
  return table;
}

// Columns and rows keep their defaults, so the caller has to look at the error before it uses the
// table.
StatsTable Failure(const std::string& text, const std::string& title, MsgIcon icon) {
  StatsTable table;
  table.error = text;
  table.error_title = title;
  table.error_icon = icon;
  return table;
}

// The shade of each game in turn: the colour flips between ThemeColor1 and
// white, starting from 0 (black).
class GameShades {
 public:
  explicit GameShades(uint32_t theme_color1) : theme_(theme_color1) {}
  RowShade Next() {
    // With a theme colour of 0xC0C0C0 the calls give Theme, White, Theme. A theme colour of 0
    // equals the starting value, so White comes first; a white theme gives Theme every time.
    color_ = color_ == theme_ ? kWhite : theme_;
    return color_ == theme_ ? RowShade::Theme : RowShade::White;
  }

 private:
  uint32_t theme_;
  uint32_t color_ = 0;
};

// The away row and the home row of game slot g of week index w.
void AddGameRows(StatsTable& table, const Session& session, int w, int g, RowShade shade) {
  const SeasonArrays& arrays = session.Arrays;
  const int16_t* s = arrays.GameData.data() + SeasonArrays::SlotIndex(w, g);
  const float* lines = arrays.GameLines.data() + SeasonArrays::LineIndex(w, g);
  auto row = [&](int team, float line, int score, std::initializer_list<int> slots) {
    int16_t year = 0;
    // Three cells come first, then the eight slots in the order passed, which makes eleven. A
    // negative score is written as "0".
    StatsRow r{{{TeamName(team, year, 3, session)},
                {NumberText(line)},
                {score < 0 ? "0" : std::to_string(score)}},
               shade};
    for (int k : slots)
      r.cells.push_back({std::to_string(s[k])});
    table.rows.push_back(std::move(r));
  };
  // The away team's line is the second of the slot's pair, the home team's the first.
  row(s[SlotAwayTeam], lines[1], s[SlotAwayScore],
      {SlotAwayRushYards, SlotAwayRushAtt, SlotAwayPassYards, SlotAwayPassAtt, SlotAwayPassComp,
       SlotAwayInt, SlotAwayFumbles, SlotAwaySacks});
  row(s[SlotHomeTeam], lines[0], s[SlotHomeScore],
      {SlotHomeRushYards, SlotHomeRushAtt, SlotHomePassYards, SlotHomePassAtt, SlotHomePassComp,
       SlotHomeInt, SlotHomeFumbles, SlotHomeSacks});
}

bool LinesInArrays(const SeasonArrays& arrays, int w) {
  // Each slot has two lines, so the last slot's index plus 2 must fit: with index 30 the array
  // needs 32 values.
  return static_cast<int64_t>(SeasonArrays::LineIndex(w, kSlotsPerWeek - 1)) + 2 <=
         static_cast<int64_t>(arrays.GameLines.size());
}

}  // namespace

StatsTable WeekBoxScores(const Session& session, int week, uint32_t theme_color1) {
  const SeasonArrays& arrays = session.Arrays;
  // Weeks count from 1 and the arrays from 0: week 1 is index 0.
  const int w = week - 1;
  if (!WeekInArrays(arrays, w) || !LinesInArrays(arrays, w))
    return Failure(kNoStats, "", MsgIcon::None);
  StatsTable table = EmptyBoxScores();
  table.heading = "BOXSCORES FOR " + AxisWeekLabel(arrays, w);
  GameShades shades(theme_color1);
  for (int g = 0; g < kSlotsPerWeek; ++g) {
    const int16_t* s = arrays.GameData.data() + SeasonArrays::SlotIndex(w, g);
    // The first slot whose scores add up to 0 ends the list; later slots are not read.
    if (s[SlotAwayScore] + s[SlotHomeScore] == 0) break;
    AddGameRows(table, session, w, g, shades.Next());
    table.rows.push_back({});
  }
  return table;
}

StatsTable TeamBoxScores(const Session& session, int team, uint32_t theme_color1) {
  const SeasonArrays& arrays = session.Arrays;
  if (team < 1 || team > kTeamCount) return Failure(kNoTeam, "", MsgIcon::None);
  const double selected = rt::RoundHalfEven(session.Formula.FormulaParams[fpCurrentWeek] - 1.0);
  // Written as a negated range so that NaN fails too, before the cast to int.
  if (!(selected >= -32768 && selected <= 32767))
    return Failure("Statistics not available for this week!", "Missing Stats",
                   MsgIcon::Exclamation);
  const int wk = static_cast<int>(selected);
  // Checks the latest week the loop will read. When wk is below 1 the loop does not run, and the
  // table has its heading but no rows.
  if (wk - 1 >= 0 && (!WeekInArrays(arrays, wk - 1) || !LinesInArrays(arrays, wk - 1)))
    return Failure(kNoStats, "", MsgIcon::None);
  StatsTable table = EmptyBoxScores();
  int16_t year = 0;
  table.heading = TeamName(team, year, 3, session) + " BOXSCORES";
  GameShades shades(theme_color1);
  // Latest week first: a parameter of 10 gives wk 9, so the loop runs from index 8 down to 0.
  for (int w = wk - 1; w >= 0; --w) {
    for (int g = 0; g < kSlotsPerWeek; ++g) {
      const int16_t* s = arrays.GameData.data() + SeasonArrays::SlotIndex(w, g);
      if (s[SlotAwayTeam] != team && s[SlotHomeTeam] != team) continue;
      // One shade per game, shared by its week label and both team rows.
      const RowShade shade = shades.Next();
      table.rows.push_back({{{AxisWeekLabel(arrays, w)}}, shade});
      AddGameRows(table, session, w, g, shade);
      table.rows.push_back({});
      // Leaves only the slot loop: at most one game per week is listed for the team.
      break;
    }
  }
  return table;
}

}  // namespace tavex
