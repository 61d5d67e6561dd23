/*
 * Predicts one chosen pairing and tells which plays its scores make. PredictSingleGame resolves
 * the teams, then reads the two boxes, and returns with a message at the first thing it cannot
 * use. Only then does it run the engine, catching the scores through a temporary Weekly handler,
 * and SingleGameMarksOf compares them with the rounded line and total.
 */
#include "predictions/single_game.h"

#include "platform/locale_numbers.h"
#include "platform/numbers.h"
#include "platform/typed_number.h"
#include "season/team_tables.h"

namespace tavex {

SingleGameMarks SingleGameMarksOf(float H, float A, double line, double total, float MinPD,
                                  float MaxPD) {
  SingleGameMarks m;
  // Halves go to the even number: a line of 2.5 counts as 2, and 3.5 as 4.
  m.L = rt::RoundHalfEven(line);
  m.T = rt::RoundHalfEven(total);
  const double h = H, a = A, min = MinPD, max = MaxPD;
  // With H 24, A 27, line -3, MinPD 2 and MaxPD 10, A - L is 30, strictly between 26 and 34, so
  // Away is marked. While MinPD is not negative, Away and Home exclude each other, as do Over and
  // Under.
  m.Away = h + min < a - m.L && a - m.L < h + max;
  m.Home = a + min < h + m.L && h + m.L < a + max;
  m.Over = m.T + min < h + a && h + a < m.T + max;
  m.Under = m.T - max < h + a && h + a < m.T - min;
  return m;
}

SingleGameBoxes ReadSingleGameBoxes(const std::string& line_text, const std::string& total_text,
                                    char decimal_separator) {
  const TypedNumber line =
      ReadTypedNumber(line_text, {"Line", false, {}, {}, 0.0}, decimal_separator);
  // The total is not read after a refused line, so two bad boxes report the line.
  if (!line.taken()) return {0, 0, line.refusal, 1};
  const TypedNumber total =
      ReadTypedNumber(total_text, {"Total", false, {}, {}, 0.0}, decimal_separator);
  if (!total.taken()) return {0, 0, total.refusal, 2};
  return {line.value, total.value, "", 0};
}

SingleGameResult PredictSingleGame(Session& session, KvPredict& engine,
                                   const std::string& home_team, const std::string& away_team,
                                   const std::string& line_text, const std::string& total_text,
                                   char decimal_separator) {
  SingleGameResult result;
  // 2. The two teams; a name that names no team counts as none.
  int16_t year = 0;
  const int16_t away = TeamIndexFromName(away_team, year, session);
  const int16_t home = TeamIndexFromName(home_team, year, session);
  auto is_team = [](int16_t t) { return t >= 1 && t <= kTeamCount; };
  if (!is_team(away) || !is_team(home)) {
    result.Message = kSingleGameNoTeams;
    return result;
  }
  // The line and total as typed, or no run.
  const SingleGameBoxes boxes = ReadSingleGameBoxes(line_text, total_text, decimal_separator);
  if (!boxes.refusal.empty()) {
    result.Message = boxes.refusal;
    result.RefusedBox = boxes.box;
    return result;
  }
  // 3. The run; its Weekly event brings the pairing in slot 0.
  CurrentFormula& cf = session.Formula;
  WeeklyRow game;
  auto kept = std::move(engine.Weekly);
  // The handler writes to the local `game`, so the engine's own handler must be back in place
  // before this function returns.
  engine.Weekly = [&](WeeklyTable& Wkly) { game = Wkly[0]; };
  // The current formula is both the low and the high end, which leaves no range to search.
  engine.TestFormulas(false, static_cast<uint8_t>(home), static_cast<uint8_t>(away),
                      cf.FormulaParams, cf.FormulaParams, false, cf.FormulaCriteria, false, false,
                      true);
  engine.Weekly = std::move(kept);
  // The results.
  result.Home = game.HomeScore.value_or(0);
  result.Away = game.AwayScore.value_or(0);
  result.HomeText = rt::WithSeparator(rt::Format(result.Home, "0.0"), decimal_separator);
  result.AwayText = rt::WithSeparator(rt::Format(result.Away, "0.0"), decimal_separator);
  // The marks use the scores as predicted, not the one-decimal texts, so a play near the window's
  // edge can look different from what the shown figures suggest.
  result.Marks =
      SingleGameMarksOf(result.Home, result.Away, boxes.line, boxes.total,
                        cf.FormulaParams[fpMinPointDiff], cf.FormulaParams[fpMaxPointDiff]);
  return result;
}

}  // namespace tavex
