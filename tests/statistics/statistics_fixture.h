#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "season/season_file.h"
#include "statistics/stats_table.h"

namespace tavex::testing {

// A bundled season loaded with the one before it, city names, the season
// to date, no discard, no separate home and away games.
class RealSeasons {
 public:
  explicit RealSeasons(int year, int seasons = 2) {
    LoadRealSeasons(session_, folder_, year, seasons);
    Reset();
  }
  // Back to city names, the season to date, both options off.
  void Reset() {
    session_.CityNames = true;
    FormulaArray& fp = session_.Formula.FormulaParams;
    fp[fpRollingAverage] = 0;
    fp[fpSeparateHomeAway] = 0;
    fp[fpDiscardHighLow] = 0;
  }
  // Selects "Wk <week> of <year>" in the week box.
  void Select(int year, int week) {
    const int w = WeekIndexOf(session_.Arrays, year, week);
    ASSERT_GE(w, 0) << WeekLabel(week, year);
    session_.Formula.FormulaParams[fpCurrentWeek] = static_cast<float>(w + 1);
  }
  Session& session() { return session_; }

 private:
  TempFolder folder_;
  Session session_;
};

// Tests sharing one load of 2001 with 2000; before each test RealSeasons'
// defaults and "Wk 18 of 2001" (the week after the regular season).
class Season2001Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { seasons_ = new RealSeasons(2001); }
  static void TearDownTestSuite() {
    delete seasons_;
    seasons_ = nullptr;
  }
  void SetUp() override {
    seasons_->Reset();
    seasons_->Select(2001, 18);
  }
  Session& session() { return seasons_->session(); }
  static inline RealSeasons* seasons_ = nullptr;
};

// A team's figures summed straight from the records of a season file.
struct TeamSums {
  int games = 0;
  int points = 0, points_allowed = 0;
  int rush_yards = 0, rush_yards_allowed = 0;
  int rush_att = 0, rush_att_allowed = 0;
  int pass_yards = 0, pass_yards_allowed = 0;
  int pass_att = 0, pass_att_allowed = 0;
  int completions = 0, completions_allowed = 0;
  int ints = 0, ints_made = 0;
  int fumbles_lost = 0, opp_fumbles_lost = 0;
  int top = 0, top_allowed = 0;  // seconds
};

// Sums of every team over the played games of weeks first..last of a bundled season.
inline std::map<int, TeamSums> SumSeason(int year, int first, int last) {
  SeasonFileContents contents;
  std::string error;
  EXPECT_TRUE(ReadSeasonFile(SeasonDataFolder() / (std::to_string(year) + ".nfl"), contents, error))
      << error;
  std::map<int, TeamSums> sums;
  for (const GameRecord& r : contents.records) {
    if (r.Week < first || r.Week > last || !IsPlayed(r)) continue;
    TeamSums& h = sums[r.HomeTeam];
    TeamSums& a = sums[r.AwayTeam];
    ++h.games, ++a.games;
    h.points += r.HomeScore, a.points += r.AwayScore;
    h.points_allowed += r.AwayScore, a.points_allowed += r.HomeScore;
    h.rush_yards += r.HomeRushYards, a.rush_yards += r.AwayRushYards;
    h.rush_yards_allowed += r.AwayRushYards, a.rush_yards_allowed += r.HomeRushYards;
    h.rush_att += r.HomeRushAtt, a.rush_att += r.AwayRushAtt;
    h.rush_att_allowed += r.AwayRushAtt, a.rush_att_allowed += r.HomeRushAtt;
    h.pass_yards += r.HomePassYards, a.pass_yards += r.AwayPassYards;
    h.pass_yards_allowed += r.AwayPassYards, a.pass_yards_allowed += r.HomePassYards;
    h.pass_att += r.HomePassAtt, a.pass_att += r.AwayPassAtt;
    h.pass_att_allowed += r.AwayPassAtt, a.pass_att_allowed += r.HomePassAtt;
    h.completions += r.HomePassComp, a.completions += r.AwayPassComp;
    h.completions_allowed += r.AwayPassComp, a.completions_allowed += r.HomePassComp;
    h.ints += r.HomeInt, a.ints += r.AwayInt;
    h.ints_made += r.AwayInt, a.ints_made += r.HomeInt;
    h.fumbles_lost += r.HomeFumblesLost, a.fumbles_lost += r.AwayFumblesLost;
    h.opp_fumbles_lost += r.AwayFumblesLost, a.opp_fumbles_lost += r.HomeFumblesLost;
    const int home_top = r.HomeTopMin * 60 + r.HomeTopSec;
    const int away_top = r.AwayTopMin * 60 + r.AwayTopSec;
    h.top += home_top, a.top += away_top;
    h.top_allowed += away_top, a.top_allowed += home_top;
  }
  return sums;
}

// The texts of a row's cells, columns past the written ones as "".
inline std::vector<std::string> Texts(const StatsRow& row, size_t columns) {
  std::vector<std::string> texts(columns);
  for (size_t c = 0; c < row.cells.size() && c < columns; ++c)
    texts[c] = row.cells[c].text;
  return texts;
}

}  // namespace tavex::testing
