#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "season/season_arrays.h"
#include "season/season_loader.h"
#include "season/session.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace tavex::testing {

// A game's box score, the same figures for both teams unless set.
struct Box {
  int home_rush = 100, home_pass = 200, home_rush_att = 25, home_pass_att = 30, home_comp = 18;
  int home_int = 1, home_fum = 1, home_sacks = 2, home_top = 1800;
  int away_rush = 100, away_pass = 200, away_rush_att = 25, away_pass_att = 30, away_comp = 18;
  int away_int = 1, away_fum = 1, away_sacks = 2, away_top = 1800;
  int injuries = 0, weather = 0, psychological = 0, situation = 0;
};

// Season arrays built by hand: seasons of the given numbers of weeks, oldest
// first, the newest being `year`. Weeks are 0-based week indices on the axis.
class SeasonBuilder {
 public:
  SeasonBuilder(std::vector<int> weeks_per_season, int year) {
    const int seasons = static_cast<int>(weeks_per_season.size());
    ResetSeasonArrays(arrays_, seasons);
    arrays_.CurrentYear = static_cast<int16_t>(year);
    arrays_.YearFirstWeek.assign(seasons + 1, 0);
    int w = 0;
    for (int i = 0; i < seasons; ++i) {
      const int season_year = year - (seasons - 1 - i);
      arrays_.YearFirstWeek[seasons - 1 - i] = static_cast<int16_t>(w);
      for (int k = 1; k <= weeks_per_season[i]; ++k, ++w)
        arrays_.WeekLabels.push_back(WeekLabel(k, season_year));
      week_of_season_.resize(w);
      for (int k = 0; k < weeks_per_season[i]; ++k)
        week_of_season_[w - weeks_per_season[i] + k] = k + 1;
    }
  }

  // Puts a game into slot g of week index w; scores -1 and -1 for a game not played.
  SeasonBuilder& Game(int w, int g, int away, int home, int away_score, int home_score,
                      const Box& b = {}, float spread = 0, float total = 0) {
    int16_t* s = arrays_.GameData.data() + SeasonArrays::SlotIndex(w, g);
    const int values[28] = {week_of_season_[w],
                            away,
                            home,
                            away_score,
                            home_score,
                            b.home_top,
                            b.away_top,
                            b.home_rush,
                            b.home_pass,
                            b.home_rush_att,
                            b.home_pass_att,
                            b.home_comp,
                            b.home_int,
                            b.home_fum,
                            b.home_sacks,
                            b.away_rush,
                            b.away_pass,
                            b.away_rush_att,
                            b.away_pass_att,
                            b.away_comp,
                            b.away_int,
                            b.away_fum,
                            b.away_sacks,
                            b.injuries,
                            b.weather,
                            b.psychological,
                            b.situation,
                            0};
    for (int k = 0; k < 28; ++k)
      s[k] = static_cast<int16_t>(values[k]);
    arrays_.GameLines[SeasonArrays::LineIndex(w, g)] = spread;
    arrays_.GameLines[SeasonArrays::LineIndex(w, g) + 1] = total;
    return *this;
  }

  const SeasonArrays& arrays() const { return arrays_; }
  SeasonArrays& arrays() { return arrays_; }

 private:
  SeasonArrays arrays_;
  std::vector<int> week_of_season_;
};

// A host that says nothing.
class QuietHost : public Host {
 public:
  void ShowMessage(const std::string&, const std::string&, MsgIcon) override {}
  bool AskYesNo(const std::string&, const std::string&, MsgIcon) override { return true; }
};

// The bundled seasons `year - seasons + 1` to `year` loaded into a session.
inline void LoadRealSeasons(Session& session, TempFolder& folder, int year, int seasons) {
  session.ProgramFolder = folder.path();
  for (int y = year - seasons + 1; y <= year; ++y)
    CopySeasons(folder.path(), {y});
  session.Arrays.CurrentYear = static_cast<int16_t>(year);
  QuietHost host;
  LoadArray(session, static_cast<int16_t>(seasons), host, rt::CivilDate{2026, 1, 1});
}

// A test suite over the bundled 2000 and 2001 seasons, loaded once per suite
// into `session_` (each suite may change its formula).
class Real2000And2001Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    session_ = new Session;
    LoadRealSeasons(*session_, *folder_, 2001, 2);
  }
  static void TearDownTestSuite() {
    delete session_;
    delete folder_;
    session_ = nullptr;
    folder_ = nullptr;
  }

  static inline TempFolder* folder_ = nullptr;
  static inline Session* session_ = nullptr;
};

}  // namespace tavex::testing
