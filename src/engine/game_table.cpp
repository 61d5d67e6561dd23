/*
 * Expands a grid's ranges into lists of loop values, numbers the formulas those lists make, and
 * counts wins, losses and ties for whole blocks of them. The GameTable constructor reduces the
 * games to their terms and possible grades; StartGrading then splits the requested rows into pool
 * units, and each unit has AddPicks turn games into windows over the point-difference pairs. Units
 * only read the table and grid values and write separate records, so they need no lock. The window
 * search relies on ascending point differences, so BatchReady has to hold before StartGrading is
 * called.
 */
#include "engine/game_table.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"

namespace tavex {

namespace {

// Values from `from` while not past `to`, growing by `step` in single precision.
std::vector<float> SingleSteps(float from, float to, float step) {
  std::vector<float> values;
  for (float x = from; x <= to; x = static_cast<float>(static_cast<double>(x) + step)) {
    values.push_back(x);
    // At a large x the step can round away completely; without this exit the loop would push the
    // same value forever.
    if (static_cast<float>(static_cast<double>(x) + step) == x) break;
  }
  return values;
}

std::vector<int16_t> PercentSteps(float from, float to) {
  std::vector<int16_t> values;
  // The counter is an int, so the last += 5 cannot overflow the 16-bit range of the ends.
  for (int x = ToInt16(from); x <= ToInt16(to); x += 5)
    values.push_back(static_cast<int16_t>(x));
  return values;
}

// For a test that holds for a prefix of the ascending values: how many pass.
template <class Test>
size_t CountPrefix(const std::vector<double>& v, Test test) {
  // Binary search: everything below low passes and everything from high on fails. An empty list
  // gives 0.
  size_t low = 0, high = v.size();
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (test(v[mid]))
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

// For a test that holds for a suffix of the ascending values: where it starts.
template <class Test>
size_t FirstPassing(const std::vector<double>& v, Test test) {
  // The negated test holds for a prefix, whose length is the index of the first passing value, or
  // the list's size when none passes.
  return CountPrefix(v, [&test](double x) { return !test(x); });
}

}  // namespace

GridValues GridValues::FromRanges(const FormulaArray& from, const FormulaArray& to) {
  GridValues v;
  v.RollingAverage = SingleSteps(from[fpRollingAverage], to[fpRollingAverage], 1.0f);
  v.HomeFieldAdv = SingleSteps(from[fpHomeFieldAdv], to[fpHomeFieldAdv], 1.0f);
  v.MinPointDiff = SingleSteps(from[fpMinPointDiff], to[fpMinPointDiff], 1.0f);
  v.MaxPointDiff = SingleSteps(from[fpMaxPointDiff], to[fpMaxPointDiff], 1.0f);
  v.OffensePct = PercentSteps(from[fpOffensePct], to[fpOffensePct]);
  v.RushingPct = PercentSteps(from[fpRushingPct], to[fpRushingPct]);
  v.TurnoverValue = SingleSteps(from[fpTurnoverValue], to[fpTurnoverValue], 1.0f);
  // Repeated 0.1 steps drift in single precision and may land just above the high end; the
  // half-step margin keeps that last value in.
  v.Multiplier = SingleSteps(
      from[fpMultiplier], static_cast<float>(static_cast<double>(to[fpMultiplier]) + 0.05), 0.1f);
  return v;
}

size_t GridValues::FormulasPerRow() const {
  return MaxPointDiff.size() * OffensePct.size() * RushingPct.size() * TurnoverValue.size() *
         Multiplier.size();
}

size_t GridValues::FormulasPerHomeFieldAdv() const {
  return MinPointDiff.size() * FormulasPerRow();
}

size_t GridValues::RowsPerRollingAverage() const {
  return HomeFieldAdv.size() * MinPointDiff.size();
}

size_t GridValues::FormulasPerRollingAverage() const {
  return HomeFieldAdv.size() * FormulasPerHomeFieldAdv();
}

FormulaValues GridValues::Formula(size_t index) const {
  FormulaValues f;
  // Peels off one mixed-radix digit, so the calls below must run from the fastest list to the
  // slowest. With 3 multipliers and 2 turnover values, index 4 takes multiplier 1 (4 % 3), leaves
  // 1, takes turnover value 1 and leaves 0.
  auto take = [&index](size_t count) {
    const size_t i = index % count;
    index /= count;
    return i;
  };
  f.Multiplier = Multiplier[take(Multiplier.size())];
  f.TurnoverValue = TurnoverValue[take(TurnoverValue.size())];
  f.RushingPct = RushingPct[take(RushingPct.size())];
  f.PassingPct = static_cast<int16_t>(100 - f.RushingPct);
  f.OffensePct = OffensePct[take(OffensePct.size())];
  f.DefensePct = static_cast<int16_t>(100 - f.OffensePct);
  f.MaxPointDiff = MaxPointDiff[take(MaxPointDiff.size())];
  f.MinPointDiff = MinPointDiff[take(MinPointDiff.size())];
  // What remains is the home-field index itself, in range only if the index was below
  // FormulasPerRollingAverage.
  f.HomeFieldAdv = HomeFieldAdv[index];
  return f;
}

bool GridValues::BatchReady() const {
  auto ascending = [](const std::vector<float>& v) {
    for (size_t i = 0; i < v.size(); ++i)
      if (!std::isfinite(v[i]) || (i > 0 && !(v[i - 1] < v[i]))) return false;
    return true;
  };
  return ascending(MinPointDiff) && ascending(MaxPointDiff);
}

GameTable::GameTable(std::vector<Game> games, std::vector<Week> weeks, const PickRules& rules)
    : games_(std::move(games)), weeks_(std::move(weeks)), rules_(rules) {
  // Only picked, played games with a line to pick against can change a
  // record; keep them with their grades worked out once.
  for (const Game& game : games_) {
    const GameInputs& in = game.In;
    // Dropping a game here affects records only; games_ still holds it.
    if (!in.Pickable || !in.Played() || (rules_.Totals && in.Total == 0)) continue;
    Graded g;
    std::copy(game.Columns.begin() + 1, game.Columns.begin() + 13, g.Yards.begin());
    g.Turnover = game.Columns[13];
    g.HomePower = game.Columns[14];
    g.AwayPower = game.Columns[15];
    g.HalfOther = in.OtherFactors / 2.0;
    g.Spread = in.Spread;
    g.Total = in.Total;
    if (rules_.Totals) {
      const float actual = static_cast<float>(in.HomeScore + in.AwayScore);
      g.Grade1 = GradeUnder(actual, in.Total);
      g.Grade2 = GradeOver(actual, in.Total);
      // Window 1 is the under pick, so an overs-only run turns it off, and an unders-only run
      // turns off window 2.
      g.Counts1 = rules_.OversOnly == 0;
      g.Counts2 = rules_.UndersOnly == 0;
    } else {
      g.Grade1 = GradeHomePick(in.HomeScore, in.AwayScore, in.Spread);
      g.Grade2 = GradeAwayPick(in.HomeScore, in.AwayScore, in.Spread);
      g.Counts1 = rules_.HomePickAllowed(in.Spread);
      g.Counts2 = rules_.AwayPickAllowed(in.Spread);
    }
    if (g.Counts1 || g.Counts2) graded_.push_back(g);
  }
}

void GameTable::StartGrading(const GridValues& v, size_t first_row, size_t end_row,
                             WorkerPool& pool, Record* out) const {
  const size_t n_min = v.MinPointDiff.size();
  // One unit of work per home-field advantage of the rows, % offense, %
  // rushing and turnover value; each grades every multiplier and
  // point-difference pair of its rows.
  size_t units = 0;
  if (n_min > 0 && end_row > first_row) {
    // Counts partly covered home-field values too: with 4 minimums, rows 2 to 9 give 9 / 4 - 2 / 4
    // + 1 = 3.
    const size_t hfa_count = (end_row - 1) / n_min - first_row / n_min + 1;
    units = hfa_count * v.OffensePct.size() * v.RushingPct.size() * v.TurnoverValue.size();
  }
  pool.Start(units, [this, &v, first_row, end_row, out](size_t unit) {
    GradeUnit(v, first_row, end_row, unit, out);
  });
}

void GameTable::GradeUnit(const GridValues& v, size_t first_row, size_t end_row, size_t unit,
                          Record* out) const {
  const size_t n_min = v.MinPointDiff.size(), n_max = v.MaxPointDiff.size();
  const size_t n_off = v.OffensePct.size(), n_rush = v.RushingPct.size();
  const size_t n_to = v.TurnoverValue.size(), n_mult = v.Multiplier.size();
  // Decodes the unit with turnover value fastest. With 2 turnover values, 3 rushing and 2 offense
  // percentages, unit 17 is turnover 1, rushing 2, offense 0 and the second home-field value.
  // These sizes are nonzero here, since otherwise there would be no units.
  const size_t to_i = unit % n_to;
  const size_t rush_i = unit / n_to % n_rush;
  const size_t off_i = unit / n_to / n_rush % n_off;
  const size_t hfa_i = first_row / n_min + unit / n_to / n_rush / n_off;
  if (n_min == 0 || n_max == 0 || n_mult == 0) return;
  // The minimum point differences of this home-field advantage's rows.
  const size_t hfa_row = hfa_i * n_min;
  // Clips to the requested rows: with 4 minimums and rows 2 to 9, the first home-field value
  // covers minimums 2 to 3 and the last covers 0 to 1.
  const size_t min_low = std::max(first_row, hfa_row) - hfa_row;
  const size_t min_end = std::min(end_row, hfa_row + n_min) - hfa_row;

  // 1. Terms of the percentages and the turnover value, once per game.
  const int16_t off = v.OffensePct[off_i], def = static_cast<int16_t>(100 - off);
  const int16_t rush = v.RushingPct[rush_i], pass = static_cast<int16_t>(100 - rush);
  const size_t count = graded_.size();
  std::vector<float> home_ratio(count), away_ratio(count);
  std::vector<double> turnover(count);
  // Neither ratio depends on the multiplier or the point differences, so this work is shared by
  // all of the unit's formulas.
  for (size_t g = 0; g < count; ++g) {
    const auto& c = graded_[g].Yards;  // c[0] is column 1
    home_ratio[g] = ScoreRatio(ExpectedYards(rush, pass, c[0], c[1], c[2], c[3]),
                               YardsPerPoint(off, def, c[8], c[9]));
    away_ratio[g] = ScoreRatio(ExpectedYards(rush, pass, c[4], c[5], c[6], c[7]),
                               YardsPerPoint(off, def, c[10], c[11]));
    turnover[g] = TurnoverTerm(v.TurnoverValue[to_i], graded_[g].Turnover);
  }
  const double half_hfa = static_cast<double>(v.HomeFieldAdv[hfa_i]) / 2.0;
  std::vector<double> min_pd(v.MinPointDiff.begin(), v.MinPointDiff.end());
  std::vector<double> max_pd(v.MaxPointDiff.begin(), v.MaxPointDiff.end());

  // 2. Per multiplier: every game's pick regions over the point-difference
  //    pairs as corners, then each pair's record from the corner sums.
  const size_t plane = (n_min + 1) * (n_max + 1);
  std::vector<int32_t> corners(3 * plane);
  std::vector<int32_t> column(n_max);
  const size_t inner = n_off * n_rush * n_to * n_mult;
  for (size_t mult_i = 0; mult_i < n_mult; ++mult_i) {
    std::fill(corners.begin(), corners.end(), 0);
    const double mult = v.Multiplier[mult_i];
    if (rules_.Totals) {
      if (rules_.PowerRatings)
        AddPicks<true, true>(home_ratio, away_ratio, turnover, half_hfa, mult, min_pd, max_pd,
                             corners);
      else
        AddPicks<true, false>(home_ratio, away_ratio, turnover, half_hfa, mult, min_pd, max_pd,
                              corners);
    } else {
      if (rules_.PowerRatings)
        AddPicks<false, true>(home_ratio, away_ratio, turnover, half_hfa, mult, min_pd, max_pd,
                              corners);
      else
        AddPicks<false, false>(home_ratio, away_ratio, turnover, half_hfa, mult, min_pd, max_pd,
                               corners);
    }
    // Must follow the same digit order as GridValues::Formula, or records would be matched with
    // the wrong formulas.
    const size_t unit_offset = ((off_i * n_rush + rush_i) * n_to + to_i) * n_mult + mult_i;
    for (int grade = 0; grade < 3; ++grade) {
      std::fill(column.begin(), column.end(), 0);
      // Walking i downward, column[j] collects the corners with a > i, and the running sum adds
      // those with c <= j: exactly the windows covering pair (i, j). A corner (2, 1) is thus
      // counted for i = 0 and 1 and every j from 1 up.
      for (size_t i = n_min; i-- > min_low;) {
        const int32_t* row = corners.data() + grade * plane + (i + 1) * (n_max + 1);
        int32_t sum = 0;
        for (size_t j = 0; j < n_max; ++j) {
          column[j] += row[j];
          sum += column[j];
          // Rows past the requested end write nothing but still have to be added, because their
          // corners cover the lower rows.
          if (i >= min_end) continue;
          Record& r = out[((hfa_row + i - first_row) * n_max + j) * inner + unit_offset];
          (grade == 0 ? r.Wins : grade == 1 ? r.Losses : r.Ties) = sum;
        }
      }
    }
  }
}

// Adds each game's picks at one multiplier. A pick window holds for a prefix
// of the ascending minimum point differences and a suffix of the maximum ones,
// so a game's picks cover the pairs (i, j) with i < a and j >= c: the corner
// (a, c). Window 2 counts only outside window 1.
template <bool kTotals, bool kPower>
void GameTable::AddPicks(const std::vector<float>& home_ratio, const std::vector<float>& away_ratio,
                         const std::vector<double>& turnover, double half_hfa, double mult,
                         const std::vector<double>& min_pd, const std::vector<double>& max_pd,
                         std::vector<int32_t>& corners) const {
  const size_t stride = max_pd.size() + 1;
  const size_t plane = (min_pd.size() + 1) * stride;
  for (size_t g = 0; g < graded_.size(); ++g) {
    const Graded& game = graded_[g];
    float home = PredictedHome(mult * home_ratio[g], half_hfa, turnover[g], game.HalfOther);
    float away = PredictedAway(mult * away_ratio[g], half_hfa, turnover[g], game.HalfOther);
    if (kPower) {
      home = AddPowerTerm(home, game.HomePower);
      away = AddPowerTerm(away, game.AwayPower);
    }
    // Clamped after the power term and before any comparison, so a negative prediction counts as 0
    // in the windows.
    if (home < 0) home = 0;
    if (away < 0) away = 0;
    // Starts window 1 empty: no minimum passes and no maximum does.
    size_t a1 = 0, c1 = max_pd.size(), a2, c2;
    if (kTotals) {
      const double predicted = static_cast<float>(static_cast<double>(home) + away);
      const double line = game.Total;
      if (game.Counts1) {
        a1 = CountPrefix(min_pd, [&](double m) { return line - m > predicted; });
        c1 = FirstPassing(max_pd, [&](double m) { return line - m < predicted; });
      }
      a2 = CountPrefix(min_pd, [&](double m) { return m + line < predicted; });
      c2 = FirstPassing(max_pd, [&](double m) { return m + line > predicted; });
    } else {
      const double home_d = home, away_d = away;
      const double home_side = home_d + game.Spread, away_side = away_d - game.Spread;
      // Unlike the totals branch, this does not look at Counts1: a home pick that the filters
      // reject still keeps the away pick from counting. With home 24, away 20 and spread -3 the
      // test is m + 20 < 21, so a minimum of 0 passes and 1 does not.
      a1 = CountPrefix(min_pd, [&](double m) { return m + away_d < home_side; });
      c1 = FirstPassing(max_pd, [&](double m) { return m + away_d > home_side; });
      a2 = CountPrefix(min_pd, [&](double m) { return m + home_d < away_side; });
      c2 = FirstPassing(max_pd, [&](double m) { return m + home_d > away_side; });
    }
    // The grade's value selects the plane, which works because the constructor never stores
    // Grade::None.
    if (game.Counts1) ++corners[static_cast<int>(game.Grade1) * plane + a1 * stride + c1];
    if (game.Counts2) {
      int32_t* grade2 = corners.data() + static_cast<int>(game.Grade2) * plane;
      ++grade2[a2 * stride + c2];
      // Takes the overlap of both windows back out of window 2. Windows (2, 1) and (3, 0) overlap
      // in the corner (2, 1), that is i < 2 and j >= 1. If window 1 is empty, the corner lands
      // where it is never read or covers nothing.
      --grade2[std::min(a1, a2) * stride + std::max(c1, c2)];
    }
  }
}

}  // namespace tavex
