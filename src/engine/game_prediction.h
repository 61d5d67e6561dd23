#pragma once

#include <cstdint>

#include "engine/engine_types.h"

// The arithmetic of one game's prediction, pick and grade. Every expression is
// evaluated in double precision, left to right as written, and stored back as a
// Single where the game's terms are Singles. The reference evaluation and the
// batch evaluation of a formula grid both use these helpers, so their results
// agree bit for bit.
namespace tavex {

// (pct_a x (a1 + a2) + pct_b x (b1 + b2)) / 100: a team's expected yards.
inline float ExpectedYards(int16_t pct_a, int16_t pct_b, float a1, float a2, float b1, float b2) {
  return static_cast<float>(
      (pct_a * (static_cast<double>(a1) + a2) + pct_b * (static_cast<double>(b1) + b2)) / 100.0);
}

// (off x a + def x b) / 100: yards per point.
inline float YardsPerPoint(int16_t off, int16_t def, float a, float b) {
  return static_cast<float>((off * static_cast<double>(a) + def * static_cast<double>(b)) / 100.0);
}

// yards / per_point, or 0 when per_point is 0.
inline float ScoreRatio(float yards, float per_point) {
  return per_point == 0 ? 0.0f : static_cast<float>(static_cast<double>(yards) / per_point);
}

// (TO x turnover difference) / 10.
inline double TurnoverTerm(float turnover_value, float turnover_difference) {
  return static_cast<double>(turnover_value) * turnover_difference / 10.0;
}

// Mult x ratio + HFA / 2 + turnover term + factors / 2, and the away mirror
// Mult x ratio - HFA / 2 - turnover term - factors / 2, from their parts.
inline float PredictedHome(double mult_ratio, double half_hfa, double turnover, double half_other) {
  return static_cast<float>(mult_ratio + half_hfa + turnover + half_other);
}
inline float PredictedAway(double mult_ratio, double half_hfa, double turnover, double half_other) {
  return static_cast<float>(mult_ratio - half_hfa - turnover - half_other);
}

// A score plus its power term, stored as a Single.
inline float AddPowerTerm(float score, float term) {
  return static_cast<float>(static_cast<double>(score) + term);
}

// How a pick fared.
enum class Grade : int8_t { None = -1, Win = 0, Loss = 1, Tie = 2 };

// The text of a grade in the Weekly rows.
const char* GradeText(Grade grade);

// Home pick graded against the spread: the away score against home score + spread.
inline Grade GradeHomePick(int16_t home_score, int16_t away_score, float spread) {
  const double x = home_score + static_cast<double>(spread);
  return away_score == x ? Grade::Tie : (away_score < x ? Grade::Win : Grade::Loss);
}
// Away pick: the home score against away score - spread.
inline Grade GradeAwayPick(int16_t home_score, int16_t away_score, float spread) {
  const double y = away_score - static_cast<double>(spread);
  return home_score == y ? Grade::Tie : (home_score < y ? Grade::Win : Grade::Loss);
}
// Over and under picks: the actual total against the total line.
inline Grade GradeOver(float actual, float line) {
  return actual > line ? Grade::Win : (actual == line ? Grade::Tie : Grade::Loss);
}
inline Grade GradeUnder(float actual, float line) {
  return actual < line ? Grade::Win : (actual == line ? Grade::Tie : Grade::Loss);
}

// The pick filters and modes of a run (FormulaParams 18-23, the totals and
// power options of the formula).
struct PickRules {
  bool Totals = false;  // totals instead of sides
  bool PowerRatings = false;
  float HomeOnly = 0;       // FormulaParams(18)
  float AwayOnly = 0;       // FormulaParams(19)
  float FavoritesOnly = 0;  // FormulaParams(20)
  float UnderdogsOnly = 0;  // FormulaParams(21)
  float OversOnly = 0;      // FormulaParams(22)
  float UndersOnly = 0;     // FormulaParams(23)

  // Whether a home (away) pick is allowed for a game with this spread.
  bool HomePickAllowed(float spread) const;
  bool AwayPickAllowed(float spread) const;
};

// What one game contributes, besides its averages: the WorkTable columns
// (1-15 used), the other-factors sum, the line the game is picked against
// (spread 0 under the no-line option), its scores and teams.
struct GameInputs {
  const float* Columns = nullptr;
  int16_t OtherFactors = 0;
  float Spread = 0;
  float Total = 0;
  int16_t HomeScore = 0;
  int16_t AwayScore = 0;
  int16_t HomeTeam = 0;  // the slot's teams: the value of a sides pick
  int16_t AwayTeam = 0;
  bool Pickable = true;  // false for a season-to-date game of a season's first week

  // A played game has a positive score sum; scheduled games hold -1 and -1.
  bool Played() const { return HomeScore + AwayScore > 0; }
};

// A game's predicted scores, pick and grade.
struct GamePrediction {
  float Home = 0;
  float Away = 0;
  bool HasPick = false;  // false when the game is not picked at all (row 0 stays Empty)
  int16_t Pick = 0;      // -1 / team for sides, 0 / 100 / 101 for totals
  Grade Result = Grade::None;
};

// Predicts a game's scores with a formula, picks it against the spread or the
// total under the filters, and grades a picked game that was played. A game
// whose total line is 0 gets no totals pick; an unplayed game is never graded.
GamePrediction PredictGame(const GameInputs& game, const FormulaValues& f, const PickRules& rules);

}  // namespace tavex
