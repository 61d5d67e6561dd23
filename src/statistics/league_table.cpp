/*
 * Builds the league table by walking the selected week's game slots and letting one engine's Stats
 * callback append the rows. For each slot, LeagueTable stores both team indices in locals that the
 * callback reads by reference, then asks the engine for the home side and after it the away side;
 * the home call has to come first because the away call's event delivers both sets of averages.
 * Each column's figure is looked up through kOwnElement, then printed or, in letter form, graded
 * against fixed limits.
 */
#include "statistics/league_table.h"

#include <array>
#include <cmath>

#include "engine/kv_predict.h"
#include "platform/numbers.h"
#include "season/team_tables.h"
#include "statistics/time_text.h"

namespace tavex {

namespace {

// The averages element of the team's own figure in columns 2 to 16; the
// figure allowed (or the opponents') is the next element.
constexpr std::array<int, 15> kOwnElement = {0,  2,  4,  8,  10, 18, 16, 20,
                                             22, 24, 14, 12, 26, 28, 32};
// The one column that holds seconds: it goes through TimeText or TimeGrade and has no entry in
// kGradeLimits, which ends at column 15.
constexpr int kTimeColumn = 16;

// Letter-grade limits of columns 2 to 15, highest first, and whether a
// higher sum is worse (interceptions, fumbles, sacks).
struct GradeLimits {
  // Inclusive lower bounds. LetterGrade stops at the first one the sum reaches, so they must stay
  // in descending order or a later limit could never be met.
  std::array<float, 4> t;
  bool less_is_better;
};
// The entry for a column is at column - 2. The limits apply to the sum of two averages, not to
// their mean: a team scoring 24 against an opponent allowing 21 gives 45, which just earns " A"
// for Points.
constexpr std::array<GradeLimits, 14> kGradeLimits = {{
    {{45, 41, 37, 35}, false},
    {{220, 200, 180, 160}, false},
    {{460, 430, 400, 370}, false},
    {{8, 7.66f, 7.33f, 7}, false},
    {{22.5f, 22, 21.5f, 21}, false},
    {{60, 54, 47, 40}, false},
    {{70, 66, 63, 60}, false},
    {{47, 42, 37, 32}, false},
    {{2.5f, 2.2f, 1.9f, 1.6f}, true},
    {{2.1f, 1.8f, 1.5f, 1.1f}, true},
    {{130, 120, 110, 100}, false},
    {{14, 13, 12, 11}, false},
    {{6, 5, 4, 3}, true},
    {{14, 13.2f, 12.6f, 12}, false},
}};

// A Single sum of two Singles.
float SingleSum(float a, float b) {
  // Rounding the result to float lets LetterGrade compare it with float limits such as 7.66f at
  // equal precision.
  return static_cast<float>(static_cast<double>(a) + static_cast<double>(b));
}

std::string TeamNameOfWeek(int team, const Session& session) {
  int16_t year = 0;
  return TeamName(team, year, 3, session);
}

// A full-form row: the name, then the own (defence = false) or allowed
// elements of the averages.
StatsRow FullRow(const std::string& name, const StatAverages& a, bool defence, RowShade shade) {
  StatsRow row{{{name}}, shade};
  // An allowed figure directly follows the own figure, so one shift serves all columns: column 3
  // reads element 2 for the offence row and element 3 for the defence row.
  const int shift = defence ? 1 : 0;
  for (int c = 2; c <= kTimeColumn; ++c) {
    const float v = a[kOwnElement[c - 2] + shift];
    row.cells.push_back({c == kTimeColumn ? TimeText(v) : DecimalText(v)});
  }
  return row;
}

// A simplified row of a team (own averages) against its opponent (opp).
StatsRow SimplifiedRow(const std::string& name, const StatAverages& own, const StatAverages& opp,
                       LeagueForm form) {
  StatsRow row{{{name}}, RowShade::None};
  for (int c = 2; c <= kTimeColumn; ++c) {
    const int o = kOwnElement[c - 2];
    // The team's own average is paired with what its opponent allows. For 24 points scored and 20
    // allowed, the sum is 44 and the mean 22: Numbers shows the mean, while Letters grades the sum
    // as " B" (at least 41, below 45).
    const float sum = SingleSum(own[o], opp[o + 1]);
    const float mean = sum / 2;
    std::string text;
    if (form == LeagueForm::Numbers)
      text = c == kTimeColumn ? TimeText(mean) : DecimalText(mean);
    else
      text = c == kTimeColumn ? TimeGrade(mean) : LetterGrade(c, sum);
    row.cells.push_back({text});
  }
  return row;
}

}  // namespace

std::vector<StatsColumn> LeagueColumns() {
  return {{"1", "Team Name", 0.11}, {"2", "Points", 0.067}, {"3", "R Yds", 0.065},
          {"4", "P Yds", 0.065},    {"5", "Y/R", 0.05},     {"6", "Y/P", 0.049},
          {"7", "RAtt", 0.055},     {"8", "PAtt", 0.055},   {"9", "P C", 0.05},
          {"10", "INT", 0.05},      {"11", "Fum", 0.055},   {"12", "P%", 0.05},
          {"13", "Y/Att", 0.06},    {"14", "Sack", 0.06},   {"15", "P/100", 0.07},
          {"16", "TOP", 0.06}};
}

std::string LeagueHeading(const Session& session, bool season_to_date) {
  const FormulaArray& fp = session.Formula.FormulaParams;
  const bool discard = fp[fpDiscardHighLow] == 1;
  std::string window;
  if (season_to_date)
    window = discard ? "The season to date (Discard High / Low)" : "The season to date";
  else
    window = "A rolling average of" + rt::StrSingle(fp[fpRollingAverage]) +
             (discard ? "  weeks (Discard High / Low)" : " weeks");
  const std::string apart = fp[fpSeparateHomeAway] == 1 ? " and separate home and away games"
                                                        : " and no separate home and away games";
  // The selected week is 1-based and the axis 0-based. Week 0 becomes index -1, which
  // AxisWeekLabel turns into empty text, so the heading can be built before LeagueTable rejects
  // that week.
  const int week = ToInt16(fp[fpCurrentWeek]);
  return "Stats for " + AxisWeekLabel(session.Arrays, week - 1) + " using " + window + "\r\n" +
         apart;
}

StatsTable LeagueTable(Session& session, LeagueForm form, bool season_to_date) {
  StatsTable table;
  table.heading = LeagueHeading(session, season_to_date);
  table.grid_share = 0.99;
  table.width_of = WindowWidth::Inner;
  table.columns = LeagueColumns();

  // 1. The selected week and the games of the averaging window.
  const FormulaArray& fp = session.Formula.FormulaParams;
  const int16_t week = ToInt16(fp[fpCurrentWeek]);
  if (week < 1) {
    table.error = "Week can not be 0";
    return table;
  }
  const int16_t games = ToInt16(fp[fpRollingAverage]);
  const SeasonArrays& arrays = session.Arrays;
  const int w = week - 1;
  // A week past the end of GameData yields the heading and columns without rows or an error, and
  // the slot pointers below are never formed for it.
  if (!WeekInArrays(arrays, w)) return table;

  // 2. Both teams of every game: the home team's averages, then the away
  //    team's, whose Stats event carries both and adds the game's block.
  KvPredict engine(arrays, session.Formula);
  // Declared outside the loop because the callback runs inside the engine calls and must see the
  // teams of the current slot.
  int home = 0, away = 0;
  engine.Stats = [&](StatTotals&, StatTotals&, StatAverages& home_ave, StatAverages& away_ave) {
    const std::string away_name = TeamNameOfWeek(away, session);
    const std::string home_name = TeamNameOfWeek(home, session);
    auto& rows = table.rows;
    if (form == LeagueForm::Full) {
      // A full block adds five rows, an odd number, so the parity flips with each game: 0 rows
      // gives White, 5 gives Theme, 10 gives White. A block with an even number of rows would stop
      // the alternation.
      const RowShade shade = rows.size() % 2 == 1 ? RowShade::Theme : RowShade::White;
      rows.push_back(FullRow(away_name, away_ave, false, shade));
      rows.push_back(FullRow("   DEFENSE", away_ave, true, shade));
      rows.push_back(FullRow(home_name, home_ave, false, shade));
      rows.push_back(FullRow("   DEFENSE", home_ave, true, shade));
    } else {
      rows.push_back(SimplifiedRow(away_name, away_ave, home_ave, form));
      rows.push_back(SimplifiedRow(home_name, home_ave, away_ave, form));
    }
    rows.push_back({});
  };
  for (int g = 0; g < kSlotsPerWeek; ++g) {
    const int16_t* slot = arrays.GameData.data() + SeasonArrays::SlotIndex(w, g);
    if (slot[SlotAwayScore] + slot[SlotHomeScore] == 0) continue;
    home = slot[SlotHomeTeam];
    away = slot[SlotAwayTeam];
    engine.lastgame_team(static_cast<int16_t>(home), week, games);
    engine.lastgame_opponent(static_cast<int16_t>(away), week, games);
  }
  return table;
}

std::string LetterGrade(int column, float sum) {
  // Besides rejecting the name and time columns, the range check keeps column - 2 inside the 14
  // entries of kGradeLimits.
  if (column < 2 || column > 15) return "";
  const GradeLimits& limits = kGradeLimits[column - 2];
  static constexpr const char* kBetterFirst[] = {" A", " B", " C", " D", " F"};
  static constexpr const char* kWorseFirst[] = {" F", " D", " C", " B", " A"};
  const char* const* grades = limits.less_is_better ? kWorseFirst : kBetterFirst;
  // For INT (column 10) a sum of 2.0 misses 2.5 and 2.2 but reaches 1.9, so index 2 gives " C"; a
  // sum below 1.6 falls through to " A".
  for (int i = 0; i < 4; ++i)
    if (sum >= limits.t[i]) return grades[i];
  return grades[4];
}

std::string TimeGrade(float seconds) {
  // Dividing by 59.99 lifts times a fraction short of a full minute: 1919.7 seconds counts as 32
  // minutes. Fix leaves a whole number, so the equality tests below are exact.
  const double minutes = rt::Fix(static_cast<double>(seconds) / 59.99);
  if (minutes >= 32) return " A";
  if (minutes == 31) return " B";
  if (minutes == 29 || minutes == 30) return " C";
  if (minutes == 28) return " D";
  return " F";
}

}  // namespace tavex
