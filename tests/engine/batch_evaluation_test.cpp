// The batch evaluation of grid tests (many formulas at once, on several
// threads) against the plain evaluation, formula by formula, on random grids
// over the real 2001 season: every record, event, results row, log line and
// saved file must be the same, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <random>

#include "engine/formula_log.h"
#include "engine/game_table.h"
#include "engine/kv_predict.h"
#include "engine_fixture.h"
#include "platform/file_io.h"

namespace tavex {
namespace {

using testing::TempFolder;

// What one run produced.
struct Outcome {
  std::vector<std::string> events;
  FormulaRecord best{}, worst{};
  int64_t count = 0;
  float total = 0;
  uint64_t games = 0;
  FormulaArray from{}, to{}, params{};
  std::vector<std::string> weekly;
  std::vector<std::string> files;  // every file the run wrote, name and bytes
  std::vector<int64_t> pumps;      // the formulas merged at each pump of the events
};

std::string Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return std::to_string(bits);
}

std::string RowText(const WeeklyRow& row) {
  return (row.Pick ? std::to_string(*row.Pick) : "-") + "/" + row.Result.value_or("-") + "/" +
         (row.HomeScore ? Bits(*row.HomeScore) : "-") + "/" +
         (row.AwayScore ? Bits(*row.AwayScore) : "-");
}

struct Config {
  FormulaArray from{}, to{};
  bool sort_by_win = false, log = false, weekly_display = false;
  uint8_t home_team = 0, away_team = 0;
  SaveCriteria criteria{};
  int stop_at_progress = 0;
  bool pumps = false;  // the host's events pumped, with no wait between pumps
  int stop_at_pump = 0;
  int clear_seasons_at_pump = 0;  // the host's seasons emptied then
  int threads = 1;
  size_t batch_formulas = 1 << 20;  // batches of a few rows, or of part of one, when small
};

// A range of a grid, low and high.
void SetRange(Config& c, int i, float low, float high) {
  c.from[i] = low;
  c.to[i] = high;
}

class BatchEvaluationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    session_ = new Session;
    testing::LoadRealSeasons(*session_, *folder_, 2001, 2);
  }
  static void TearDownTestSuite() {
    delete session_;
    delete folder_;
  }

  static Outcome Run(const Config& c, bool batch) {
    TempFolder out_folder;
    CurrentFormula formula;
    formula.FormulaParams = c.from;  // the Test Formula window passes the shared formula
    FormulaArray to = c.to;
    SeasonArrays seasons = session_->Arrays;
    KvPredict engine(seasons, formula);
    engine.FastPath = batch;
    engine.Threads = c.threads;
    engine.BatchFormulas = c.batch_formulas;
    engine.Folder = out_folder.path();
    engine.Clock = [] { return std::tm{}; };
    Outcome o;
    engine.Progress = [&](FormulaRecord& best, FormulaRecord& worst, const std::string& percent,
                          const std::string& breakdown) {
      o.events.push_back(percent + "|" + breakdown + "|" + Bits(best[13]) + "|" + Bits(worst[13]));
      if (static_cast<int>(o.events.size()) == c.stop_at_progress) formula.StopRequested = -1;
    };
    if (c.pumps) {
      engine.GradingPumpInterval = std::chrono::milliseconds(0);
      engine.PumpEvents = [&] {
        o.pumps.push_back(engine.FormulaCount);
        if (static_cast<int>(o.pumps.size()) == c.stop_at_pump) formula.StopRequested = -1;
        if (static_cast<int>(o.pumps.size()) == c.clear_seasons_at_pump) seasons = SeasonArrays{};
      };
    }
    engine.Done = [&] { o.events.push_back("Done"); };
    engine.Weekly = [&](WeeklyTable&) { o.events.push_back("Weekly"); };
    engine.TestFormulas(c.sort_by_win, c.home_team, c.away_team, formula.FormulaParams, to, c.log,
                        c.criteria, c.weekly_display, false);
    o.best = engine.ArrBest;
    o.worst = engine.ArrWorst;
    o.count = engine.FormulaCount;
    o.total = engine.FormulaTotal;
    o.games = engine.GameEvaluations;
    o.from = formula.FormulaParams;
    o.to = to;
    for (const WeeklyRow& row : engine.Wkly)
      o.weekly.push_back(RowText(row));
    for (const auto& entry : std::filesystem::directory_iterator(out_folder.path()))
      o.files.push_back(entry.path().filename().string() + ":" +
                        ReadFileBytes(entry.path()).value_or(""));
    std::sort(o.files.begin(), o.files.end());
    return o;
  }

  static int Week(int week) { return WeekIndexOf(session_->Arrays, 2001, week) + 1; }

  // 96 formulas over weeks 3 to 17 of 2001 with the weekly breakdown, in
  // batches of one row (12 formulas).
  static Config SmallGrid() {
    Config c;
    SetRange(c, fpRollingAverage, 3, 4);
    SetRange(c, fpHomeFieldAdv, 0, 1);
    SetRange(c, fpMinPointDiff, 0, 1);
    SetRange(c, fpMaxPointDiff, 7, 12);
    SetRange(c, fpOffensePct, 40, 40);
    SetRange(c, fpRushingPct, 40, 40);
    SetRange(c, fpMultiplier, 1, 1.1f);
    c.from[fpDefensePct] = c.from[fpPassingPct] = 60;
    SetRange(c, fpCurrentWeek, static_cast<float>(Week(3)), static_cast<float>(Week(17)));
    c.weekly_display = true;
    c.batch_formulas = 12;
    return c;
  }

  static TempFolder* folder_;
  static Session* session_;
};
TempFolder* BatchEvaluationTest::folder_ = nullptr;
Session* BatchEvaluationTest::session_ = nullptr;

