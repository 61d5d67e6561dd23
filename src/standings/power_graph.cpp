/*
 * Turns the engine's weekly ratings of one team into graph rows, legends and a title.
 * TeamPowerGraph silences the engine's event, switches the formula to season to date, runs the
 * calculation and passes the engine's tables to BuildPowerGraph, which only reads them. Both
 * temporary changes are undone by destructors, so they end on every way out, failures included.
 */
#include "standings/power_graph.h"

#include <utility>

#include "engine/kv_predict.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"
#include "season/team_tables.h"
#include "standings/power_table.h"
#include "standings/selected_week.h"

namespace tavex {

namespace {

constexpr uint32_t kSilver = 0xC0C0C0;

}  // namespace

PowerGraph BuildPowerGraph(const Session& session, int team, const PowerRatingTable& ratings,
                           const WeeklyPowerTable& weeklyOPR, const WeeklyPowerTable& weeklyDPR,
                           const OpponentTable& opponents, char decimal_separator) {
  PowerGraph graph;
  if (team < 1 || team > kTeamCount) {
    graph.Error = "There is no team " + std::to_string(team) + " to show the graph of.";
    return graph;
  }
  const int w = SelectedWeekIndex(session);
  if (w < 0) {
    graph.Error = "There is no loaded week to show the graph of.";
    return graph;
  }
  // 1. One point for each week of the season up to the selected week.
  const int n = w - SeasonFirstWeek(session.Arrays, w);
  // The tables are read by week of season from 1, so the last row needed is n + 1: a ninth week
  // has n = 8 and needs at least 10 rows. The defensive and opponent tables are read with the same
  // indices and must be as long as the offensive one.
  if (n < 0 || n + 1 >= static_cast<int>(weeklyOPR.size())) {
    graph.Error = "Week " + std::to_string(n + 1) + " of the season has no power ratings.";
    return graph;
  }
  try {
    graph.Data.assign(3, std::vector<GraphCell>(n + 1));
    for (int p = 0; p <= n; ++p) {
      int16_t year = 0;
      graph.Data[0][p] = TeamCode3(opponents[p + 1][team], year, -1, session);
      graph.Data[1][p] = static_cast<double>(weeklyOPR[p + 1][team]);
      graph.Data[2][p] = -static_cast<double>(weeklyDPR[p + 1][team]);
    }
    // 2. The team's colours; a silver offence line would not show.
    const TeamLogo logo = TeamLogoFile(team, session.Arrays.CurrentYear, session.ProgramFolder);
    graph.ForeColor = graph.ColorDefense = logo.color1;
    graph.ColorOffense = logo.color2 == kSilver ? 0 : logo.color2;
    // 3. Legends and title.
    graph.LegendOffense =
        "Offensive Power (" + PowerRatingText(ratings[team][1], decimal_separator) + ")";
    graph.LegendDefense =
        "Defensive Power (" + PowerRatingText(ratings[team][2], decimal_separator) + ")";
    int16_t year = 0;
    graph.Title = "Weekly Power Ratings for " + TeamName(team, year, 3, session);
  } catch (const RunTimeError& e) {
    // Starting from an empty graph drops points and colours filled in before the failure.
    graph = PowerGraph{};
    graph.Error = e.description();
  }
  return graph;
}

// The initialisers save both elements before the body overwrites them. The scope holds a
// reference, so the formula must outlive it.
SeasonToDateScope::SeasonToDateScope(CurrentFormula& formula)
    : formula_(formula),
      rolling_average_(formula.FormulaParams[fpRollingAverage]),
      season_to_date_(formula.FormulaParams[fpSeasonToDate]) {
  formula_.FormulaParams[fpSeasonToDate] = 1;
  formula_.FormulaParams[fpRollingAverage] = 0;
}

SeasonToDateScope::~SeasonToDateScope() {
  formula_.FormulaParams[fpSeasonToDate] = season_to_date_;
  formula_.FormulaParams[fpRollingAverage] = rolling_average_;
}

PowerGraph TeamPowerGraph(KvPredict& engine, Session& session, int16_t team,
                          char decimal_separator) {
  // 1. The engine's event stays quiet: the table's host must not see one team's ratings.
  struct MutedEvent {
    KvPredict& engine;
    // Building the struct takes the handler out of the engine. As `muted` is declared before
    // `scope`, it is destroyed after it: the formula is back to its old values before the event
    // can be raised again.
    decltype(KvPredict::PowerRating) event = std::exchange(engine.PowerRating, nullptr);
    ~MutedEvent() { engine.PowerRating = std::move(event); }
  } muted{engine};
  // 2. The team's ratings over the season to date, then its graph.
  SeasonToDateScope scope(session.Formula);
  try {
    // The conversion is inside the try so that a week it rejects becomes the graph's error.
    // Exceptions of other types pass through, and both guards still restore their state.
    engine.CalcPowerRating(rt::CInt(session.Formula.FormulaParams[fpCurrentWeek]), team);
  } catch (const RunTimeError& e) {
    PowerGraph failed;
    failed.Error = e.description();
    return failed;
  }
  return BuildPowerGraph(session, team, engine.ArrPowerRating, engine.WeeklyOPR, engine.WeeklyDPR,
                         engine.OPNames, decimal_separator);
}

}  // namespace tavex
