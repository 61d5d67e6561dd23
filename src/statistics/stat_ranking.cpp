#include "statistics/stat_ranking.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/kv_predict.h"
#include "season/team_tables.h"
#include "statistics/stat_codes.h"
#include "statistics/time_text.h"

namespace tavex {

namespace {

// One ranked team: its name and, when the engine counted games for it, the
// games and the statistic.
struct Entry {
  std::string name;
  bool has_figures = false;
  float games = 0;
  float value = 0;
};

// The statistic of a code from a side's totals and averages.
float StatOf(int code, const StatTotals& totals, const StatAverages& averages) {
  return code <= 18 ? totals[code - 1] : averages[code - 100];
}

bool ValidCode(int code) {
  return (code >= 1 && code <= 18) || (code >= 100 && code <= 133);
}

// Whether a row counts in the average: figures that are a number.
bool Counts(const Entry& e) {
  return e.has_figures && std::isfinite(e.value);
}

}  // namespace

StatsTable StatRanking(Session& session, int code) {
  StatsTable table;
  table.heading = StatHeading(code);
  table.grid_share = 0.75;
  table.width_of = WindowWidth::Outer;
  table.columns = {{"1", "Team Name", 0.22}, {"2", "Games", 0.1},      {"3", "Stat", 0.1},
                   {"4", "", 0.11},          {"5", "Team Name", 0.22}, {"6", "Games", 0.1},
                   {"7", "Stat", 0.1}};
  if (!ValidCode(code)) return table;

  // 1. Collect the teams; the engine's Stats event fills the last row (or
  //    the last two rows, home team then away team).
  const FormulaArray& fp = session.Formula.FormulaParams;
  const int16_t week = ToInt16(fp[fpCurrentWeek]);
  const int16_t games = ToInt16(fp[fpRollingAverage]);
  const bool separate = fp[fpSeparateHomeAway] != 0;
  const SeasonArrays& arrays = session.Arrays;
  std::vector<Entry> entries;
  auto name_of = [&](int team) {
    int16_t year = 0;
    return TeamName(team, year, 3, session);
  };
  auto fill = [&](Entry& e, const StatTotals& totals, const StatAverages& averages) {
    e.has_figures = true;
    e.games = totals[18];
    e.value = StatOf(code, totals, averages);
  };
  KvPredict engine(arrays, session.Formula);
  engine.Stats = [&](StatTotals& home_stat, StatTotals& away_stat, StatAverages& home_ave,
                     StatAverages& away_ave) {
    if (separate) fill(entries[entries.size() - 2], home_stat, home_ave);
    fill(entries.back(), away_stat, away_ave);
  };
  if (!separate) {
    for (int team = 1; team <= kTeamCount; ++team) {
      entries.push_back({name_of(team)});
      engine.lastgame_opponent(static_cast<int16_t>(team), week, games);
    }
  } else if (week >= 1 && WeekInArrays(arrays, week - 1)) {
    for (int g = 0; g < kSlotsPerWeek; ++g) {
      const int16_t* slot = arrays.GameData.data() + SeasonArrays::SlotIndex(week - 1, g);
      if (slot[SlotAwayScore] + slot[SlotHomeScore] == 0) continue;
      entries.push_back({name_of(slot[SlotHomeTeam])});
      entries.push_back({name_of(slot[SlotAwayTeam])});
      engine.lastgame_team(slot[SlotHomeTeam], week, games);
      engine.lastgame_opponent(slot[SlotAwayTeam], week, games);
    }
  }

  // 2. Sort on the statistic, then by name; rows without figures last.
  const bool ascending = RanksAscending(code);
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (Counts(a) != Counts(b)) return Counts(a);
    if (a.has_figures != b.has_figures) return a.has_figures;
    if (Counts(a) && a.value != b.value) return ascending ? a.value < b.value : a.value > b.value;
    return a.name < b.name;
  });

  // 3. Lay the rows out in two halves and sum the figures.
  const int n_rows = static_cast<int>(entries.size());
  const bool time = IsTimeCode(code);
  float sum = 0;
  int without = 0;
  for (int i = 1; i <= n_rows; ++i) {
    const Entry& e = entries[i - 1];
    std::vector<StatsCell> cells = {{e.name}, {}, {}};
    if (e.has_figures) {
      cells[1].text = NumberText(e.games);
      cells[2].text = time ? TimeText(e.value) : DecimalText(e.value);
    }
    if (static_cast<double>(table.rows.size()) <= n_rows / 2.0) {
      table.rows.push_back({cells});
    } else {
      StatsRow& row = table.rows[i - static_cast<int>(table.rows.size()) - 1];
      row.cells.resize(3);
      row.cells.push_back({});
      row.cells.insert(row.cells.end(), cells.begin(), cells.end());
    }
    if (Counts(e))
      sum = static_cast<float>(static_cast<double>(sum) + e.value);
    else
      ++without;
  }

  // 4. The average of the teams with figures, in the last row's right half.
  const int counted = n_rows - without;
  if (counted != 0) {
    const double mean = static_cast<double>(sum) / counted;
    StatsRow& last = table.rows.back();
    last.cells.resize(7);
    last.cells[4] = {separate ? "Average" : "League Ave.", true};
    last.cells[6] = time ? StatsCell{TimeText(mean), false} : StatsCell{DecimalText(mean), true};
  }
  return table;
}

}  // namespace tavex