void ExpectSame(const Outcome& plain, const Outcome& batch) {
  EXPECT_EQ(std::memcmp(plain.best.data(), batch.best.data(), sizeof plain.best), 0);
  EXPECT_EQ(std::memcmp(plain.worst.data(), batch.worst.data(), sizeof plain.worst), 0);
  EXPECT_EQ(plain.count, batch.count);
  EXPECT_EQ(plain.total, batch.total);
  EXPECT_EQ(plain.games, batch.games);
  EXPECT_EQ(plain.from, batch.from);
  EXPECT_EQ(plain.to, batch.to);
  EXPECT_EQ(plain.weekly, batch.weekly);
  EXPECT_EQ(plain.files, batch.files);
  ASSERT_EQ(plain.events.size(), batch.events.size());
  for (size_t i = 0; i < plain.events.size(); ++i)
    ASSERT_EQ(plain.events[i], batch.events[i]) << "event " << i;
}

TEST_F(BatchEvaluationTest, RandomGridsGradeAsThePlainEvaluation) {
  std::mt19937 random(20011);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto chance = [&](int percent) { return pick(1, 100) <= percent; };
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Config c;
    auto range = [&](int i, float low, float span) {
      c.from[i] = low;
      c.to[i] = low + span;
    };
    // Small grids that reach the corners: negative minimum point
    // differences (both windows open), maximum ones below the minimum.
    range(fpRollingAverage, static_cast<float>(pick(0, 6)), static_cast<float>(pick(0, 1)));
    range(fpHomeFieldAdv, static_cast<float>(pick(-2, 4)), static_cast<float>(pick(0, 1)));
    range(fpMinPointDiff, static_cast<float>(pick(-8, 3)), static_cast<float>(pick(0, 5)));
    range(fpMaxPointDiff, static_cast<float>(pick(-2, 10)), static_cast<float>(pick(0, 6)));
    range(fpOffensePct, static_cast<float>(5 * pick(6, 14)), static_cast<float>(5 * pick(0, 1)));
    range(fpRushingPct, static_cast<float>(5 * pick(6, 14)), static_cast<float>(5 * pick(0, 1)));
    range(fpTurnoverValue, static_cast<float>(pick(0, 3)), static_cast<float>(pick(0, 1)));
    range(fpMultiplier, 0.1f * pick(6, 14), 0.1f * pick(0, 2));
    c.from[fpPassingPct] = 100 - c.from[fpRushingPct];
    c.from[fpDefensePct] = 100 - c.from[fpOffensePct];
    const int first = pick(1, 12);
    c.from[fpCurrentWeek] = static_cast<float>(Week(first));
    c.to[fpCurrentWeek] = static_cast<float>(Week(first + pick(0, 5)));
    c.from[fpTotalsMode] = chance(40);
    c.from[fpPowerRatings] = chance(30);
    c.from[fpNoLine] = chance(15);
    c.from[fpSeparateHomeAway] = chance(25);
    c.from[fpDiscardHighLow] = chance(20);
    c.from[fpHomeOnly] = chance(20);
    c.from[fpAwayOnly] = !c.from[fpHomeOnly] && chance(20);
    c.from[fpFavoritesOnly] = chance(25);
    c.from[fpUnderdogsOnly] = !c.from[fpFavoritesOnly] && chance(25);
    c.from[fpOversOnly] = chance(25);
    c.from[fpUndersOnly] = !c.from[fpOversOnly] && chance(25);
    if (chance(20)) {  // week-of-season limits
      c.from[fpHomeOnly] += 10 * pick(1, 6);
      c.from[fpAwayOnly] += 10 * pick(6, 17);
    }
    if (chance(15)) c.home_team = static_cast<uint8_t>(pick(1, 31));
    c.sort_by_win = chance(50);
    c.weekly_display = chance(40);
    c.log = chance(30);
    c.criteria = {static_cast<float>(pick(-5, 2)), static_cast<float>(pick(3, 30)),
                  static_cast<float>(pick(30, 60)), static_cast<float>(pick(60, 100)),
                  static_cast<float>(pick(0, 20))};
    if (chance(20)) c.stop_at_progress = pick(1, 30);
    c.threads = pick(1, 4);
    if (chance(40)) c.batch_formulas = static_cast<size_t>(pick(1, 300));
    const Outcome plain = Run(c, false);
    const Outcome batch = Run(c, true);
    ExpectSame(plain, batch);
  }
}

