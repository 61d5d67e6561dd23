#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/engine_types.h"
#include "engine/game_prediction.h"
#include "engine/worker_pool.h"
#include "formula/current_formula.h"

namespace tavex {

// The loop values of a grid test, each list in loop order. A formula's index
// within one rolling-average value counts in grid order: the multiplier
// fastest, then turnover value, % rushing, % offense, maximum and minimum
// point difference, home-field advantage.
struct GridValues {
  std::vector<float> RollingAverage;
  std::vector<float> HomeFieldAdv;
  std::vector<float> MinPointDiff;
  std::vector<float> MaxPointDiff;
  std::vector<int16_t> OffensePct;
  std::vector<int16_t> RushingPct;
  std::vector<float> TurnoverValue;
  std::vector<float> Multiplier;

  // The values of ordered ranges as the grid's loops take them: steps of 1
  // (5 for the percentages, each end rounded; 0.1 for the multiplier up to
  // its high end + 0.05), all in single precision.
  static GridValues FromRanges(const FormulaArray& from, const FormulaArray& to);

  // Formulas of one row (a home-field advantage with a minimum point
  // difference), of one home-field advantage, of one rolling average.
  size_t FormulasPerRow() const;
  size_t FormulasPerHomeFieldAdv() const;
  size_t FormulasPerRollingAverage() const;
  // Rows of one rolling average: home-field advantages x minimum point differences.
  size_t RowsPerRollingAverage() const;
  // The formula at a grid-order index within one rolling-average value.
  FormulaValues Formula(size_t index) const;
  // Whether the point-difference values ascend strictly, which the batch
  // evaluation relies on.
  bool BatchReady() const;
};

// The games one rolling-average value of a grid test predicts, with their
// cached averages terms, laid out for grading many formulas at once.
class GameTable {
 public:
  struct Game {
    std::array<float, 16> Columns{};  // the game's WorkTable columns
    GameInputs In;                    // everything else PredictGame reads
    int Slot = 0;
    // The inputs with their columns.
    GameInputs Inputs() const {
      GameInputs in = In;
      in.Columns = Columns.data();
      return in;
    }
  };
  // A week of the run: whether it passes the week-of-season limits and its games.
  struct Week {
    int W = 0;  // 1-based on the week axis
    bool Passes = false;
    size_t First = 0, End = 0;
  };
  // A formula's record. Left unset when made: grading writes every field.
  struct Record {
    int32_t Wins, Losses, Ties;
  };

  GameTable(std::vector<Game> games, std::vector<Week> weeks, const PickRules& rules);

  const std::vector<Game>& Games() const { return games_; }
  const std::vector<Week>& Weeks() const { return weeks_; }
  const PickRules& Rules() const { return rules_; }

  // Starts grading, as a job of the pool, every formula of the grid whose
  // row (home-field advantage index x minimum point differences + minimum
  // point difference index) lies in [first_row, end_row). The records go to
  // `out`, in grid order from the first of those formulas: room for
  // (end_row - first_row) x FormulasPerRow records, each written whole, so
  // the buffer needs no clearing and the workers are the first to touch its
  // memory. Results equal PredictGame's, game by game. `v`, the table and
  // `out` must last until the job is finished or dropped.
  void StartGrading(const GridValues& v, size_t first_row, size_t end_row, WorkerPool& pool,
                    Record* out) const;

 private:
  // A game that can add to a record: picked, played, with a line to pick against.
  // Window 1 takes precedence over window 2 (sides: home then away; totals:
  // under then over).
  struct Graded {
    std::array<float, 12> Yards;  // columns 1-12
    float Turnover, HomePower, AwayPower;
    double HalfOther;
    float Spread, Total;
    Grade Grade1, Grade2;
    bool Counts1, Counts2;
  };
  void GradeUnit(const GridValues& v, size_t first_row, size_t end_row, size_t unit,
                 Record* out) const;
  template <bool kTotals, bool kPower>
  void AddPicks(const std::vector<float>& home_ratio, const std::vector<float>& away_ratio,
                const std::vector<double>& turnover, double half_hfa, double mult,
                const std::vector<double>& min_pd, const std::vector<double>& max_pd,
                std::vector<int32_t>& corners) const;

  std::vector<Game> games_;
  std::vector<Week> weeks_;
  PickRules rules_;
  std::vector<Graded> graded_;
};
static_assert(std::is_trivially_default_constructible_v<GameTable::Record>,
              "a buffer of records is left for the workers to write first");

}  // namespace tavex
