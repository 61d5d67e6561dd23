// The evaluation of one formula over the weeks of a run: each game's averages
// (cached in WorkTable per rolling-average value), predicted scores, pick and
// grade, and the week's counters and results rows.
#include "engine/formula_log.h"
#include "engine/game_table.h"
#include "engine/kv_predict.h"
#include "platform/numbers.h"

namespace tavex {

// Weeks are counted from 1 across the loaded seasons, while WeekLow and WeekHigh limit the week
// number stored in the week's first slot. The whole week must lie inside GameData before that slot
// is read, so a range running past the loaded data passes no week there.
bool KvPredict::WeekPasses(int w) const {
  const long base = SeasonArrays::SlotIndex(w - 1, 0);
  if (w < 1 || base + kWeekSize > static_cast<long>(seasons_->GameData.size())) return false;
  const int16_t week_of_season = seasons_->GameData[base + SlotWeek];
  return run_.WeekLow <= week_of_season && week_of_season <= run_.WeekHigh;
}

// Decides whether slot g of week w takes part in the run, and hands back its teams. Both
// GradeWeeks and BuildGameTable select games through this test, so their records agree. `home` and
// `away` may be set even when the answer is false, so use them only after true.
bool KvPredict::GameTaken(int w, int g, int16_t& home, int16_t& away) const {
  const long base = SeasonArrays::SlotIndex(w - 1, g);
  if (w < 1 || base + kSlotSize > static_cast<long>(seasons_->GameData.size())) return false;
  const int16_t* slot = seasons_->GameData.data() + base;
  const FormulaArray& from = *run_.From;
  // Played games only, unless the run is one week long.
  if (from[fpCurrentWeek] != (*run_.To)[fpCurrentWeek] &&
      slot[SlotAwayScore] + slot[SlotHomeScore] <= 0)
    return false;
  // The teams: the single game's pair in every slot, else the slot's.
  away = run_.Singleg ? int16_t{run_.AwayTeam} : slot[SlotAwayTeam];
  home = run_.Singleg ? int16_t{run_.HomeTeam} : slot[SlotHomeTeam];
  if (away == 0 && home == 0) return false;
  // The team filter.
  if (run_.HomeTeam == 0 && run_.AwayTeam == 0) return true;
  // With separate home and away, each team counts only on its own side. For a filter of home team
  // 5 and no away team, this takes the home games of team 5; the test below takes its away games
  // too.
  if (from[fpSeparateHomeAway] == 1) return away == run_.AwayTeam || home == run_.HomeTeam;
  return away == run_.HomeTeam || away == run_.AwayTeam || home == run_.HomeTeam ||
         home == run_.AwayTeam;
}

// The bet type and power-rating switch come from the run's low ends, but the pick filters come
// from the shared formula. The result is a copy, so a GameTable keeps the rules it was built with.
PickRules KvPredict::Rules() const {
  const FormulaArray& from = *run_.From;
  const FormulaArray& fp = formula_.FormulaParams;
  PickRules rules;
  rules.Totals = from[fpTotalsMode] == 1;
  rules.PowerRatings = from[fpPowerRatings] == 1;
  rules.HomeOnly = fp[fpHomeOnly];
  rules.AwayOnly = fp[fpAwayOnly];
  rules.FavoritesOnly = fp[fpFavoritesOnly];
  rules.UnderdogsOnly = fp[fpUnderdogsOnly];
  rules.OversOnly = fp[fpOversOnly];
  rules.UndersOnly = fp[fpUndersOnly];
  return rules;
}

// True for the first week of a season when the rolling average is 0 or less. InputsOf turns it
// into Pickable, so such a week still gets predicted scores but neither a pick nor a grade.
bool KvPredict::SeasonStartSkip(int w) const {
  return formula_.FormulaParams[fpRollingAverage] <= 0 &&
         SeasonFirstWeek(*seasons_, w - 1) == w - 1;
}

// Gathers what PredictGame needs besides the formula. `columns` is stored as a pointer and not
// copied, so the sixteen values must outlive the result. GameTaken must have accepted the slot
// first, as no bounds are checked here.
GameInputs KvPredict::InputsOf(int w, int g, const float* columns) const {
  const int16_t* slot = seasons_->GameData.data() + SeasonArrays::SlotIndex(w - 1, g);
  const size_t line = SeasonArrays::LineIndex(w - 1, g);
  const FormulaArray& from = *run_.From;
  GameInputs in;
  in.Columns = columns;
  in.OtherFactors = from[fpOtherFactors] == 0
                        ? int16_t{0}
                        : static_cast<int16_t>(slot[SlotInjuries] + slot[SlotWeather] +
                                               slot[SlotPsychological] + slot[SlotSituation]);
  // Under the no-line option the game is picked against a spread of 0; the
  // season arrays keep their line.
  in.Spread = from[fpNoLine] == 1 ? 0.0f : seasons_->GameLines[line];
  // A game's line takes two neighbouring elements, the spread and then the total.
  in.Total = seasons_->GameLines[line + 1];
  in.HomeScore = slot[SlotHomeScore];
  in.AwayScore = slot[SlotAwayScore];
  in.HomeTeam = slot[SlotHomeTeam];
  in.AwayTeam = slot[SlotAwayTeam];
  in.Pickable = !SeasonStartSkip(w);
  return in;
}

// Predicts and grades one game, filling its cache columns first when the run is not cached. A game
// that is not taken leaves its row Empty and counts nowhere.
void KvPredict::EvaluateGame(int w, int g) {
  int16_t home = 0, away = 0;
  if (!GameTaken(w, g, home, away)) return;
  // Week 3, slot 2 starts at 2 x 240 + 2 x 16 = 512.
  float* c = WorkTable.data() + static_cast<size_t>(w - 1) * kWorkWeek + g * kWorkColumns;

  // The two teams' averages and power terms, once per rolling-average value.
  if (!run_.Cached) {
    FormulaArray& fp = formula_.FormulaParams;
    const FormulaArray& from = *run_.From;
    for (int i = fpRollingAverage; i <= fpSeasonToDate; ++i)
      fp[i] = from[i];
    const int16_t games = ToInt16(CurrentRollingAverage);
    lastgame_opponent(away, static_cast<int16_t>(w), games);
    lastgame_team(home, static_cast<int16_t>(w), games);
    const StatAverages& h = ArrHomeAve;
    const StatAverages& a = ArrAwayAve;
    // The order is what PredictGame reads: 1-4 for the home side's expected yards, 5-8 for the
    // away side's, 9-10 and 11-12 for their yards per point. Each group mixes one team's own
    // averages with the other's, so a change here needs the same change there.
    const float columns[14] = {0,    h[2], a[3], h[4], a[5], a[2], h[3],
                               a[4], h[5], h[6], a[7], a[6], h[7], 0};
    // Copies columns 0 to 12 only; column 13, the home average less the away average, is computed
    // in double below and rounded once.
    std::copy(columns, columns + 13, c);
    c[13] = static_cast<float>(static_cast<double>(h[30]) - a[30]);
    if (from[fpPowerRatings] == 1 && home >= 1 && home <= 31 && away >= 1 && away <= 31) {
      const auto& ph = ArrPowerRating[home];
      const auto& pa = ArrPowerRating[away];
      // Half of the home team's OPR less OSS, minus half of the away team's DPR less DSS. With 24
      // and 20 against 18 and 20 this is 2 - (-1) = 3 points added to the home score. Column 15 is
      // the same with the teams exchanged.
      c[14] = static_cast<float>((static_cast<double>(ph[1]) - ph[4]) / 2 -
                                 (static_cast<double>(pa[2]) - pa[5]) / 2);
      c[15] = static_cast<float>((static_cast<double>(pa[1]) - pa[4]) / 2 -
                                 (static_cast<double>(ph[2]) - ph[5]) / 2);
    }
  }

  const GamePrediction p = PredictGame(InputsOf(w, g, c), run_.Formula, Rules());
  ++GameEvaluations;
  WeeklyRow& row = Wkly[g];
  row.Result = "";
  row.HomeScore = p.Home;
  row.AwayScore = p.Away;
  // An empty Pick means that no pick was tried, unlike -1 or 0, which mean that one was tried and
  // nothing qualified.
  if (p.HasPick) row.Pick = p.Pick;
  if (p.Result == Grade::None) return;
  row.Result = GradeText(p.Result);
  int16_t& counter = p.Result == Grade::Win    ? WeekWins
                     : p.Result == Grade::Loss ? WeekLosses
                                               : WeekTies;
  ++counter;
}

// Evaluates one week into Wkly and the three week counters. Both are cleared before the week
// limits are tested, so a refused week leaves no results of the week before.
bool KvPredict::EvaluateWeek(int w) {
  Wkly = WeeklyTable{};
  FormulaArray& from = *run_.From;
  if (from[fpPowerRatings] == 1 && !run_.Cached) {
    // The run's low end is lent to CalcPowerRating with the rolling average now under test and
    // then put back, as the rest of the run still reads it. This comes before the week limits, so
    // weeks outside them go through the calculation too.
    const float kept = from[fpRollingAverage];
    from[fpRollingAverage] = CurrentRollingAverage;
    CalcPowerRating(static_cast<int16_t>(w), 0);
    from[fpRollingAverage] = kept;
  }
  WeekWins = WeekLosses = WeekTies = 0;
  if (!WeekPasses(w)) return false;
  for (int g = 0; g < kSlotsPerWeek; ++g)
    EvaluateGame(w, g);
  return true;
}

void KvPredict::AppendBreakdownRow(Breakdown& breakdown, int w, const std::array<int, 3>& week,
                                   const std::array<int, 3>& season) const {
  breakdown.Started = true;
  if (w < 1 || w > static_cast<int>(seasons_->WeekLabels.size())) return;
  breakdown.Rows.push_back(BreakdownEntry{seasons_->WeekLabels[w - 1], week[0], week[1], week[2],
                                          season[0], season[1], season[2]});
}

// Tests the formula by grading game by game. GradeWeeks must come first, since the breakdown
// passed to FinishFormula is the one it has just filled; it is passed as a function and copied
// only when that is called.
KvPredict::Flow KvPredict::EvaluateFormula() {
  // 1. A stop already requested: nothing is evaluated.
  if (formula_.StopRequested != 0) {
    StopAtStart();
    return Flow::StoppedAtStart;
  }
  GradeWeeks();
  return FinishFormula([this] { return run_.Breakdown; });
}

// Adds up the season record over the run's weeks, both ends included. Totals and breakdown start
// afresh for each formula, and the last batch table is let go, so the results come from this pass
// alone.
void KvPredict::GradeWeeks() {
  // 2.-3. The weeks of the range.
  SeasonWins = SeasonLosses = SeasonTies = 0;
  run_.Breakdown = Breakdown();
  run_.LastBatchTable = nullptr;
  const FormulaArray& from = *run_.From;
  const FormulaArray& to = *run_.To;
  for (int w = ToInt16(from[fpCurrentWeek]); w <= ToInt16(to[fpCurrentWeek]); ++w) {
    if (FormulaTotal < 5 && w % 20 == 0) {
      // Per-week progress of a short run; a one-week range counts no share
      // of weeks.
      const double span = static_cast<double>(to[fpCurrentWeek]) - from[fpCurrentWeek];
      const double weeks_done =
          span == 0 ? 0 : (w - static_cast<double>(from[fpCurrentWeek])) / span;
      // Finished formulas plus the current one's share: with 1 of 4 done, weeks 1 to 39 and w =
      // 20, this is 1/4 + 1/4 x 19/38 = 0.375, shown as 37.5.
      const double fraction = static_cast<double>(FormulaCount) / FormulaTotal +
                              1 / static_cast<double>(FormulaTotal) * weeks_done;
      RaiseProgress(rt::Format(fraction * 100, "0.0"), Breakdown());
      if (PumpEvents) PumpEvents();
    }
    if (!EvaluateWeek(w)) continue;
    SeasonWins = static_cast<int16_t>(SeasonWins + WeekWins);
    SeasonLosses = static_cast<int16_t>(SeasonLosses + WeekLosses);
    SeasonTies = static_cast<int16_t>(SeasonTies + WeekTies);
    if (run_.WeeklyDisplay)
      AppendBreakdownRow(run_.Breakdown, w, {WeekWins, WeekLosses, WeekTies},
                         {SeasonWins, SeasonLosses, SeasonTies});
  }
}

// Copies the run's games out of the cache so that further formulas can be graded without the
// season arrays. WorkTable must already hold the averages of the current rolling average for these
// weeks, as nothing is computed here. Each week owns the games from First up to but not including
// End; a week that does not pass gets an empty range.
std::unique_ptr<GameTable> KvPredict::BuildGameTable() const {
  std::vector<GameTable::Game> games;
  std::vector<GameTable::Week> weeks;
  const int first = ToInt16((*run_.From)[fpCurrentWeek]);
  const int last = ToInt16((*run_.To)[fpCurrentWeek]);
  for (int w = first; w <= last; ++w) {
    GameTable::Week week;
    week.W = w;
    week.Passes = WeekPasses(w);
    week.First = games.size();
    for (int g = 0; week.Passes && g < kSlotsPerWeek; ++g) {
      int16_t home = 0, away = 0;
      if (!GameTaken(w, g, home, away)) continue;
      GameTable::Game game;
      const float* c = WorkTable.data() + static_cast<size_t>(w - 1) * kWorkWeek + g * kWorkColumns;
      std::copy(c, c + kWorkColumns, game.Columns.begin());
      // No column pointer is kept: the game carries its own copy, since WorkTable can be refilled
      // and the vector moves its games as it grows.
      game.In = InputsOf(w, g, nullptr);
      game.Slot = g;
      games.push_back(game);
    }
    week.End = games.size();
    weeks.push_back(week);
  }
  return std::make_unique<GameTable>(std::move(games), std::move(weeks), Rules());
}

// Grades the table's games again with the given weights to get the weekly rows. It changes no
// counters or results rows, unlike FillWeeklyFromTable.
Breakdown KvPredict::BreakdownFromTable(const GameTable& table, const FormulaValues& f) const {
  Breakdown text;
  std::array<int, 3> season{};
  for (const GameTable::Week& week : table.Weeks()) {
    if (!week.Passes) continue;
    std::array<int, 3> counts{};
    for (size_t i = week.First; i < week.End; ++i) {
      const Grade grade = PredictGame(table.Games()[i].Inputs(), f, table.Rules()).Result;
      // The grade serves as an index, so Win, Loss and Tie must stay 0, 1 and 2, the order in
      // which AppendBreakdownRow reads the counts.
      if (grade != Grade::None) ++counts[static_cast<int>(grade)];
    }
    for (int k = 0; k < 3; ++k)
      season[k] += counts[k];
    AppendBreakdownRow(text, week.W, counts, season);
  }
  return text;
}

// Leaves Wkly and the week counters as a game-by-game pass would, that is, showing the last week
// of the range. If that week did not pass, its range is empty and the rows end up blank; a table
// without weeks changes nothing.
void KvPredict::FillWeeklyFromTable(const GameTable& table, const FormulaValues& f) {
  if (table.Weeks().empty()) return;
  const GameTable::Week& week = table.Weeks().back();
  Wkly = WeeklyTable{};
  WeekWins = WeekLosses = WeekTies = 0;
  for (size_t i = week.First; i < week.End; ++i) {
    const GameTable::Game& game = table.Games()[i];
    const GamePrediction p = PredictGame(game.Inputs(), f, table.Rules());
    WeeklyRow& row = Wkly[game.Slot];
    row.Result = GradeText(p.Result);
    row.HomeScore = p.Home;
    row.AwayScore = p.Away;
    if (p.HasPick) row.Pick = p.Pick;
    if (p.Result == Grade::Win) ++WeekWins;
    if (p.Result == Grade::Loss) ++WeekLosses;
    if (p.Result == Grade::Tie) ++WeekTies;
  }
}

}  // namespace tavex
