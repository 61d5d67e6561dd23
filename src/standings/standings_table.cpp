/*
 * Computes division standings by going through the season's game slots once for each team. The
 * window's controls become a filter, the filter decides which sides of which games count, and the
 * counts become a team's row and sort key. Each division is then ordered by that key and placed at
 * its fixed spot in the grid. The selected week is checked before any slot is read.
 */
#include "standings/standings_table.h"

#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "season/team_tables.h"
#include "season/utilities.h"

namespace tavex {

namespace {

struct DivisionLayout {
  const char* name;
  int first_position;
  int teams;
  int first_row;
  int first_column;
};

// The position ranges follow each other without gaps and cover TeamOrder entries 0 to 30, so each
// entry belongs to one division. AFC Central has six teams and fills grid rows 8 to 13; a larger
// block must still end before the next one's first row.
constexpr std::array<DivisionLayout, 6> kDivisions = {{
    {"AFC East", 0, 5, 2, 1},
    {"AFC Central", 5, 6, 8, 1},
    {"AFC West", 11, 5, 15, 1},
    {"NFC East", 16, 5, 2, 7},
    {"NFC Central", 21, 5, 8, 7},
    {"NFC West", 26, 5, 15, 7},
}};

// `against_spread` is this side's score with the line applied. With a home line of -3 and a 20-17
// home win, the home side compares 20 - 3 with 17 and the away side 17 + 3 with 20: both get a
// push, while the straight result is a win and a loss.
void CountSide(TeamRecord& r, int score, int opponent, double against_spread) {
  if (against_spread == opponent) {
    ++r.Pushes;
  } else if (against_spread > opponent) {
    ++r.AtsWins;
  } else {
    ++r.AtsLosses;
  }
  if (score > opponent) {
    ++r.Wins;
  } else if (score < opponent) {
    ++r.Losses;
  } else {
    ++r.Ties;
  }
  r.PointsFor += score;
  r.PointsAgainst += opponent;
}

}  // namespace

StandingsFilter FilterFromControls(const StandingsControls& c) {
  StandingsFilter f;
  // With favourite and underdog both set, either kind of side passes, so the spread restricts
  // nothing. Leaving both at 0 has the same effect.
  if (c.AllGames) {
    f.FilterFavorite = 1;
    f.FilterDog = 1;
    f.CountAwayGames = 1;
    f.CountHomeGames = 1;
    return f;
  }
  f.FilterFavorite = c.Favorite ? 1 : 0;
  f.FilterDog = c.Dog ? 1 : 0;
  // Choosing one site switches the other off. The surface choices 3 to 5 leave both sites on, and
  // -1 and 0 restrict nothing.
  f.CountAwayGames = c.SiteIndex == 1 ? 0 : 1;
  f.CountHomeGames = c.SiteIndex == 2 ? 0 : 1;
  f.FilterGrass = c.SiteIndex == 3 ? 1 : 0;
  f.FilterTurf = c.SiteIndex == 4 ? 1 : 0;
  f.FilterDome = c.SiteIndex == 5 ? 1 : 0;
  return f;
}

bool SidePassesFilter(const StandingsFilter& f, bool home, float spread, int surface) {
  // The two sides get opposite answers, at a line of 0 too: home is then the favourite and away
  // the underdog. A game thus counts as a favourite game for one side only.
  const bool favourite = home ? spread <= 0 : spread > 0;
  if ((f.FilterFavorite != 0 || f.FilterDog != 0) &&
      !((f.FilterDog == 1 && !favourite) || (f.FilterFavorite == 1 && favourite))) {
    return false;
  }
  // Without a surface flag every surface passes; with one set, a code outside 0 to 2 fails.
  if ((f.FilterGrass != 0 || f.FilterTurf != 0 || f.FilterDome != 0) &&
      !((f.FilterGrass == 1 && surface == 0) || (f.FilterTurf == 1 && surface == 1) ||
        (f.FilterDome == 1 && surface == 2))) {
    return false;
  }
  return true;
}

TeamRecord CountTeamGames(const SeasonArrays& arrays, const StandingsFilter& filter, int team,
                          int first_week, int last_week) {
  TeamRecord r;
  for (int k = first_week; k <= last_week; ++k) {
    for (int g = 0; g < kSlotsPerWeek; ++g) {
      const int16_t* slot = &arrays.GameData[SeasonArrays::SlotIndex(k, g)];
      const int away_score = slot[SlotAwayScore];
      const int home_score = slot[SlotHomeScore];
      if (away_score + home_score < 1) continue;
      const float spread = arrays.GameLines[SeasonArrays::LineIndex(k, g)];
      const int surface = slot[SlotSurface];
      if (filter.CountAwayGames == 1 && slot[SlotAwayTeam] == team &&
          SidePassesFilter(filter, false, spread, surface)) {
        // The line belongs to the home team, so it is subtracted for the away side and added for
        // the home side.
        CountSide(r, away_score, home_score, static_cast<double>(away_score) - spread);
      }
      if (filter.CountHomeGames == 1 && slot[SlotHomeTeam] == team &&
          SidePassesFilter(filter, true, spread, surface)) {
        CountSide(r, home_score, away_score, static_cast<double>(home_score) + spread);
      }
    }
  }
  return r;
}

std::string RecordText(int a, int b, int c) {
  return std::to_string(a) + " - " + std::to_string(b) + " - " + std::to_string(c);
}

StandingsTable ComputeStandings(const Session& session, const StandingsFilter& filter) {
  StandingsTable table;
  const SeasonArrays& arrays = session.Arrays;
  // 1. The selected week and the first week of its season.
  const double selected = session.Formula.FormulaParams[fpCurrentWeek] - 1.0;
  const int w = static_cast<int>(rt::RoundHalfEven(selected));
  if (!IsLoadedWeek(arrays, w)) {
    table.Error = "There is no loaded week to show the standings of.";
    return table;
  }
  const int s = SeasonFirstWeek(arrays, w);
  try {
    // 2. Each division: count its teams, then sort them by winning percentage.
    for (const DivisionLayout& layout : kDivisions) {
      DivisionBlock block{layout.name, layout.first_row, layout.first_column, {}};
      std::vector<StandingsRow> rows;
      std::vector<float> keys;
      for (int q = 0; q < layout.teams; ++q) {
        const int team = TeamOrder[layout.first_position + q];
        const TeamRecord r = CountTeamGames(arrays, filter, team, s, w);
        StandingsRow row;
        row.Team = team;
        row.Position = q;
        int16_t year = 0;
        row.Name = TeamName(team, year, 3, session);
        row.Record = RecordText(r.Wins, r.Losses, r.Ties);
        row.AtsRecord = RecordText(r.AtsWins, r.AtsLosses, r.Pushes);
        row.PointsFor = r.PointsFor;
        row.PointsAgainst = r.PointsAgainst;
        const int decisions = r.Wins + r.Losses;
        // Ties stay out of the key: 10 - 5 - 1 gives 10 / 15, about 0.667. The -1 places a team
        // without a decision below one that has lost every game, whose key is 0.
        row.WinKey = decisions == 0 ? -1.0f : rt::CSng(static_cast<double>(r.Wins) / decisions);
        keys.push_back(row.WinKey);
        rows.push_back(std::move(row));
      }
      std::vector<int32_t> index(keys.size(), 0);
      // The sort delivers row numbers, best first, and leaves `rows` as it is, so each number must
      // be looked up in the unsorted rows. The third argument is the last index, not the count.
      SortIndex(keys, index, static_cast<int>(keys.size()) - 1, true);
      for (int32_t i : index)
        block.Rows.push_back(rows[i]);
      table.Divisions.push_back(std::move(block));
    }
  } catch (const RunTimeError& e) {
    table.Divisions.clear();
    table.Error = e.description();
  }
  return table;
}

}  // namespace tavex
