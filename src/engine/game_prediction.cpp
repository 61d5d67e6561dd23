/*
 * Predicts the score of one game from its cached averages and a formula's weights, then picks and
 * grades it. PredictGame works only on its arguments, so EvaluateGame and the table functions get
 * equal results from equal inputs. The scores come first and are returned even when the game may
 * not be picked; after them either the totals or the sides branch decides. PickRules only allows
 * or refuses a pick that the point-difference window has already found.
 */
#include "engine/game_prediction.h"

namespace tavex {

const char* GradeText(Grade grade) {
  switch (grade) {
    case Grade::Win:
      return "Win";
    case Grade::Loss:
      return "Loss";
    case Grade::Tie:
      return "Tie";
    case Grade::None:
      break;
  }
  return "";
}

// A negative spread makes the home team the favorite. A spread of 0 has neither favorite nor
// underdog, so it is refused as soon as one of those filters is on; with both on, other spreads
// pass.
bool PickRules::HomePickAllowed(float spread) const {
  return AwayOnly == 0 &&
         ((FavoritesOnly == 1 && spread < 0) || (UnderdogsOnly == 1 && spread > 0) ||
          (FavoritesOnly == 0 && UnderdogsOnly == 0));
}

// The mirror of HomePickAllowed: the away team is the favorite when the spread is positive.
bool PickRules::AwayPickAllowed(float spread) const {
  return HomeOnly == 0 &&
         ((FavoritesOnly == 1 && spread > 0) || (UnderdogsOnly == 1 && spread < 0) ||
          (FavoritesOnly == 0 && UnderdogsOnly == 0));
}

GamePrediction PredictGame(const GameInputs& game, const FormulaValues& f, const PickRules& rules) {
  const float* c = game.Columns;
  GamePrediction out;

  // 1. Expected yards and yards per point of each side, and their ratios.
  const float home_yards = ExpectedYards(f.RushingPct, f.PassingPct, c[1], c[2], c[3], c[4]);
  const float away_yards = ExpectedYards(f.RushingPct, f.PassingPct, c[5], c[6], c[7], c[8]);
  const float home_per_point = YardsPerPoint(f.OffensePct, f.DefensePct, c[9], c[10]);
  const float away_per_point = YardsPerPoint(f.OffensePct, f.DefensePct, c[11], c[12]);
  const float home_ratio = ScoreRatio(home_yards, home_per_point);
  const float away_ratio = ScoreRatio(away_yards, away_per_point);

  // 2. Predicted scores: the ratios scaled, moved apart by the home-field,
  //    turnover and other-factors terms, plus the power terms; never below 0.
  const double half_hfa = static_cast<double>(f.HomeFieldAdv) / 2.0;
  const double turnover = TurnoverTerm(f.TurnoverValue, c[13]);
  const double half_other = game.OtherFactors / 2.0;
  out.Home =
      PredictedHome(static_cast<double>(f.Multiplier) * home_ratio, half_hfa, turnover, half_other);
  out.Away =
      PredictedAway(static_cast<double>(f.Multiplier) * away_ratio, half_hfa, turnover, half_other);
  if (rules.PowerRatings) {
    out.Home = AddPowerTerm(out.Home, c[14]);
    out.Away = AddPowerTerm(out.Away, c[15]);
  }
  // Cut off after the power terms, which can push a score below 0; the windows below use the cut
  // values.
  if (out.Home < 0) out.Home = 0;
  if (out.Away < 0) out.Away = 0;
  if (!game.Pickable) return out;

  const double min_pd = f.MinPointDiff;
  const double max_pd = f.MaxPointDiff;
  if (rules.Totals) {
    // 3. Totals: no pick against a missing total; under replaces over.
    const float line = game.Total;
    if (line == 0) return out;
    const float predicted = static_cast<float>(static_cast<double>(out.Home) + out.Away);
    out.HasPick = true;
    out.Pick = 0;
    // Both limits are exclusive. With differences of 3 and 10 and a line of 40, a predicted total
    // of 45 lies between 43 and 50 and gives 101; exactly 43 gives no pick.
    if (min_pd + line < predicted && max_pd + line > predicted && rules.UndersOnly == 0)
      out.Pick = 101;
    if (line - min_pd > predicted && line - max_pd < predicted && rules.OversOnly == 0)
      out.Pick = 100;
    if (out.Pick != 0 && game.Played()) {
      const float actual = static_cast<float>(game.HomeScore + game.AwayScore);
      out.Result = out.Pick == 101 ? GradeOver(actual, line) : GradeUnder(actual, line);
    }
    return out;
  }

  // 4. Sides: the home window first; when it holds the away side is not tried.
  const float spread = game.Spread;
  // The spread is added to the home score and taken from the away score. For 24-20 with a spread
  // of -3 the home side counts 21, ahead by 1, so it is picked only with a minimum below 1 and a
  // maximum above 1.
  const double home_side = static_cast<double>(out.Home) + spread;
  const double away_side = static_cast<double>(out.Away) - spread;
  out.HasPick = true;
  out.Pick = -1;
  if (min_pd + out.Away < home_side && max_pd + out.Away > home_side) {
    // A refusal here leaves the pick at -1, as the away window belongs to the else branch.
    if (rules.HomePickAllowed(spread)) {
      out.Pick = game.HomeTeam;
      if (game.Played()) out.Result = GradeHomePick(game.HomeScore, game.AwayScore, spread);
    }
  } else if (min_pd + out.Home < away_side && max_pd + out.Home > away_side) {
    if (rules.AwayPickAllowed(spread)) {
      out.Pick = game.AwayTeam;
      if (game.Played()) out.Result = GradeAwayPick(game.HomeScore, game.AwayScore, spread);
    }
  }
  return out;
}

}  // namespace tavex
