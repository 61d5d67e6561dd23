// Power ratings and strength of schedule of the prediction engine.
#include <algorithm>

#include "engine/kv_predict.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

// Team numbers index the arrays directly, so the per-team sums below have 32 entries with entry 0
// unused.
constexpr int kHighestTeam = 31;

// A whole-number sum after adding a Single, halves to even.
int RoundedSum(int sum, float value) {
  // Rounding happens at every addition, so the order of games matters: adding 0.5 twice to 0 gives
  // 0, as each 0.5 rounds down to the even 0.
  return static_cast<int>(rt::RoundHalfEven(sum + static_cast<double>(value)));
}

}  // namespace

// Works in passes that build on each other: weekly performances from rolling averages, ratings
// from their sums, then schedule strengths from the ratings. ArrHomeAve and ArrAwayAve serve as
// working storage, so their earlier contents are lost.
void KvPredict::CalcPowerRating(int16_t iWk, int16_t Teamnum) {
  // 1. Erase the members; the weeks taken are the season's weeks before iWk.
  for (auto& row : ArrPowerRating)
    row.fill(0);
  for (auto& row : WeeklyOPR)
    row.fill(0);
  for (auto& row : WeeklyDPR)
    row.fill(0);
  for (auto& row : OPNames)
    row.fill(0);
  const int first = SeasonFirstWeek(*seasons_, iWk - 1);
  SeasonStartWeek = static_cast<int16_t>(first);
  // With iWk 5 and first 0, n is 4 and k runs from 4 to 1 over the zero-based weeks 3 to 0; week
  // iWk itself is left out.
  const int n = iWk - 1 - first;
  const bool one_team = Teamnum >= 1;
  std::array<int, kHighestTeam + 1> games{}, offence{}, defence{};
  const auto& data = seasons_->GameData;
  auto rated_team = [](int team) { return team >= 1 && team <= kHighestTeam; };

  // 2. Game pass, latest week first. Each side's performance is measured
  //    against the opponent's averages entering that week.
  for (int k = n; k >= 1; --k) {
    const int week = first + k - 1;
    const long week_base = SeasonArrays::SlotIndex(week, 0);
    if (week < 0 || week_base + kWeekSize > static_cast<long>(data.size())) continue;
    for (int g = 0; g < kSlotsPerWeek; ++g) {
      const int16_t* slot = data.data() + week_base + g * kSlotSize;
      const int score_sum = slot[SlotHomeScore] + slot[SlotAwayScore];
      // A zero score sum ends the week, so later slots are not read, whereas a negative sum skips
      // just its own slot.
      if (score_sum == 0) break;
      if (score_sum < 0) continue;  // scheduled, not played yet
      const int16_t home = slot[SlotHomeTeam], away = slot[SlotAwayTeam];
      if (one_team && home != Teamnum && away != Teamnum) continue;
      if (!rated_team(home) || !rated_team(away) || k > 22) continue;
      const int16_t games_count = ToInt16(formula_.FormulaParams[fpRollingAverage]);
      // The averages calls take a 1-based week and use games before it, so a game never counts
      // towards the averages it is measured against.
      const int16_t game_week = static_cast<int16_t>(week + 1);

      // Cleared for each side so that a call that computes nothing leaves zeros instead of the
      // previous game's averages.
      ArrHomeAve[0] = ArrHomeAve[1] = ArrAwayAve[0] = ArrAwayAve[1] = 0;
      OPNames[k][home] = away;
      lastgame_opponent(away, game_week, games_count);
      WeeklyOPR[k][home] = static_cast<float>(slot[SlotHomeScore] - double{ArrAwayAve[1]});
      WeeklyDPR[k][home] = static_cast<float>(double{ArrAwayAve[0]} - slot[SlotAwayScore]);
      ++games[home];
      offence[home] = RoundedSum(offence[home], WeeklyOPR[k][home]);
      defence[home] = RoundedSum(defence[home], WeeklyDPR[k][home]);

      ArrHomeAve[0] = ArrHomeAve[1] = ArrAwayAve[0] = ArrAwayAve[1] = 0;
      OPNames[k][away] = home;
      lastgame_team(home, game_week, games_count);
      WeeklyOPR[k][away] = static_cast<float>(slot[SlotAwayScore] - double{ArrHomeAve[1]});
      WeeklyDPR[k][away] = static_cast<float>(double{ArrHomeAve[0]} - slot[SlotHomeScore]);
      ++games[away];
      offence[away] = RoundedSum(offence[away], WeeklyOPR[k][away]);
      defence[away] = RoundedSum(defence[away], WeeklyDPR[k][away]);

      if (one_team) break;
    }
  }

  const int team_low = one_team ? Teamnum : 1;
  const int team_high = one_team ? Teamnum : kHighestTeam;
  // 3. Ratings: 100 plus the mean weekly performance.
  for (int t = team_low; t <= team_high && rated_team(t); ++t) {
    // A divisor of 1 keeps a team without games from dividing by zero, and its ratings come out at
    // 100. An offence sum of 21 over 3 games gives 107.
    const int count = games[t] == 0 ? 1 : games[t];
    auto& r = ArrPowerRating[t];
    r[1] = static_cast<float>(static_cast<double>(offence[t]) / count + 100);
    r[2] = static_cast<float>(static_cast<double>(defence[t]) / count + 100);
    r[3] = static_cast<float>((static_cast<double>(r[1]) + r[2]) / 2);
  }
  // 4. Strength of schedule: the mean ratings of the opponents met.
  for (int t = team_low; t <= team_high && rated_team(t); ++t) {
    auto& r = ArrPowerRating[t];
    int count = 0;
    // Rows without a game hold 0 and are passed over. An opponent met twice counts twice, which
    // weights the mean by games.
    for (int k = std::min(n + 1, 44); k >= 1; --k) {
      const int opponent = OPNames[k][t];
      if (opponent <= 0 || opponent > kHighestTeam) continue;
      ++count;
      r[4] = static_cast<float>(static_cast<double>(r[4]) + ArrPowerRating[opponent][1]);
      r[5] = static_cast<float>(static_cast<double>(r[5]) + ArrPowerRating[opponent][2]);
    }
    if (count == 0) count = 1;
    r[4] = static_cast<float>(static_cast<double>(r[4]) / count);
    r[5] = static_cast<float>(static_cast<double>(r[5]) / count);
    r[6] = static_cast<float>((static_cast<double>(r[4]) + r[5]) / 2);
  }
  // 5. The event.
  if (PowerRating) PowerRating(ArrPowerRating, WeeklyOPR, WeeklyDPR, OPNames);
}

}  // namespace tavex
