#pragma once

#include <cstdint>
#include <string>

#include "components/graph.h"
#include "engine/engine_types.h"
#include "formula/current_formula.h"
#include "season/session.h"

namespace tavex {

class KvPredict;

// A team's weekly power graph: its offensive and defensive power in each week
// of the season of the selected week up to the selected week.
struct PowerGraph {
  std::string Error;  // empty when the graph was built
  // Rows 0 to 2 by points 0 to n (week of season p + 1): the opponent's
  // three-letter city code ("   " for a bye and for weeks not rated, the
  // selected week among them), the offensive power and minus the defensive
  // power (defence is drawn below the axis).
  GraphTable Data;
  std::string LegendOffense;  // "Offensive Power (100.3)"
  std::string LegendDefense;  // "Defensive Power (104.6)"
  std::string Title;          // "Weekly Power Ratings for New England"
  uint32_t ForeColor = 0;     // the team's first colour
  uint32_t ColorOffense = 0;  // series 0: the team's second colour, black for silver
  uint32_t ColorDefense = 0;  // series 1: the team's first colour
};

// Builds team `team`'s graph from the data of the engine's PowerRating event.
// Codes and names follow the season of the selected week. On failure (a team
// outside 1 to 31, a selected week off the loaded axis or past the weeks the
// tables hold) returns the error alone. The legends' ratings show
// `decimal_separator`.
PowerGraph BuildPowerGraph(const Session& session, int team, const PowerRatingTable& ratings,
                           const WeeklyPowerTable& weeklyOPR, const WeeklyPowerTable& weeklyDPR,
                           const OpponentTable& opponents, char decimal_separator = '.');

// While it lives, the formula counts the season to date: element 12
// (fpSeasonToDate) 1 and element 9 (fpRollingAverage) 0. Its end puts back
// the values both elements had, also when an exception ends the scope.
class SeasonToDateScope {
 public:
  explicit SeasonToDateScope(CurrentFormula& formula);
  ~SeasonToDateScope();
  SeasonToDateScope(const SeasonToDateScope&) = delete;
  SeasonToDateScope& operator=(const SeasonToDateScope&) = delete;

 private:
  CurrentFormula& formula_;
  float rolling_average_;
  float season_to_date_;
};

// Team `team`'s weekly power graph as of the selected week (FormulaParams(13),
// whole): asks the engine for that team's ratings counted over the season to
// date, without raising its PowerRating event, and builds the graph from what
// the engine computed. Elements 9 and 12 of `session.Formula`, which must be
// the formula the engine works on, hold their old values afterwards, also when
// an exception of another event passes on. A week that fits no whole number
// and every other failure come back as the graph's error.
PowerGraph TeamPowerGraph(KvPredict& engine, Session& session, int16_t team,
                          char decimal_separator = '.');

}  // namespace tavex