// Games predicted exactly 20 to 20 (every team's only earlier game a 20-20
// tie with equal box scores), with spreads and totals on the point
// differences of the grid, so that the windows' strict ends and the pushes
// decide the picks.
TEST(BatchEvaluationEdges, PicksOnTheEndsOfTheWindows) {
  testing::SeasonBuilder season({2}, 2001);
  for (int g = 0; g < 15; ++g)
    season.Game(0, g, 2 * g + 2, 2 * g + 1, 20, 20);
  for (int g = 0; g < 15; ++g) {
    const float spread = static_cast<float>(g % 8) - 3.5f + (g > 7 ? 0.5f : 0);
    const int away = 20 + static_cast<int>(spread) + (g % 3) - 1;
    season.Game(1, g, 2 * g + 2, 2 * g + 1, away, 20, {}, spread, static_cast<float>(36 + g % 9));
  }
  for (int mode = 0; mode < 8; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Outcome outcomes[2];
    for (int batch = 0; batch < 2; ++batch) {
      CurrentFormula formula;
      FormulaArray& from = formula.FormulaParams;
      from[fpOffensePct] = from[fpDefensePct] = from[fpPassingPct] = from[fpRushingPct] = 50;
      from[fpRollingAverage] = 1;
      from[fpCurrentWeek] = 2;
      FormulaArray to = from;
      from[fpMinPointDiff] = -3, to[fpMinPointDiff] = 2;
      from[fpMaxPointDiff] = -2, to[fpMaxPointDiff] = 5;
      from[fpMultiplier] = 1, to[fpMultiplier] = 1.1f;
      from[fpTotalsMode] = mode >= 4;
      const int filter[8] = {-1, fpFavoritesOnly, fpUnderdogsOnly, fpHomeOnly,
                             -1, fpOversOnly,     fpUndersOnly,    fpAwayOnly};
      if (filter[mode] >= 0) from[filter[mode]] = 1;
      KvPredict engine(season.arrays(), formula);
      engine.FastPath = batch == 1;
      Outcome& o = outcomes[batch];
      engine.Progress = [&](FormulaRecord& best, FormulaRecord& worst, const std::string& percent,
                            const std::string&) {
        o.events.push_back(percent + "|" + Bits(best[13]) + "|" + Bits(worst[13]));
      };
      engine.TestFormulas(mode % 2 == 0, 0, 0, from, to, false, {}, false, false);
      o.best = engine.ArrBest;
      o.worst = engine.ArrWorst;
      o.count = engine.FormulaCount;
      for (const WeeklyRow& row : engine.Wkly)
        o.weekly.push_back(RowText(row));
    }
    EXPECT_EQ(outcomes[0].count, 6 * 8 * 2);
    ExpectSame(outcomes[0], outcomes[1]);
  }
}

