// Rolling averages of the prediction engine: a team's totals and averages over
// its recent played games before a week.
#include "engine/kv_predict.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

// GameData offsets added to totals element k when the team played the away
// side (first) or the home side (second) of a game; element 18 is the count.
struct TotalsColumn {
  int away;
  int home;
};
constexpr std::array<TotalsColumn, 21> kTotalsColumns = {{
    {SlotAwayScore, SlotHomeScore},
    {SlotAwayRushYards, SlotHomeRushYards},
    {SlotAwayPassYards, SlotHomePassYards},
    {SlotAwayPassAtt, SlotHomePassAtt},
    {SlotAwayRushAtt, SlotHomeRushAtt},
    {SlotAwayPassComp, SlotHomePassComp},
    {SlotAwayInt, SlotHomeInt},
    {SlotAwayFumbles, SlotHomeFumbles},
    {SlotAwaySacks, SlotHomeSacks},
    {SlotHomeScore, SlotAwayScore},
    {SlotHomeRushYards, SlotAwayRushYards},
    {SlotHomePassYards, SlotAwayPassYards},
    {SlotHomePassAtt, SlotAwayPassAtt},
    {SlotHomeRushAtt, SlotAwayRushAtt},
    {SlotHomePassComp, SlotAwayPassComp},
    {SlotHomeInt, SlotAwayInt},
    {SlotHomeFumbles, SlotAwayFumbles},
    {SlotHomeSacks, SlotAwaySacks},
    {-1, -1},
    {SlotAwayTop, SlotHomeTop},
    {SlotHomeTop, SlotAwayTop},
}};

// Adds (sign +1) or subtracts (-1) a game's figures to the totals, taking the
// columns of the side the team played.
void AddGame(StatTotals& totals, const int16_t* slot, bool away_side, int sign) {
  for (size_t k = 0; k < kTotalsColumns.size(); ++k) {
    if (k == 18) continue;
    const int column = away_side ? kTotalsColumns[k].away : kTotalsColumns[k].home;
    totals[k] = static_cast<float>(static_cast<double>(totals[k]) + sign * slot[column]);
  }
}

// Averages element k := num / den x factor, stored as a Single. 0 / 0 leaves
// the undefined value and goes on; a nonzero value over 0 leaves an infinity
// and returns false: the computation ends there.
bool Quotient(StatAverages& a, int k, double num, double den, double factor = 1.0) {
  a[k] = static_cast<float>(num / den * factor);
  return !(den == 0 && num != 0);
}

// Elements 0-33 of the averages in ascending order from the totals t over n
// games. False when a division by zero ended the computation.
bool ComputeAverages(const StatTotals& t, int n, StatAverages& a) {
  const double d = n;
  auto sum = [&](int i, int j) { return static_cast<double>(t[i]) + t[j]; };
  if (!(Quotient(a, 0, t[0], d) && Quotient(a, 1, t[9], d) && Quotient(a, 2, t[1], d) &&
        Quotient(a, 3, t[10], d) && Quotient(a, 4, t[2], d) && Quotient(a, 5, t[11], d)))
    return false;
  a[6] = t[0] == 0 ? 100.0f : static_cast<float>(sum(1, 2) / t[0]);
  a[7] = t[9] == 0 ? 100.0f : static_cast<float>(sum(10, 11) / t[9]);
  if (!(Quotient(a, 8, t[1], t[4]) && Quotient(a, 9, t[10], t[13]) && Quotient(a, 10, t[2], t[5]) &&
        Quotient(a, 11, t[11], t[14]) && Quotient(a, 12, t[2], t[3]) &&
        Quotient(a, 13, t[11], t[12]) && Quotient(a, 14, t[5], t[3], 100.0) &&
        Quotient(a, 15, t[14], t[12], 100.0)))
    return false;
  // Per-game figures 16-27: totals 3, 12, 4, 13, 5, 14, 6, 15, 7, 16, 8, 17.
  constexpr std::array<int, 12> kPerGame = {3, 12, 4, 13, 5, 14, 6, 15, 7, 16, 8, 17};
  for (size_t i = 0; i < kPerGame.size(); ++i)
    Quotient(a, static_cast<int>(16 + i), t[kPerGame[i]], d);
  if (!(Quotient(a, 28, t[0], sum(1, 2), 100.0) && Quotient(a, 29, t[9], sum(10, 11), 100.0)))
    return false;
  // Element 30: the raw giveaways plus the takeaways per two games.
  a[30] = static_cast<float>(sum(6, 7) + sum(15, 16) / (2 * n));
  a[31] = static_cast<float>(n);
  Quotient(a, 32, t[19], d);
  Quotient(a, 33, t[20], d);
  return true;
}

}  // namespace

void KvPredict::lastgame_opponent(int16_t opp, int16_t w1, int16_t sRola) {
  if (RollingAverages(opp, w1, sRola, Side::Away) && Stats)
    Stats(ArrHomeStat, ArrAwayStat, ArrHomeAve, ArrAwayAve);
}

void KvPredict::lastgame_team(int16_t tem, int16_t w1, int16_t sRola) {
  RollingAverages(tem, w1, sRola, Side::Home);
}

