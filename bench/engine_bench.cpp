// Prediction engine benchmark: on the bundled 2000 and 2001 seasons, one
// prediction run, one search and a grid test of 576,000 formulas over weeks
// 3 to 17 of 2001, on one core and on every core; then a grid of 48,600,000
// formulas on every core, graded in batches and in one piece per rolling
// average, once each, or with --full three times each in turn (the best of
// each counts, as other programs may share the machine). Prints one figure a
// line, as it is measured, with a result signature (best formula and record)
// for each; the last line is the 576,000-formula grid's game evaluations per
// second on every core.
//
// Usage: engine_bench <season folder> [--full]
//   (the folder holding 2000.nfl and 2001.nfl)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "bench_child.h"
#include "engine/kv_predict.h"
#include "platform/host.h"
#include "platform/numbers.h"
#include "season/season_loader.h"
#include "season/session.h"

namespace {

using namespace tavex;

class SilentHost : public Host {
 public:
  void ShowMessage(const std::string& text, const std::string&, MsgIcon) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  bool AskYesNo(const std::string&, const std::string&, MsgIcon) override { return true; }
};

std::string Signature(const FormulaRecord& r) {
  char text[256];
  std::snprintf(text, sizeof text,
                "HFA %g MinPD %g MaxPD %g Off %g Rush %g TO %g Mult %g RA %g: %g-%g-%g %s %% %s "
                "units",
                r[0], r[1], r[2], r[3], r[6], r[7], r[8], r[14], r[9], r[10], r[11],
                rt::Format(r[12], "0.00").c_str(), rt::Format(r[13], "0.00").c_str());
  return text;
}

struct Result {
  double seconds = 0;
  FormulaRecord best{}, worst{};
  int64_t formulas = 0;
  uint64_t games = 0;
};

// Runs one TestFormulas call and measures it; `batch` 0 keeps the engine's batch size.
Result Run(const Session& session, FormulaArray from, FormulaArray to, bool search, int threads,
           bool fast = true, size_t batch = 0) {
  CurrentFormula formula;
  formula.FormulaParams = from;
  KvPredict engine(session.Arrays, formula);
  engine.Threads = threads;
  engine.FastPath = fast;
  if (batch > 0) engine.BatchFormulas = batch;
  const auto start = std::chrono::steady_clock::now();
  engine.TestFormulas(true, 0, 0, from, to, false, SaveCriteria{}, false, search);
  Result r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.best = engine.ArrBest;
  r.worst = engine.ArrWorst;
  r.formulas = engine.FormulaCount;
  r.games = engine.GameEvaluations;
  return r;
}

void Print(const char* name, const Result& r) {
  std::printf("%s formulas: %lld\n", name, static_cast<long long>(r.formulas));
  std::printf("%s game evaluations: %llu\n", name, static_cast<unsigned long long>(r.games));
  std::printf("%s seconds: %.4f\n", name, r.seconds);
  std::printf("%s best: %s\n", name, Signature(r.best).c_str());
}

// The ranges, low and high, of the rolling average, home-field advantage,
// minimum and maximum point difference, % offense, % rushing, turnover value
// and multiplier.
using Ranges = std::array<std::array<float, 2>, 8>;
void SetRanges(FormulaArray& from, FormulaArray& to, const Ranges& ranges) {
  const int index[8] = {fpRollingAverage, fpHomeFieldAdv, fpMinPointDiff,  fpMaxPointDiff,
                        fpOffensePct,     fpRushingPct,   fpTurnoverValue, fpMultiplier};
  for (int k = 0; k < 8; ++k) {
    from[index[k]] = ranges[k][0];
    to[index[k]] = ranges[k][1];
  }
}

bool Same(const Result& a, const Result& b) {
  return std::memcmp(a.best.data(), b.best.data(), sizeof a.best) == 0 &&
         std::memcmp(a.worst.data(), b.worst.data(), sizeof a.worst) == 0 &&
         a.formulas == b.formulas && a.games == b.games;
}

int Bench(const char* seasons, bool full) {
  Session session;
  session.ProgramFolder = seasons;
  session.Arrays.CurrentYear = 2001;
  SilentHost host;
  if (LoadArray(session, 2, host, rt::CivilDate{2026, 1, 1}) != 2) {
    std::fprintf(stderr, "the 2000 and 2001 season files are not in %s\n", seasons);
    return 1;
  }
  const int week3 = WeekIndexOf(session.Arrays, 2001, 3) + 1;
  const int week10 = WeekIndexOf(session.Arrays, 2001, 10) + 1;
  const int week17 = WeekIndexOf(session.Arrays, 2001, 17) + 1;
  std::printf("cores: %u\n", std::thread::hardware_concurrency());

  // 1. A prediction run of week 10 of 2001.
  FormulaArray formula{};
  formula[fpHomeFieldAdv] = 3;
  formula[fpMinPointDiff] = 1;
  formula[fpMaxPointDiff] = 10;
  formula[fpOffensePct] = 50;
  formula[fpDefensePct] = 50;
  formula[fpPassingPct] = 60;
  formula[fpRushingPct] = 40;
  formula[fpTurnoverValue] = 1;
  formula[fpMultiplier] = 1;
  formula[fpRollingAverage] = 4;
  formula[fpCurrentWeek] = static_cast<float>(week10);
  Print("prediction", Run(session, formula, formula, false, 1));

  // The ranges of the search and the grid over weeks 3 to 17.
  FormulaArray from = formula, to = formula;
  from[fpCurrentWeek] = static_cast<float>(week3);
  to[fpCurrentWeek] = static_cast<float>(week17);
  SetRanges(from, to,
            {{{3, 8}, {0, 5}, {0, 3}, {7, 14}, {40, 60}, {40, 60}, {0, 3}, {0.8f, 1.2f}}});

  // 2. The search.
  Print("search", Run(session, from, to, true, 1));

  // 3. The grid on one core, on every core, and the plain reference of its
  //    first rolling average to check the results.
  const Result one = Run(session, from, to, false, 1);
  Print("grid 1 thread", one);
  std::printf("grid worst: %s\n", Signature(one.worst).c_str());
  FormulaArray ref_to = to;
  ref_to[fpRollingAverage] = from[fpRollingAverage];
  const Result fast_part = Run(session, from, ref_to, false, 1);
  const Result plain_part = Run(session, from, ref_to, false, 1, false);
  std::printf("plain reference, rolling average 3 only: %s, %.4f s, %.0f game evaluations/s\n",
              Same(fast_part, plain_part) ? "identical" : "DIFFERENT", plain_part.seconds,
              plain_part.games / plain_part.seconds);
  std::printf("grid game evaluations per second, 1 thread: %.0f\n", one.games / one.seconds);
  const Result all = Run(session, from, to, false, 0);
  Print("grid all cores", all);
  std::printf("grid all cores identical to 1 thread: %s\n", Same(one, all) ? "yes" : "NO");

  // 4. The big grid: rolling averages 1 to 10, home-field advantage 0 to 9,
  //    point differences 0 to 5 and 6 to 15, offense and rushing 30 to 70,
  //    turnovers 0 to 4, multiplier 0.6 to 2.5; in batches and with each
  //    rolling average's formulas in one batch, in turn.
  FormulaArray big_from = from, big_to = to;
  SetRanges(big_from, big_to,
            {{{1, 10}, {0, 9}, {0, 5}, {6, 15}, {30, 70}, {30, 70}, {0, 4}, {0.6f, 2.5f}}});
  Result batches, whole;
  double batches_best = 1e300, whole_best = 1e300;
  for (int round = 0; round < (full ? 3 : 1); ++round) {
    batches = Run(session, big_from, big_to, false, 0);
    whole = Run(session, big_from, big_to, false, 0, SIZE_MAX);
    batches_best = std::min(batches_best, batches.seconds);
    whole_best = std::min(whole_best, whole.seconds);
  }
  std::printf("big grid formulas: %lld\n", static_cast<long long>(batches.formulas));
  std::printf("big grid best: %s\n", Signature(batches.best).c_str());
  std::printf("big grid in batches identical to one piece: %s\n",
              Same(batches, whole) ? "yes" : "NO");
  std::printf("big grid seconds in batches: %.4f\n", batches_best);
  std::printf("big grid seconds in one piece per rolling average: %.4f\n", whole_best);
  std::printf("big grid in batches / in one piece: %.3f\n", batches_best / whole_best);
  std::printf("grid game evaluations per second, all cores: %.0f\n", all.games / all.seconds);
  return Same(one, all) && Same(fast_part, plain_part) && Same(batches, whole) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s <season folder> [--full]\n", argv[0]);
    return 2;
  }
  const bool full = tavex::bench::HasFlag(argc, argv, "--full");
  return tavex::bench::RunStoppable([&] { return Bench(argv[1], full); });
}
