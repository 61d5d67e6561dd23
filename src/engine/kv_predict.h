// engine/: the prediction engine: rolling averages, power ratings, game
// predictions, formula tests and searches, the test log. Reads the season
// arrays through a const reference. May include platform/, formula/ and season/.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_types.h"
#include "engine/formula_log.h"
#include "engine/game_prediction.h"
#include "formula/current_formula.h"
#include "season/season_arrays.h"

namespace tavex {

class GameTable;
class Pacer;
class WorkerPool;
struct GridValues;

// The prediction engine. It reads the season arrays through a const
// reference and never writes them; it writes the shared current formula
// (element 12 on every rolling-averages call, elements 9-12 before each
// game's averages) and the range arrays its host passes to TestFormulas.
// Results reach the host through the event callbacks below, raised
// synchronously on the calling thread; an event nobody set costs nothing.
// A grid's formulas are graded on worker threads; with PumpEvents set the
// calling thread only merges their records and lets the host's events run,
// and the call reads a copy of the season arrays taken as it starts: a season
// loaded meanwhile reaches neither the call nor its workers. Run-time errors
// never reach the host.
class KvPredict {
 public:
  KvPredict(const SeasonArrays& arrays, CurrentFormula& formula);
  ~KvPredict();
  KvPredict(const KvPredict&) = delete;
  KvPredict& operator=(const KvPredict&) = delete;

  // ---- members, in slot order ----

  // Tests the formulas between the low ends `sArrFormula` and the high ends
  // `sArrFormula2` (the same array twice tests exactly one formula) over the
  // weeks sArrFormula(13) to sArrFormula2(13): the full grid, or with
  // QuickMode the two-pass search. Keeps the best and worst formula in
  // ArrBest / ArrWorst, raises Progress, then Weekly (one-formula runs),
  // Progress " 100" and Done. Orders reversed ranges and strips week-of-season
  // limits in the caller's arrays. With LogtoDisk writes FormulaList.txt and
  // Good<n>.fla / Bad<n>.fla into Folder. A stop request (StopRequested)
  // ends the run after the current formula without Done; every run clears it.
  void TestFormulas(bool SortByWin, uint8_t HomeTeam, uint8_t AwayTeam, FormulaArray& sArrFormula,
                    FormulaArray& sArrFormula2, bool LogtoDisk, const SaveCriteria& ArrSaveif,
                    bool WeeklyDisplay, bool QuickMode, bool Singleg = false);

  // Zeroes ArrBest and ArrWorst.
  void ClearBest();

  // Whether the running or last TestFormulas call has ranked a formula: when
  // not, ArrBest and ArrWorst hold nothing of it (what they held before, or
  // the search's starting point).
  bool Ranked() const { return run_.HasBest; }

  // Power ratings and strengths of schedule of every team (Teamnum < 1) or of
  // one team as of week iWk (1-based on the week axis) from the games of that
  // season before it; raises PowerRating once at the end.
  void CalcPowerRating(int16_t iWk, int16_t Teamnum = 0);

  // Rolling averages of a team before week w1 (1-based) over sRola games (or
  // the season to date): the away side (ArrAwayStat / ArrAwayAve, then the
  // Stats event when at least one game counted) and the home side
  // (ArrHomeStat / ArrHomeAve, no event). A negative team changes nothing.
  void lastgame_opponent(int16_t opp, int16_t w1, int16_t sRola);
  void lastgame_team(int16_t tem, int16_t w1, int16_t sRola);

  // Subtract the high game (week HighW, slot HighG) and the low game of the
  // team given as decimal text from the away (home) side's totals.
  void highlowopp(const std::string& opp, int16_t HighW, int16_t HighG, int16_t LowW, int16_t LowG);
  void highlowtem(const std::string& tem, int16_t HighW, int16_t HighG, int16_t LowW, int16_t LowG);

  // Exchanges two values.
  static void swap(float& x1, float& X2);

