/*
 * Checks PredictGame one game at a time against exact expected scores, picks and grades. Small
 * builders turn target scores into input columns and neutral weights, so a case depends only on
 * its line, its rules and the actual result. Tables of cases then walk the edges of the pick
 * windows, first for sides and then for totals. An actual score of -1 marks a game that has not
 * been played.
 */
#include "engine/game_prediction.h"

#include <gtest/gtest.h>

#include <array>

namespace tavex {
namespace {

// Columns that predict exactly `home` and `away` with NeutralFormula():
// expected yards (c1 + c2 + c3 + c4) / 2 over one yard per point.
std::array<float, 16> Columns(float home, float away) {
  // Slots left at 0 include the turnover difference in c[13] and the power terms in c[14] and
  // c[15], so these add nothing unless a test sets them.
  std::array<float, 16> c{};
  for (int k = 1; k <= 4; ++k)
    c[k] = home / 2;
  for (int k = 5; k <= 8; ++k)
    c[k] = away / 2;
  for (int k = 9; k <= 12; ++k)
    c[k] = 1;
  return c;
}

// Home field advantage and turnover value keep their defaults here; a test that needs them sets
// them on the returned formula.
FormulaValues NeutralFormula(float min_pd, float max_pd) {
  FormulaValues f;
  f.MinPointDiff = min_pd;
  f.MaxPointDiff = max_pd;
  f.OffensePct = f.DefensePct = f.PassingPct = f.RushingPct = 50;
  f.Multiplier = 1;
  return f;
}

GameInputs Game(const std::array<float, 16>& c, float spread, int home_score, int away_score,
                float total = 0) {
  GameInputs in;
  // Only the address is kept, so the array must outlive every use of the returned inputs.
  in.Columns = c.data();
  in.Spread = spread;
  in.Total = total;
  in.HomeScore = static_cast<int16_t>(home_score);
  in.AwayScore = static_cast<int16_t>(away_score);
  // The fixed team numbers come back as picks: 9 is the home side, 5 the away side.
  in.HomeTeam = 9;
  in.AwayTeam = 5;
  return in;
}

TEST(GamePrediction, WorkedExampleGivesTheScoresAsSingles) {
  // Home: the pairs average 115 and 225 yards, and 2 x (0.4 x 115 + 0.6 x 225) = 362. Over 15.5
  // yards per point that is 23.3548, plus 1.5 for home field, 0.2 for turnovers and 1.5 for other
  // factors. Away: 322 / 13.5 = 23.8519, less the same 3.2.
  const std::array<float, 16> c = {0,   120, 110, 220, 230, 100, 90, 200,
                                   210, 15,  16,  14,  13,  1,   0,  0};
  FormulaValues f;
  f.RushingPct = 40;
  f.PassingPct = 60;
  f.OffensePct = 50;
  f.DefensePct = 50;
  f.Multiplier = 1;
  f.HomeFieldAdv = 3;
  f.TurnoverValue = 2;
  GameInputs in = Game(c, 0, 0, 0);
  in.OtherFactors = 3;
  const GamePrediction p = PredictGame(in, f, PickRules{});
  // The exact sum, about 26.5548387, lies nearer to the next lower single. The expected value
  // therefore pins the rounding of the intermediate steps, and a change of their precision or
  // order can fail here.
  EXPECT_EQ(p.Home, 26.554840087890625f);
  EXPECT_EQ(p.Away, 20.651851654052734f);
  EXPECT_EQ(static_cast<double>(p.Home), 26.554840087890625);
  EXPECT_EQ(static_cast<double>(p.Away), 20.651851654052734);
}

TEST(GamePrediction, PowerTermsZeroRatiosAndTheFloorOfZero) {
  std::array<float, 16> c = Columns(20, 14);
  // With power ratings on, c[14] is added to the home score and c[15] to the away score: 20 + 2.5
  // = 22.5.
  c[14] = 2.5f;
  c[15] = -30;
  PickRules rules;
  rules.PowerRatings = true;
  FormulaValues f = NeutralFormula(0, 99);
  GamePrediction p = PredictGame(Game(c, 0, 0, 0), f, rules);
  EXPECT_EQ(p.Home, 22.5f);
  EXPECT_EQ(p.Away, 0.0f);  // 14 - 30 is below 0

  // No yards per home point: the home ratio is 0, leaving HFA / 2 + turnovers.
  c = Columns(20, 14);
  c[9] = c[10] = 0;
  c[13] = 3;  // turnover difference
  f.HomeFieldAdv = 4;
  f.TurnoverValue = 1;
  p = PredictGame(Game(c, 0, 0, 0), f, PickRules{});
  // Half of the advantage of 4 is 2.0, and a turnover difference of 3 at value 1 counts a tenth,
  // 0.3. The away team loses the same amounts.
  EXPECT_EQ(p.Home, static_cast<float>(2.0 + 0.3));
  EXPECT_EQ(p.Away, static_cast<float>(14 - 2.0 - 0.3));
}

struct SidesCase {
  const char* name;
  float spread;
  float away_only;  // FormulaParams(19)
  float favorites_only;
  int home_score, away_score;
  // -1 means that neither side was picked.
  int16_t pick;
  Grade grade;
};

TEST(GamePrediction, SidesWindowsFiltersAndGrades) {
  // H = 20, V = 14, MinPD 3, MaxPD 10.
  const SidesCase cases[] = {
      {"H + L - V = 3 is not above 3; away side fails too", -3, 0, 0, 24, 17, -1, Grade::None},
      {"home picked at -2.5, covers", -2.5f, 0, 0, 24, 21, 9, Grade::Win},
      {"home picked at -2.5, does not cover", -2.5f, 0, 0, 22, 21, 9, Grade::Loss},
      {"a push on a whole-number spread", -2, 0, 0, 20, 18, 9, Grade::Tie},
      {"home window holds but away teams only: no pick", -2.5f, 1, 0, 24, 17, -1, Grade::None},
      {"favourites only, home favoured", -2.5f, 0, 1, 24, 17, 9, Grade::Win},
      {"favourites only, home the underdog", 2.5f, 0, 1, 24, 17, -1, Grade::None},
      {"away window: V - L - H = 4", -10, 0, 0, 28, 20, 5, Grade::Win},
      {"away window, away team covers not", -10, 0, 0, 31, 20, 5, Grade::Loss},
  };
  for (const SidesCase& k : cases) {
    SCOPED_TRACE(k.name);
    PickRules rules;
    rules.AwayOnly = k.away_only;
    rules.FavoritesOnly = k.favorites_only;
    // At -2.5 the home margin is 20 - 2.5 - 14 = 3.5, inside the window; a real 24-21 then covers,
    // since 21.5 beats 21.
    const auto c = Columns(20, 14);
    const GamePrediction p =
        PredictGame(Game(c, k.spread, k.home_score, k.away_score), NeutralFormula(3, 10), rules);
    // Holds for the rows without a side too: a game that was considered and passed over still has
    // a pick, with the value -1.
    EXPECT_TRUE(p.HasPick);
    EXPECT_EQ(p.Pick, k.pick);
    EXPECT_EQ(p.Result, k.grade);
  }
}

TEST(GamePrediction, NoLineComparesTheScoresDirectly) {
  // With a spread of 0 the home pick is graded on the straight result.
  const auto c = Columns(24, 17);
  // The margin 24 + 0 - 17 = 7 lies between 3 and 10, so home is picked, and it loses 13-20.
  const GamePrediction p = PredictGame(Game(c, 0, 13, 20), NeutralFormula(3, 10), PickRules{});
  EXPECT_EQ(p.Pick, 9);
  EXPECT_EQ(p.Result, Grade::Loss);
}

struct TotalsCase {
  const char* name;
  float min_pd, max_pd, total;
  float overs_only, unders_only;
  int home_score, away_score;
  bool has_pick;
  // 101 is the over, 100 the under and 0 neither.
  int16_t pick;
  Grade grade;
};

TEST(GamePrediction, TotalsWindowsAndGrades) {
  // Predicted total P = 20 + 21 = 41.
  const TotalsCase cases[] = {
      {"P equal to the line: neither over nor under", 0, 99, 41, 0, 0, 30, 20, true, 0,
       Grade::None},
      {"over, and the actual total above the line", 0, 99, 38, 0, 0, 30, 20, true, 101, Grade::Win},
      {"over, the actual total equal to the line is a push", 0, 99, 38, 0, 0, 20, 18, true, 101,
       Grade::Tie},
      {"under, the actual total above the line", 0, 99, 45, 0, 0, 30, 20, true, 100, Grade::Loss},
      {"both windows hold: under wins the tie", -2, 99, 42, 0, 0, 20, 10, true, 100, Grade::Win},
      {"both hold, overs only: the over stays", -2, 99, 42, 1, 0, 30, 20, true, 101, Grade::Win},
      {"both hold, unders only: under", -2, 99, 40.5f, 0, 1, 30, 20, true, 100, Grade::Loss},
      {"no total entered: no totals pick", 0, 99, 0, 0, 0, 30, 20, false, 0, Grade::None},
  };
  for (const TotalsCase& k : cases) {
    SCOPED_TRACE(k.name);
    PickRules rules;
    rules.Totals = true;
    rules.OversOnly = k.overs_only;
    rules.UndersOnly = k.unders_only;
    // With a minimum of -2 and a line of 42, over gives 41 - 42 = -1 and under gives 1. Both
    // exceed -2, which is how the two windows can hold at once.
    const auto c = Columns(20, 21);
    const GamePrediction p = PredictGame(Game(c, -3, k.home_score, k.away_score, k.total),
                                         NeutralFormula(k.min_pd, k.max_pd), rules);
    EXPECT_EQ(p.HasPick, k.has_pick);
    if (k.has_pick) {
      EXPECT_EQ(p.Pick, k.pick);
    }
    EXPECT_EQ(p.Result, k.grade);
  }
}

TEST(GamePrediction, UnplayedAndSeasonStartGames) {
  const auto c = Columns(24, 17);
  // A scheduled game is picked but never graded.
  GamePrediction p = PredictGame(Game(c, 3, -1, -1), NeutralFormula(3, 20), PickRules{});
  // 24 + 3 - 17 = 10 is inside the window of 3 to 20.
  EXPECT_EQ(p.Pick, 9);
  EXPECT_EQ(p.Result, Grade::None);
  PickRules totals;
  totals.Totals = true;
  p = PredictGame(Game(c, 3, -1, -1, 30), NeutralFormula(0, 20), totals);
  EXPECT_EQ(p.Pick, 101);
  EXPECT_EQ(p.Result, Grade::None);
  // A game kept from a pick by the season-start rule has scores only.
  GameInputs in = Game(c, 3, 30, 10);
  // Without this flag the same margin of 10 would give a home pick, and the 30-10 result would
  // grade it.
  in.Pickable = false;
  p = PredictGame(in, NeutralFormula(3, 20), PickRules{});
  EXPECT_FALSE(p.HasPick);
  EXPECT_EQ(p.Home, 24.0f);
  EXPECT_EQ(p.Result, Grade::None);
}

}  // namespace
}  // namespace tavex