void KvPredict::highlowopp(const std::string& opp, int16_t HighW, int16_t HighG, int16_t LowW,
                           int16_t LowG) {
  HighLow(Side::Away, opp, HighW, HighG, LowW, LowG);
}

void KvPredict::highlowtem(const std::string& tem, int16_t HighW, int16_t HighG, int16_t LowW,
                           int16_t LowG) {
  HighLow(Side::Home, tem, HighW, HighG, LowW, LowG);
}

void KvPredict::HighLow(Side side, const std::string& team_text, int HighW, int HighG, int LowW,
                        int LowG) {
  StatTotals& totals = side == Side::Away ? ArrAwayStat : ArrHomeStat;
  const double team = rt::Val(team_text);
  const auto& data = seasons_->GameData;
  auto slot_at = [&](int w, int g) -> const int16_t* {
    const long base = SeasonArrays::SlotIndex(w, g);
    if (w < 0 || g < 0 || base + kSlotSize > static_cast<long>(data.size())) return nullptr;
    return data.data() + base;
  };
  // 1. The high game: its away side tested first.
  const int16_t* high = slot_at(HighW, HighG);
  if (high == nullptr) return;
  if (high[SlotAwayTeam] == team)
    AddGame(totals, high, true, -1);
  else if (high[SlotHomeTeam] == team)
    AddGame(totals, high, false, -1);
  // 2. The low game: its home side tested first.
  const int16_t* low = slot_at(LowW, LowG);
  if (low == nullptr) return;
  if (low[SlotHomeTeam] == team)
    AddGame(totals, low, false, -1);
  else if (low[SlotAwayTeam] == team)
    AddGame(totals, low, true, -1);
}

bool KvPredict::RollingAverages(int16_t team, int16_t w1, int16_t sRola, Side side) {
  // 1. A negative team changes nothing.
  if (team < 0) return false;
  // 2. Reset the side's arrays.
  StatTotals& totals = side == Side::Away ? ArrAwayStat : ArrHomeStat;
  StatAverages& averages = side == Side::Away ? ArrAwayAve : ArrHomeAve;
  totals.fill(0);
  averages.fill(0);
  // 3. Counters and the trackers of the highest and lowest margin. The second
  //    game taken stands in as the low game when every margin is equal.
  int counted = 0;
  int high_margin = -100, low_margin = 100;
  int high_w = 0, high_g = 0, low_w = 0, low_g = 0, second_w = 0, second_g = 0;
  // 4.-6. Season start, the season-to-date flag and the games wanted.
  SeasonStartWeek = SeasonFirstWeek(*seasons_, w1 - 1);
  FormulaArray& fp = formula_.FormulaParams;
  fp[fpSeasonToDate] = fp[fpRollingAverage] == 0 ? 1.0f : 0.0f;
  const int wanted = (fp[fpSeasonToDate] != 0 || sRola < 1) ? w1 - SeasonStartWeek - 1 : sRola;
  const bool held_at_season_start = SeasonStartWeek <= fp[fpCurrentWeek] && fp[fpSeasonToDate] == 1;
  const int primary = side == Side::Away ? SlotAwayTeam : SlotHomeTeam;
  const int secondary = side == Side::Away ? SlotHomeTeam : SlotAwayTeam;
  const auto& data = seasons_->GameData;

  // 7. Walk back week by week, taking at most one played game a week.
  for (int walked = 0; counted < wanted; ++walked) {
    const int week = w1 - 2 - walked;
    if (week < 0) break;
    if (held_at_season_start && week < SeasonStartWeek) break;
    for (int g = 0; g < kSlotsPerWeek; ++g) {
      const long base = SeasonArrays::SlotIndex(week, g);
      if (base + kSlotSize > static_cast<long>(data.size())) return false;
      const int16_t* slot = data.data() + base;
      if (slot[SlotHomeTeam] + slot[SlotAwayTeam] == 0) break;
      const bool played = slot[SlotAwayScore] + slot[SlotHomeScore] > 0;
      int taken_side;
      if (slot[primary] == team && played)
        taken_side = primary;
      else if (fp[fpSeparateHomeAway] == 0 && slot[secondary] == team && played)
        taken_side = secondary;
      else
        continue;
      const bool away_side = taken_side == SlotAwayTeam;
      ++counted;
      if (fp[fpDiscardHighLow] == 1) {
        const int margin = away_side ? slot[SlotAwayScore] - slot[SlotHomeScore]
                                     : slot[SlotHomeScore] - slot[SlotAwayScore];
        if (margin > high_margin) high_margin = margin, high_w = week, high_g = g;
        if (margin < low_margin) low_margin = margin, low_w = week, low_g = g;
        if (counted == 2) second_w = week, second_g = g;
      }
      AddGame(totals, slot, away_side, 1);
      break;
    }
  }

  // 8. Discard the high and the low game.
  if (fp[fpDiscardHighLow] == 1) {
    if (high_w == low_w && high_g == low_g && counted >= 2) low_w = second_w, low_g = second_g;
    HighLow(side, std::to_string(team), high_w, high_g, low_w, low_g);
    counted -= 2;
  }

  // 9. The count and the averages.
  if (counted < 1) return false;
  totals[18] = static_cast<float>(counted);
  return ComputeAverages(totals, counted, averages);
}

}  // namespace tavex