  // ---- events, in raise order ----
  std::function<void(StatTotals& ArrHomeStat, StatTotals& ArrAwayStat, StatAverages& ArrHomeAve,
                     StatAverages& ArrAwayAve)>
      Stats;
  std::function<void(PowerRatingTable& ArrPowerRating, WeeklyPowerTable& WeeklyOPR,
                     WeeklyPowerTable& WeeklyDPR, OpponentTable& OPNames)>
      PowerRating;
  std::function<void(FormulaRecord& ArrBest, FormulaRecord& ArrWorst,
                     const std::string& PercentDone, const std::string& sBreakDown)>
      Progress;
  std::function<void()> Done;
  std::function<void(WeeklyTable& Wkly)> Weekly;

  // Lets the host's event queue run: after each Progress of a run, and while
  // the calling thread waits for a grid's worker threads, at most every
  // GradingPumpInterval (the first at once).
  std::function<void()> PumpEvents;

  // The week rows behind the sBreakDown of the Progress event being raised,
  // in the order of its lines (sBreakDown is their heading and BreakdownRow
  // lines). Empty outside a Progress event and when sBreakDown is empty.
  const std::vector<BreakdownEntry>& BreakdownRows() const;

  // ---- host settings ----
  std::filesystem::path Folder;    // where FormulaList.txt and Good/Bad files go
  std::function<std::tm()> Clock;  // local date and time for the log; the system clock when unset
  // Threads that grade a grid test, the calling thread among them when it has
  // no PumpEvents to run; 0 = every core.
  int Threads = 0;
  bool FastPath = true;  // batch evaluation of grid formulas; false = plain reference
  // The most formulas a batch grades (at least one row of the grid). A batch
  // that splits a home-field advantage finds its picks afresh, so batches
  // take whole ones while they fit; 4 M formulas hold 48 MB of records, and
  // two batches are held at a time (one merged, one graded).
  size_t BatchFormulas = 1 << 22;
  std::chrono::milliseconds GradingPumpInterval{10};

  // ---- member state ----
  FormulaRecord ArrBest{};
  FormulaRecord ArrWorst{};
  WeeklyTable Wkly;
  std::vector<float> WorkTable;  // the averages cache (layout at kWorkColumns)
  float FormulaTotal = 0;        // the expected number of formulas, in single precision
  int64_t FormulaCount = 0;      // formulas evaluated, counted exactly
  float CurrentRollingAverage = 0;
  int16_t SeasonWins = 0, SeasonLosses = 0, SeasonTies = 0;
  int16_t WeekWins = 0, WeekLosses = 0, WeekTies = 0;

  StatTotals ArrHomeStat{};
  StatTotals ArrAwayStat{};
  StatAverages ArrHomeAve{};
  StatAverages ArrAwayAve{};
  int16_t SeasonStartWeek = 0;

  PowerRatingTable ArrPowerRating{};
  WeeklyPowerTable WeeklyOPR{};
  WeeklyPowerTable WeeklyDPR{};
  OpponentTable OPNames{};

  // Games predicted by the last TestFormulas call, summed over its formulas.
  uint64_t GameEvaluations = 0;

 private:
  // What an evaluation of one formula asks of the loops around it: go on,
  // end the run after a stop request, or skip the rest (a stop requested
  // before the evaluation started).
  enum class Flow { Continue, Stop, StoppedAtStart };

  enum class Side { Away, Home };

  // The values of one TestFormulas call.
  struct Run {
    bool SortByWin = false;
    bool LogtoDisk = false;
    bool WeeklyDisplay = false;
    bool Singleg = false;
    uint8_t HomeTeam = 0;
    uint8_t AwayTeam = 0;
    FormulaArray* From = nullptr;
    FormulaArray* To = nullptr;
    SaveCriteria Criteria{};
    FormulaValues Formula;  // the formula under test (with CurrentRollingAverage)
    bool HasBest = false, HasWorst = false;
    float BestWinPct = 0, BestUnits = 0, WorstWinPct = 0, WorstUnits = 0;
    bool Cached = false;
    tavex::Breakdown Breakdown;   // the current formula's breakdown
    tavex::Breakdown sBreakDown;  // the breakdown passed with the next Progress
    int WeekLow = 0, WeekHigh = 23;
    int FileNumber = 0;
    std::ofstream Log;
    bool LogOpen = false;
    // The table behind the last formula when the batch path graded it.
    const GameTable* LastBatchTable = nullptr;
    FormulaValues LastBatchFormula;
  };

