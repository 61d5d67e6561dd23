#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "season/season_arrays.h"

namespace tavex::testing {

// Predictions of a week computed straight from the season arrays, apart from
// the engine, for a formula with a rolling window of games and no options
// (no separate home/away, no discard, no power ratings, no other factors,
// no line option): each team's figures over its last `games` played games
// before the week, the expected yards and yards per point of both teams,
// the scores, and the pick against the spread or the total.
struct SimpleFormula {
  double hfa = 3, min_pd = 1, max_pd = 10, mult = 1, turnover = 1;
  int offense = 50, defense = 50, rushing = 40, passing = 60;
  int games = 4;
};

struct IndependentGame {
  int slot = 0, away = 0, home = 0;
  float home_points = 0, away_points = 0;
  int pick = 0;        // sides: team or -1; totals: 101, 100 or 0
  std::string result;  // "Win", "Loss", "Tie" or "" (none, or not played)
};

struct TeamFigures {
  double rush = 0, pass = 0, opp_rush = 0, opp_pass = 0;
  double yards_per_point = 0, yards_allowed_per_point = 0, turnovers = 0;
};

inline TeamFigures FiguresBefore(const SeasonArrays& a, int team, int week_index, int games) {
  // Own and opponents' sums over the last played games, one game a week.
  double pts = 0, allowed = 0, rush = 0, pass = 0, opp_rush = 0, opp_pass = 0;
  double giveaways = 0, takeaways = 0;
  int n = 0;
  for (int w = week_index - 1; w >= 0 && n < games; --w) {
    for (int g = 0; g < 15; ++g) {
      const int16_t* s = a.GameData.data() + w * 420 + g * 28;
      if (s[1] + s[2] == 0) break;
      if (s[3] + s[4] <= 0) continue;
      const bool away = s[1] == team, home = s[2] == team;
      if (!away && !home) continue;
      // Slots: 3/4 scores, 7-14 home box (rush, pass, rush att, pass att,
      // comp, int, fumbles, sacks), 15-22 away box.
      const int own = away ? 15 : 7, opp = away ? 7 : 15;
      pts += away ? s[3] : s[4];
      allowed += away ? s[4] : s[3];
      rush += s[own];
      pass += s[own + 1];
      opp_rush += s[opp];
      opp_pass += s[opp + 1];
      giveaways += s[own + 5] + s[own + 6];
      takeaways += s[opp + 5] + s[opp + 6];
      ++n;
      break;
    }
  }
  TeamFigures f;
  if (n == 0) return f;
  auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  f.rush = single(rush / n);
  f.pass = single(pass / n);
  f.opp_rush = single(opp_rush / n);
  f.opp_pass = single(opp_pass / n);
  f.yards_per_point = pts == 0 ? 100 : single((rush + pass) / pts);
  f.yards_allowed_per_point = allowed == 0 ? 100 : single((opp_rush + opp_pass) / allowed);
  f.turnovers = single(giveaways + takeaways / (2 * n));
  return f;
}

inline std::vector<IndependentGame> PredictWeekIndependently(const SeasonArrays& a, int week,
                                                             const SimpleFormula& f, bool totals) {
  std::vector<IndependentGame> out;
  const int w = week - 1;
  for (int g = 0; g < 15; ++g) {
    const int16_t* s = a.GameData.data() + w * 420 + g * 28;
    if (s[1] == 0 && s[2] == 0) break;
    IndependentGame game;
    game.slot = g;
    game.away = s[1];
    game.home = s[2];
    const TeamFigures h = FiguresBefore(a, game.home, w, f.games);
    const TeamFigures v = FiguresBefore(a, game.away, w, f.games);
    const double home_yards =
        (f.rushing * (h.rush + v.opp_rush) + f.passing * (h.pass + v.opp_pass)) / 100;
    const double away_yards =
        (f.rushing * (v.rush + h.opp_rush) + f.passing * (v.pass + h.opp_pass)) / 100;
    const double home_ypp =
        (f.offense * h.yards_per_point + f.defense * v.yards_allowed_per_point) / 100;
    const double away_ypp =
        (f.offense * v.yards_per_point + f.defense * h.yards_allowed_per_point) / 100;
    const double tterm = f.turnover * static_cast<float>(h.turnovers - v.turnovers) / 10;
    double hp = f.mult * (home_ypp == 0 ? 0 : home_yards / home_ypp) + f.hfa / 2 + tterm;
    double ap = f.mult * (away_ypp == 0 ? 0 : away_yards / away_ypp) - f.hfa / 2 - tterm;
    game.home_points = static_cast<float>(std::max(hp, 0.0));
    game.away_points = static_cast<float>(std::max(ap, 0.0));
    const double H = game.home_points, V = game.away_points;
    const double spread = a.GameLines[w * 30 + g * 2], total = a.GameLines[w * 30 + g * 2 + 1];
    const bool played = s[3] + s[4] > 0;
    auto grade = [](double ours, double theirs) {
      return ours > theirs ? "Win" : ours == theirs ? "Tie" : "Loss";
    };
    if (!totals) {
      game.pick = -1;
      if (f.min_pd < H + spread - V && H + spread - V < f.max_pd) {
        game.pick = game.home;
        if (played) game.result = grade(s[4] + spread, s[3]);
      } else if (f.min_pd < V - spread - H && V - spread - H < f.max_pd) {
        game.pick = game.away;
        if (played) game.result = grade(s[3] - spread, s[4]);
      }
    } else {
      const double P = static_cast<float>(H + V);
      if (f.min_pd + total < P && P < f.max_pd + total) game.pick = 101;
      if (total - f.min_pd > P && P > total - f.max_pd) game.pick = 100;
      const double actual = s[3] + s[4];
      if (played && game.pick == 101) game.result = grade(actual, total);
      if (played && game.pick == 100) game.result = grade(total, actual);
    }
    out.push_back(game);
  }
  return out;
}

}  // namespace tavex::testing
