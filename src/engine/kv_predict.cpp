// The formula test driver of the prediction engine: ranges, the grid and the
// search, ranking into ArrBest / ArrWorst, progress, the stop request, the
// test log and the saved formula files.
#include "engine/kv_predict.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "engine/formula_log.h"
#include "engine/game_table.h"
#include "engine/worker_pool.h"
#include "formula/formula_file.h"
#include "platform/file_io.h"
#include "platform/numbers.h"

namespace tavex {

namespace {

constexpr const char* kBlockEnd = "\r\n";

// A value rounded to one decimal the way its "0.0" text reads back.
float OneDecimal(double value) {
  return static_cast<float>(rt::Val(rt::Format(value, "0.0")));
}

// A formula's weights and rolling average into a record.
void PutFormula(FormulaRecord& record, const FormulaValues& f, float multiplier,
                float rolling_average) {
  record[0] = f.HomeFieldAdv;
  record[1] = f.MinPointDiff;
  record[2] = f.MaxPointDiff;
  record[3] = f.OffensePct;
  record[4] = f.DefensePct;
  record[5] = f.PassingPct;
  record[6] = f.RushingPct;
  record[7] = f.TurnoverValue;
  record[8] = multiplier;
  record[14] = rolling_average;
}

}  // namespace

KvPredict::KvPredict(const SeasonArrays& arrays, CurrentFormula& formula)
    : host_arrays_(arrays), seasons_(&arrays), formula_(formula) {}

KvPredict::~KvPredict() = default;

void KvPredict::ClearBest() {
  ArrBest.fill(0);
  ArrWorst.fill(0);
}

void KvPredict::swap(float& x1, float& X2) {
  const float temporary = x1;
  x1 = X2;
  X2 = temporary;
}

std::tm KvPredict::Now() const {
  if (Clock) return Clock();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

void KvPredict::RaiseProgress(const std::string& percent, const Breakdown& breakdown) {
  if (!Progress) return;
  progress_rows_ = &breakdown.Rows;
  Progress(ArrBest, ArrWorst, percent, breakdown.Text());
  progress_rows_ = nullptr;
}

const std::vector<BreakdownEntry>& KvPredict::BreakdownRows() const {
  static const std::vector<BreakdownEntry> kNone;
  return progress_rows_ != nullptr ? *progress_rows_ : kNone;
}

void KvPredict::TestFormulas(bool SortByWin, uint8_t HomeTeam, uint8_t AwayTeam,
                             FormulaArray& sArrFormula, FormulaArray& sArrFormula2, bool LogtoDisk,
                             const SaveCriteria& ArrSaveif, bool WeeklyDisplay, bool QuickMode,
                             bool Singleg) {
  run_ = Run{};
  run_.SortByWin = SortByWin;
  run_.HomeTeam = HomeTeam;
  run_.AwayTeam = AwayTeam;
  run_.From = &sArrFormula;
  run_.To = &sArrFormula2;
  run_.LogtoDisk = LogtoDisk;
  run_.Criteria = ArrSaveif;
  run_.WeeklyDisplay = WeeklyDisplay;
  run_.Singleg = Singleg;
  GameEvaluations = 0;
  table_.reset();
  FormulaArray& from = sArrFormula;
  FormulaArray& to = sArrFormula2;
  // While the host's events run during the call (a season may be loaded
  // then), the call and its workers read the seasons as they are now.
  struct Seasons {
    KvPredict& engine;
    ~Seasons() { engine.seasons_ = &engine.host_arrays_; }
  } seasons{*this};
  if (PumpEvents) {
    run_seasons_ = host_arrays_;
    seasons_ = &run_seasons_;
  }

  // 1. A fresh averages cache.
  WorkTable.assign(
      static_cast<size_t>(std::max<int>(seasons_->WeeksLoaded, 0)) * kWorkWeek + kWorkWeek, 0.0f);
  // 2. Week-of-season limits carried in the home-only and away-only flags.
  if (from[fpHomeOnly] > 9 && from[fpAwayOnly] > 9) {
    run_.WeekLow = ToInt16(from[fpHomeOnly] / 10.0);
    run_.WeekHigh = ToInt16(from[fpAwayOnly] / 10.0);
    from[fpHomeOnly] = static_cast<float>(ToInt16(from[fpHomeOnly]) % 10);
    from[fpAwayOnly] = static_cast<float>(ToInt16(from[fpAwayOnly]) % 10);
  }
  // 3. Ordered ranges, written back into the caller's arrays.
  for (int i : {fpRollingAverage, fpHomeFieldAdv, fpMinPointDiff, fpMaxPointDiff, fpOffensePct,
                fpRushingPct, fpTurnoverValue, fpMultiplier})
    if (from[i] > to[i]) swap(from[i], to[i]);
  // 4. The test log's header; saved formulas continue the folder's numbering.
  if (LogtoDisk) {
    run_.FileNumber = NextFormulaFileNumber(Folder);
    run_.Log.open(Folder / kFormulaLogName, std::ios::binary | std::ios::trunc);
    run_.LogOpen = run_.Log.is_open();
    if (run_.LogOpen) NoteFileWritten();
    LogHeaderInputs header;
    header.From = from;
    header.To = to;
    header.FormulaParams = formula_.FormulaParams;
    header.Criteria = ArrSaveif;
    const auto label = [this](float week) -> std::optional<std::string> {
      const int index = ToInt16(week) - 1;
      if (index < 0 || index >= static_cast<int>(seasons_->WeekLabels.size())) return std::nullopt;
      return seasons_->WeekLabels[index];
    };
    header.FirstWeek = label(from[fpCurrentWeek]);
    header.LastWeek = label(to[fpCurrentWeek]);
    header.Now = Now();
    if (run_.LogOpen) run_.Log << LogHeader(header) << kBlockEnd;
  }
  // 5. The search or the grid.
  const Flow flow = QuickMode ? Search() : Grid();
  EndRun(flow == Flow::Stop);
}

KvPredict::Flow KvPredict::Grid() {
  const FormulaArray& from = *run_.From;
  FormulaArray& to = *run_.To;
  // 1. The expected number of formulas, in single precision.
  const double total = (1 + static_cast<double>(to[fpRollingAverage]) - from[fpRollingAverage]) *
                       (1 + static_cast<double>(to[fpHomeFieldAdv]) - from[fpHomeFieldAdv]) *
                       (1 + static_cast<double>(to[fpMinPointDiff]) - from[fpMinPointDiff]) *
                       (1 + static_cast<double>(to[fpMaxPointDiff]) - from[fpMaxPointDiff]) *
                       ((5 + static_cast<double>(to[fpOffensePct]) - from[fpOffensePct]) / 5) *
                       ((5 + static_cast<double>(to[fpRushingPct]) - from[fpRushingPct]) / 5) *
                       (1 + static_cast<double>(to[fpTurnoverValue]) - from[fpTurnoverValue]) *
                       ((to[fpMultiplier] + 0.1 - from[fpMultiplier]) / 0.1);
  FormulaTotal = static_cast<float>(total);
  FormulaCount = 0;
  // 2. Percentages end at 100.
  if (to[fpOffensePct] > 100) to[fpOffensePct] = 100;
  if (to[fpRushingPct] > 100) to[fpRushingPct] = 100;
  // 3. The nested loops.
  const GridValues values = GridValues::FromRanges(from, to);
  if (FastPath && FormulaTotal >= 5 && values.BatchReady()) return GridBatch(values);
  return GridReference(values);
}

KvPredict::Flow KvPredict::GridReference(const GridValues& v) {
  const size_t per_average = v.FormulasPerRollingAverage();
  for (float average : v.RollingAverage) {
    CurrentRollingAverage = average;
    run_.Cached = false;
    for (size_t i = 0; i < per_average; ++i) {
      run_.Formula = v.Formula(i);
      const Flow flow = EvaluateFormula();
      if (flow != Flow::Continue) return flow;
    }
  }
  return Flow::Continue;
}

namespace {

// Room for a batch's records, made once for the largest batch of a run and
// kept for the batches after it. Made unset: the workers that grade into it
// are the first to touch its memory.
class RecordBuffer {
 public:
  GameTable::Record* Room(size_t count) {
    if (count > capacity_) {
      data_ = std::make_unique_for_overwrite<GameTable::Record[]>(count);
      capacity_ = count;
    }
    return data_.get();
  }

 private:
  std::unique_ptr<GameTable::Record[]> data_;
  size_t capacity_ = 0;
};

}  // namespace

// The grid with every formula after the first of a rolling-average value
// graded from a table of that value's games, many at a time on worker
// threads, and merged one by one in grid order exactly as the loops would:
// while one batch is merged the next is graded. With PumpEvents set the
// calling thread grades nothing itself: it merges, or it waits for the
// workers and lets the host's events run; a stop they bring ends the run
// after the formula merged last.
KvPredict::Flow KvPredict::GridBatch(const GridValues& v) {
  const size_t per_row = v.FormulasPerRow();
  const size_t per_hfa = v.FormulasPerHomeFieldAdv();
  const size_t n_min = v.MinPointDiff.size();
  const size_t rows = v.RowsPerRollingAverage();
  if (per_row == 0 || rows == 0) return GridReference(v);
  const int threads = Threads > 0 ? Threads : std::max(1u, std::thread::hardware_concurrency());
  // 1. Batches: whole home-field advantages while they fit, else rows of one.
  //    The first batches of a rolling-average value are an eighth, a quarter
  //    and a half of the size, so that merging starts soon after grading.
  const size_t batch = std::max<size_t>(BatchFormulas, 1);
  auto batch_end = [&](size_t first, size_t number) {
    const size_t limit = number >= 3 ? batch : batch >> (3 - number);
    if (per_hfa <= limit) return std::min(rows, (first / n_min + limit / per_hfa) * n_min);
    return std::min(rows, first + std::max<size_t>(1, limit / per_row));
  };
  size_t largest = 0;
  for (size_t first = 0, number = 0, end; first < rows; first = end, ++number) {
    end = batch_end(first, number);
    largest = std::max(largest, end - first);
  }
  // 2. The host's events while the workers grade; the calling thread then
  //    only watches them. Without them it grades too.
  Pacer pacer;
  if (PumpEvents)
    pacer = Pacer(
        [this] {
          PumpEvents();
          return formula_.StopRequested == 0;
        },
        GradingPumpInterval);
  RecordBuffer buffers[2];
  WorkerPool pool(pacer.active() ? threads : threads - 1);
  for (float average : v.RollingAverage) {
    CurrentRollingAverage = average;
    run_.Cached = false;
    // 3. The first formula fills the averages cache; the table of the value's
    //    games comes from it.
    run_.Formula = v.Formula(0);
    if (formula_.StopRequested != 0) {
      StopAtStart();
      return Flow::StoppedAtStart;
    }
    GradeFirstFormula(pool, pacer);
    Flow flow = FinishFormula([this] { return run_.Breakdown; });
    if (flow != Flow::Continue) return flow;
    // 4. Batch after batch: graded into one buffer while the one before is merged.
    size_t number = 0;
    size_t first = 0, end = batch_end(first, number);
    GameTable::Record* records = buffers[0].Room(largest * per_row);
    table_->StartGrading(v, first, end, pool, records);
    while (first < rows) {
      if (!pool.Finish(pacer)) {
        formula_.StopRequested = 0;
        return Flow::Stop;
      }
      const GameTable::Record* graded = records;
      const size_t count = (end - first) * per_row, base = first * per_row;
      first = end;
      ++number;
      if (first < rows) {
        end = batch_end(first, number);
        records = buffers[number % 2].Room(largest * per_row);
        table_->StartGrading(v, first, end, pool, records);
      }
      for (size_t i = base == 0 ? 1 : 0; i < count; ++i) {
        if (formula_.StopRequested != 0) {
          StopAtStart();
          return Flow::StoppedAtStart;
        }
        run_.Formula = v.Formula(base + i);
        SeasonWins = static_cast<int16_t>(graded[i].Wins);
        SeasonLosses = static_cast<int16_t>(graded[i].Losses);
        SeasonTies = static_cast<int16_t>(graded[i].Ties);
        GameEvaluations += table_->Games().size();
        run_.LastBatchTable = table_.get();
        run_.LastBatchFormula = run_.Formula;
        flow = FinishFormula([this] {
          return run_.WeeklyDisplay ? BreakdownFromTable(*table_, run_.Formula) : Breakdown();
        });
        if (flow != Flow::Continue) return flow;
      }
    }
  }
  return Flow::Continue;
}

void KvPredict::GradeFirstFormula(WorkerPool& pool, Pacer& pacer) {
  auto grade = [this] {
    GradeWeeks();
    table_ = BuildGameTable();
  };
  // On a worker while the host's events run, unless a Stats or PowerRating
  // handler expects its events on the calling thread. A stop brought meanwhile
  // is seen once the formula is graded.
  if (!pacer.active() || Stats || PowerRating) {
    grade();
    return;
  }
  pool.Start(1, [&grade](size_t) { grade(); });
  pool.Finish(pacer, WorkerPool::OnStop::Finish);
}

KvPredict::Flow KvPredict::Search() {
  const FormulaArray& from = *run_.From;
  const FormulaArray& to = *run_.To;
  auto differs = [&](int i) { return from[i] != to[i]; };
  // 1. The expected number of formulas: per rolling average one start and two
  //    passes over every sweep. A sweep's length is its span over its step
  //    plus one, not rounded: a span that is no whole number of steps counts
  //    its fraction (home-field advantage 0 to 1.2 counts 3.4 values).
  double sweeps = 0;
  auto add_sweep = [&](int i, double step) {
    if (static_cast<double>(to[i]) - from[i] > 0)
      sweeps += (static_cast<double>(to[i]) - from[i]) / step + 1;
  };
  add_sweep(fpHomeFieldAdv, 0.5);
  add_sweep(fpMinPointDiff, 1);
  add_sweep(fpMaxPointDiff, 1);
  add_sweep(fpOffensePct, 5);
  add_sweep(fpRushingPct, 5);
  add_sweep(fpTurnoverValue, 1);
  add_sweep(fpMultiplier, 0.1);
  const double lengths = static_cast<double>(to[fpRollingAverage]) - from[fpRollingAverage] + 1;
  FormulaTotal = static_cast<float>(lengths * (2 * sweeps + 1));
  FormulaCount = 0;

  // 2.-3. The middle of every range is the starting point, kept in ArrBest.
  FormulaValues& f = run_.Formula;
  auto middle = [&](int i) { return OneDecimal((static_cast<double>(from[i]) + to[i]) / 2); };
  f.HomeFieldAdv = middle(fpHomeFieldAdv);
  f.MinPointDiff = middle(fpMinPointDiff);
  f.MaxPointDiff = middle(fpMaxPointDiff);
  f.TurnoverValue = middle(fpTurnoverValue);
  f.Multiplier = middle(fpMultiplier);
  f.PassingPct = ToInt16(rt::Int((static_cast<double>(to[fpPassingPct]) + from[fpPassingPct]) / 2));
  f.RushingPct = static_cast<int16_t>(100 - f.PassingPct);
  f.OffensePct = ToInt16(rt::Int((static_cast<double>(to[fpOffensePct]) + from[fpOffensePct]) / 2));
  f.DefensePct = static_cast<int16_t>(100 - f.OffensePct);
  PutFormula(ArrBest, f, f.Multiplier, CurrentRollingAverage);

  // 4. Per rolling-average length: the present formula, then two passes of
  //    sweeps, each parameter left at the best record's value.
  Flow flow = Flow::Continue;
  auto evaluate = [&] {
    flow = EvaluateFormula();
    return flow == Flow::Continue;
  };
  auto sweep = [&](float& value, float low, float high, float step) {
    for (float x = low; x <= high; x = static_cast<float>(static_cast<double>(x) + step)) {
      value = x;
      if (!evaluate()) return false;
      if (static_cast<float>(static_cast<double>(x) + step) == x) break;
    }
    return true;
  };
  auto sweep_pct = [&](int16_t& value, int16_t& rest, int i) {
    for (int x = ToInt16(from[i]); x <= ToInt16(to[i]); x += 5) {
      value = static_cast<int16_t>(x);
      rest = static_cast<int16_t>(100 - x);
      if (!evaluate()) return false;
    }
    return true;
  };
  for (int length = ToInt16(from[fpRollingAverage]); length <= ToInt16(to[fpRollingAverage]);
       ++length) {
    CurrentRollingAverage = static_cast<float>(length);
    run_.Cached = false;
    if (!evaluate()) break;
    for (int pass = 0; pass < 2 && flow == Flow::Continue; ++pass) {
      if (differs(fpMultiplier)) {
        const float high = static_cast<float>(static_cast<double>(to[fpMultiplier]) + 0.05);
        if (!sweep(f.Multiplier, from[fpMultiplier], high, 0.1f)) break;
        f.Multiplier = ArrBest[8];
      }
      if (differs(fpHomeFieldAdv)) {
        if (!sweep(f.HomeFieldAdv, from[fpHomeFieldAdv], to[fpHomeFieldAdv], 0.5f)) break;
        f.HomeFieldAdv = ArrBest[0];
      }
      if (differs(fpRushingPct)) {
        if (!sweep_pct(f.RushingPct, f.PassingPct, fpRushingPct)) break;
        f.RushingPct = ToInt16(ArrBest[6]);
        f.PassingPct = static_cast<int16_t>(100 - f.RushingPct);
      }
      if (differs(fpOffensePct)) {
        if (!sweep_pct(f.OffensePct, f.DefensePct, fpOffensePct)) break;
        f.OffensePct = ToInt16(ArrBest[3]);
        f.DefensePct = static_cast<int16_t>(100 - f.OffensePct);
      }
      if (differs(fpTurnoverValue)) {
        if (!sweep(f.TurnoverValue, from[fpTurnoverValue], to[fpTurnoverValue], 1.0f)) break;
        f.TurnoverValue = ArrBest[7];
      }
      if (differs(fpMinPointDiff)) {
        if (!sweep(f.MinPointDiff, from[fpMinPointDiff], to[fpMinPointDiff], 1.0f)) break;
        f.MinPointDiff = ArrBest[1];
      }
      if (differs(fpMaxPointDiff)) {
        if (!sweep(f.MaxPointDiff, from[fpMaxPointDiff], to[fpMaxPointDiff], 1.0f)) break;
        f.MaxPointDiff = ArrBest[2];
      }
    }
    if (flow != Flow::Continue) break;
  }
  if (flow == Flow::Stop) return flow;
  // 5. The best record's rolling average.
  CurrentRollingAverage = ArrBest[14];
  return flow;
}

KvPredict::Flow KvPredict::FinishFormula(const std::function<Breakdown()>& breakdown) {
  const int wins = SeasonWins, losses = SeasonLosses, ties = SeasonTies;
  if (wins + losses == 0) {
    // 4. No decided game: counted and reported, never saved or ranked.
    if (FormulaCount == 0) run_.sBreakDown = breakdown();
  } else {
    // 5.-7. Win percentage and units; files, log line and records.
    const float win_pct = static_cast<float>(static_cast<double>(wins) / (wins + losses));
    const float units = static_cast<float>(wins - 1.1 * losses);
    if (wins + losses >= run_.Criteria[4]) {
      if (run_.LogtoDisk) SaveFormula(wins, losses, ties, win_pct);
      UpdateRecords(win_pct, units, breakdown);
    }
  }
  // 8. The averages stay cached for the next formula.
  run_.Cached = true;
  ++FormulaCount;
  // 9. Progress: every formula of a short run, every 20th of a long one.
  if (FormulaTotal <= 100 || FormulaCount % 20 == 0) {
    RaiseProgress(rt::Format(static_cast<double>(FormulaCount) / FormulaTotal * 100, "0.0"),
                  run_.sBreakDown);
    run_.sBreakDown = Breakdown();
    if (PumpEvents) PumpEvents();
  }
  // 10. A stop request ends the run.
  if (formula_.StopRequested != 0) {
    formula_.StopRequested = 0;
    return Flow::Stop;
  }
  return Flow::Continue;
}

void KvPredict::UpdateRecords(float win_pct, float units,
                              const std::function<Breakdown()>& breakdown) {
  // The primary key is the win percentage under SortByWin, else the units;
  // the other key breaks ties. An equal record keeps the earlier formula.
  const bool by_win = run_.SortByWin;
  const float key = by_win ? win_pct : units, second = by_win ? units : win_pct;
  const float best_key = by_win ? run_.BestWinPct : run_.BestUnits;
  const float best_second = by_win ? run_.BestUnits : run_.BestWinPct;
  if (!run_.HasBest || key > best_key || (key == best_key && second > best_second)) {
    run_.sBreakDown = breakdown();
    run_.HasBest = true;
    run_.BestWinPct = win_pct;
    run_.BestUnits = units;
    WriteRecord(ArrBest, win_pct, units);
  }
  const float worst_key = by_win ? run_.WorstWinPct : run_.WorstUnits;
  const float worst_second = by_win ? run_.WorstUnits : run_.WorstWinPct;
  if (!run_.HasWorst || key < worst_key || (key == worst_key && second < worst_second)) {
    if (FormulaCount == 0) run_.sBreakDown = breakdown();
    run_.HasWorst = true;
    run_.WorstWinPct = win_pct;
    run_.WorstUnits = units;
    WriteRecord(ArrWorst, win_pct, static_cast<float>(SeasonLosses - 1.1 * SeasonWins));
  }
}

void KvPredict::WriteRecord(FormulaRecord& record, float win_pct, float units) {
  const FormulaValues& f = run_.Formula;
  record[9] = SeasonWins;
  record[10] = SeasonLosses;
  record[11] = SeasonTies;
  record[12] = static_cast<float>(static_cast<double>(win_pct) * 100);
  record[13] = units;
  PutFormula(record, f, OneDecimal(f.Multiplier), CurrentRollingAverage);
}

void KvPredict::SaveFormula(int wins, int losses, int ties, float win_pct) {
  const SavedFormula kind = ChooseSavedFormula(run_.Criteria, wins, losses);
  if (kind == SavedFormula::None) return;
  const std::string name = SavedFormulaName(kind, run_.FileNumber);
  // The formula under test with the run's options, in the formula file layout.
  const FormulaValues& f = run_.Formula;
  FormulaArray saved = *run_.From;
  saved[fpHomeFieldAdv] = f.HomeFieldAdv;
  saved[fpMinPointDiff] = f.MinPointDiff;
  saved[fpMaxPointDiff] = f.MaxPointDiff;
  saved[fpMultiplier] = f.Multiplier;
  saved[fpOffensePct] = f.OffensePct;
  saved[fpDefensePct] = f.DefensePct;
  saved[fpRollingAverage] = CurrentRollingAverage;
  saved[fpRushingPct] = f.RushingPct;
  saved[fpPassingPct] = f.PassingPct;
  saved[fpTurnoverValue] = f.TurnoverValue;
  // A new file (the numbering never reuses a name): written straight, since a
  // test may save thousands.
  std::ofstream(Folder / name, std::ios::binary | std::ios::trunc) << FormulaFileText(saved, true);
  NoteFileWritten();
  ++run_.FileNumber;
  if (run_.LogOpen) run_.Log << LogLine(name, wins, losses, ties, win_pct) << kBlockEnd;
}

void KvPredict::StopAtStart() {
  FormulaArray& from = *run_.From;
  const FormulaArray& to = *run_.To;
  for (int i : {fpMultiplier, fpHomeFieldAdv, fpMinPointDiff, fpMaxPointDiff, fpOffensePct,
                fpDefensePct, fpRushingPct, fpPassingPct, fpTurnoverValue, fpRollingAverage})
    from[i] = to[i];
}

void KvPredict::EndRun(bool stopped) {
  if (run_.LastBatchTable != nullptr)
    FillWeeklyFromTable(*run_.LastBatchTable, run_.LastBatchFormula);
  // 1. The log's footer, also after a stop; every run ends with no stop pending.
  if (run_.LogOpen) {
    run_.Log << LogFooter(Now()) << kBlockEnd;
    run_.Log.close();
    run_.LogOpen = false;
  }
  formula_.StopRequested = 0;
  if (stopped) return;
  // 2.-4. Weekly for a one-formula run, the final progress and Done.
  if (FormulaTotal == 1 && Weekly) Weekly(Wkly);
  RaiseProgress(" 100", run_.sBreakDown);
  run_.sBreakDown = Breakdown();
  if (Done) Done();
}

}  // namespace tavex