// With a host's events to run, the grid's grading goes on worker threads
// from its first formula on: the events run before anything is merged, and
// a stop at any pump, the first included, ends the run with the formulas
// merged so far, each once and in grid order: what a run without a stop
// raised and wrote up to there.
TEST_F(BatchEvaluationTest, TheHostsEventsRunFromTheStartAndAStopAtAnyPumpMergesEachFormulaOnce) {
  // 96 formulas, every one raising progress, in batches of a row (12).
  Config small = SmallGrid();
  // 6,912 formulas with the log, every formula with a decided game saved;
  // batches of rows and of whole home-field advantages.
  Config logged = small;
  SetRange(logged, fpHomeFieldAdv, 0, 3);
  SetRange(logged, fpMinPointDiff, 0, 3);
  SetRange(logged, fpOffensePct, 40, 50);
  SetRange(logged, fpRushingPct, 40, 50);
  SetRange(logged, fpTurnoverValue, 0, 1);
  logged.weekly_display = false;
  logged.log = true;
  logged.criteria = {-1000, 1000, -1, 100, 0};
  logged.batch_formulas = 2000;
  const std::string footer = LogFooter(std::tm{}) + "\r\n";
  for (Config base : {small, logged}) {
    base.pumps = true;
    base.threads = 3;
    const Outcome whole = Run(base, true);
    ASSERT_EQ(whole.count, base.log ? 6912 : 96);
    // The events ran before anything was merged.
    ASSERT_FALSE(whole.pumps.empty());
    EXPECT_EQ(whole.pumps.front(), 0);
    std::map<std::string, std::string> whole_files;
    for (const std::string& file : whole.files)
      whole_files[file.substr(0, file.find(':'))] = file;
    for (int stop : {1, 2, 3, 10, 60}) {
      SCOPED_TRACE("stop at pump " + std::to_string(stop) + " of " +
                   std::to_string(whole.pumps.size()) + (base.log ? ", with the log" : ""));
      Config c = base;
      c.stop_at_pump = stop;
      const Outcome stopped = Run(c, true);
      // No pump after the stop but the one after the progress of a formula
      // that was under way.
      ASSERT_GE(stopped.pumps.size(), static_cast<size_t>(stop));
      ASSERT_LE(stopped.pumps.size(), static_cast<size_t>(stop) + 1);
      EXPECT_EQ(stopped.pumps.front(), 0);
      // A stop at the first pump lets the formula under way end, and no more.
      if (stop == 1) {
        EXPECT_EQ(stopped.count, 1);
      }
      EXPECT_GE(stopped.count, stopped.pumps.back());
      EXPECT_LT(stopped.count, whole.count);
      // Each formula merged once: the events and files of the whole run up
      // to that point.
      EXPECT_EQ(stopped.events.size(),
                static_cast<size_t>(base.log ? stopped.count / 20 : stopped.count));
      ASSERT_LE(stopped.events.size(), whole.events.size());
      for (size_t i = 0; i < stopped.events.size(); ++i)
        ASSERT_EQ(stopped.events[i], whole.events[i]) << "event " << i;
      if (!base.log) continue;
      size_t saved = 0;
      for (const std::string& file : stopped.files) {
        const std::string name = file.substr(0, file.find(':'));
        if (name != kFormulaLogName) {
          ++saved;
          EXPECT_EQ(file, whole_files[name]);
          continue;
        }
        ASSERT_TRUE(file.ends_with(footer));
        const std::string lines = file.substr(0, file.size() - footer.size());
        EXPECT_TRUE(whole_files[name].starts_with(lines)) << "the log differs from the whole run's";
      }
      EXPECT_GT(saved, 0u);
      EXPECT_LE(saved, static_cast<size_t>(stopped.count));
    }
  }
}

// Seasons loaded by the host's events while a grid runs (a change of year)
// reach neither the run nor its workers: the run ends as a run of the
// seasons it started on.
TEST_F(BatchEvaluationTest, SeasonsLoadedWhileTheHostsEventsRunDoNotReachTheRun) {
  Config c = SmallGrid();
  c.from[fpPowerRatings] = 1;
  c.threads = 3;
  c.pumps = true;
  const Outcome clean = Run(c, true);
  ASSERT_EQ(clean.count, 96);
  for (int at : {1, 2, 5, 20}) {
    SCOPED_TRACE("seasons emptied at pump " + std::to_string(at));
    c.clear_seasons_at_pump = at;
    ExpectSame(clean, Run(c, true));
  }
}

TEST_F(BatchEvaluationTest, EveryCoreGivesTheOneThreadResult) {
  Config c;
  c.from[fpRollingAverage] = 3, c.to[fpRollingAverage] = 5;
  c.from[fpHomeFieldAdv] = 0, c.to[fpHomeFieldAdv] = 4;
  c.from[fpMinPointDiff] = 0, c.to[fpMinPointDiff] = 3;
  c.from[fpMaxPointDiff] = 7, c.to[fpMaxPointDiff] = 12;
  c.from[fpOffensePct] = 40, c.to[fpOffensePct] = 60;
  c.from[fpRushingPct] = 40, c.to[fpRushingPct] = 60;
  c.from[fpTurnoverValue] = 0, c.to[fpTurnoverValue] = 2;
  c.from[fpMultiplier] = 0.8f, c.to[fpMultiplier] = 1.2f;
  c.from[fpCurrentWeek] = static_cast<float>(Week(3));
  c.to[fpCurrentWeek] = static_cast<float>(Week(17));
  c.weekly_display = true;
  const Outcome one = Run(c, true);
  c.threads = 0;
  const Outcome all = Run(c, true);
  EXPECT_EQ(one.count, 3 * 5 * 4 * 6 * 5 * 5 * 3 * 5);
  ExpectSame(one, all);
}

}  // namespace
}  // namespace tavex