  // Rolling averages of one side; true when every element was computed.
  bool RollingAverages(int16_t team, int16_t w1, int16_t sRola, Side side);
  void HighLow(Side side, const std::string& team, int HighW, int HighG, int LowW, int LowG);

  // The formula test driver.
  Flow Grid();
  Flow Search();
  Flow GridReference(const GridValues& v);
  Flow GridBatch(const GridValues& v);
  // The first formula of a rolling-average value of the grid (its weeks and
  // the averages cache) and the table of the value's games, on a worker
  // while the pacer lets the host's events run. Raises no Progress: the
  // grid's batches serve runs of 5 formulas or more.
  void GradeFirstFormula(WorkerPool& pool, Pacer& pacer);
  Flow EvaluateFormula();
  // Steps 2-3 of an evaluation: the weeks of the range graded into the
  // season counters, the breakdown and Wkly.
  void GradeWeeks();
  // Steps after a formula is graded: files, log line, records, progress and
  // the stop test. `breakdown` gives the formula's breakdown text when needed.
  Flow FinishFormula(const std::function<tavex::Breakdown()>& breakdown);
  void StopAtStart();
  void EndRun(bool stopped);
  void RaiseProgress(const std::string& percent, const tavex::Breakdown& breakdown);
  void WriteRecord(FormulaRecord& record, float win_pct, float units);
  void UpdateRecords(float win_pct, float units,
                     const std::function<tavex::Breakdown()>& breakdown);
  void SaveFormula(int wins, int losses, int ties, float win_pct);
  std::tm Now() const;

  // Per-game evaluation of one week (1-based); false when the week fails the
  // week-of-season limits.
  bool EvaluateWeek(int w);
  void EvaluateGame(int w, int g);
  // Whether a week passes the week-of-season limits (and lies in the arrays).
  bool WeekPasses(int w) const;
  // Whether game slot g of week w is predicted in this run, and its two teams.
  bool GameTaken(int w, int g, int16_t& home, int16_t& away) const;
  // The pick modes of this run and the filters of the shared formula.
  PickRules Rules() const;
  // Whether the season-to-date rule keeps the games of week w from a pick.
  bool SeasonStartSkip(int w) const;
  // A game's inputs to the prediction, with the given WorkTable columns.
  GameInputs InputsOf(int w, int g, const float* columns) const;
  // Appends a breakdown row of week w (starting the breakdown).
  void AppendBreakdownRow(tavex::Breakdown& breakdown, int w, const std::array<int, 3>& week,
                          const std::array<int, 3>& season) const;
  // The games of the run's weeks with the WorkTable columns the last formula filled.
  std::unique_ptr<GameTable> BuildGameTable() const;
  // The breakdown of a formula graded from a table.
  tavex::Breakdown BreakdownFromTable(const GameTable& table, const FormulaValues& f) const;
  // The weekly rows and week counters of the last week for a formula graded
  // from a table.
  void FillWeeklyFromTable(const GameTable& table, const FormulaValues& f);

  const SeasonArrays& host_arrays_;
  // The seasons the engine reads: the host's, or during a TestFormulas call
  // that lets the host's events run, a copy of them taken as it starts.
  const SeasonArrays* seasons_;
  SeasonArrays run_seasons_;
  CurrentFormula& formula_;
  Run run_;
  std::unique_ptr<GameTable> table_;
  // The rows of the Progress event being raised.
  const std::vector<BreakdownEntry>* progress_rows_ = nullptr;
};

}  // namespace tavex
