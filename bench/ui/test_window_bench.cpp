// Test Formula window benchmark: the program started offscreen on the
// bundled 2000 and 2001 seasons, its Test Formula window given the grid of
// 576,000 formulas over weeks 3 to 17 of 2001 ranked on win %, with the
// weekly breakdown, and run as Start runs it; then the bare engine on the
// same arrays. Prints the formulas, the progress events, the longest time the
// event queue waited for a run, both times with a result signature, then the
// same with the log ("Good" files for win % 65 to 100 over 60 games); then a
// grid of 48,600,000 formulas stopped after 1 s of its run, once on the
// machine as it is and once beside a load the benchmark makes itself (twice
// as many busy processes as cores and one that keeps touching fresh memory),
// each with the formulas graded by the Stop, the time from Stop to the
// controls coming back and the longest wait of the event queue; and, last,
// the window's time over the bare engine's. Each figure is printed as it is
// measured; stopped (Ctrl+C, TERM or HUP), it leaves no load, settings store
// or program folder behind.
//
// Usage: test_window_bench <season folder>   (the folder holding 2000.nfl and 2001.nfl)
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <thread>

#include "../bench_child.h"
#include "bench_program.h"
#include "formulas/ui/test_window.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/settings.h"

namespace {

using namespace tavex;
namespace fs = std::filesystem;

// One run of the window's driver, watched.
struct WindowRun {
  double seconds = 0;
  int events = 0;
  int queue_runs = 0;
  double longest_gap = 0;
  double stop_to_controls = -1;  // from the click on Stop to Start enabled again
};

// With `stop_after_ms`, Stop is clicked once the run has lasted that long.
WindowRun RunWindow(TestWindow& window, int stop_after_ms = 0) {
  WindowRun run;
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 stopped_at = -1;
  QTimer stop;
  stop.setSingleShot(true);
  stop.setTimerType(Qt::PreciseTimer);
  QObject::connect(&stop, &QTimer::timeout, [&] {
    stopped_at = clock.nsecsElapsed();
    window.cmdStop()->click();
  });
  auto note_gap = [&](qint64 now) {
    run.longest_gap = std::max(run.longest_gap, (now - last) / 1e9);
    last = now;
  };
  // Every run of the event queue during the test, and every progress event.
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  const auto watch = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] {
    if (!clock.isValid()) return;
    ++run.queue_runs;
    note_gap(clock.nsecsElapsed());
  });
  KvPredict& engine = window.KvPredict1();
  const auto progress = engine.Progress;
  engine.Progress = [&](FormulaRecord& best, FormulaRecord& worst, const std::string& percent,
                        const std::string& breakdown) {
    ++run.events;
    progress(best, worst, percent, breakdown);
  };
  // The driver as Start's timer runs it.
  clock.start();
  if (stop_after_ms > 0) stop.start(stop_after_ms);
  window.m_Timer_ThatTime();
  const qint64 end = clock.nsecsElapsed();
  note_gap(end);
  run.seconds = end / 1e9;
  if (stopped_at >= 0 && window.cmdStart()->isEnabled())
    run.stop_to_controls = (end - stopped_at) / 1e9;
  clock.invalidate();
  QObject::disconnect(watch);
  engine.Progress = progress;
  return run;
}

// The same test by an engine of its own with no host.
double RunBare(const Session& session, const TestWindow& window, const fs::path& folder,
               FormulaRecord& best) {
  CurrentFormula formula = session.Formula;
  FormulaArray upper{};
  TestRunFlags flags;
  MapTestControls(window.Controls(), SystemDecimalSeparator(), session.Arrays, formula, upper,
                  flags);
  KvPredict engine(session.Arrays, formula);
  engine.Threads = 0;
  engine.Folder = folder;
  QElapsedTimer clock;
  clock.start();
  engine.TestFormulas(flags.SortByWin, flags.HomeTeam, flags.AwayTeam, formula.FormulaParams, upper,
                      flags.LogtoDisk, formula.FormulaCriteria, flags.WeeklyDisplay,
                      flags.QuickMode);
  const double seconds = clock.nsecsElapsed() / 1e9;
  best = engine.ArrBest;
  return seconds;
}

std::string Signature(const TestWindow& window) {
  std::string text;
  for (int box : {12, 2, 0, 1, 3, 5, 7, 8, 9, 10, 11})
    text += window.best(box)->text().toStdString() + " ";
  return text;
}

std::string Signature(const FormulaRecord& r) {
  char text[200];
  std::snprintf(text, sizeof text, "%g %g %g %g %g %g %g %g %g-%g-%g", r[14], r[0], r[1], r[2],
                r[3], r[6], r[7], r[8], r[9], r[10], r[11]);
  return text;
}

int CountGood(const fs::path& folder) {
  static const std::regex kGood("Good[0-9]+\\.fla");
  int good = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    good += std::regex_match(entry.path().filename().string(), kGood);
  return good;
}

void RemoveSaved(const fs::path& folder) {
  static const std::regex kSaved("(Good|Bad)[0-9]+\\.fla");
  for (const auto& entry : fs::directory_iterator(folder))
    if (std::regex_match(entry.path().filename().string(), kSaved)) fs::remove(entry.path());
}

// The grid in the boxes, weeks 3 to 17 of 2001. (After a test that saved
// formula files, the editor's new list reloads the formula and with it the
// window's ranges.)
void TypeGrid(TestWindow& window) {
  const QChar point(SystemDecimalSeparator());
  window.txtrola(0)->setText("3");
  window.txtrola(1)->setText("8");
  const char* ranges[10][2] = {{},           {"0", "3"},    {"7", "14"},  {"0", "5"},
                               {"40", "60"}, {"60", "40"},  {"40", "60"}, {"60", "40"},
                               {"0", "3"},   {"0.8", "1.2"}};
  for (int row = 1; row <= 9; ++row) {
    window.Text1(row)->setText(QString(ranges[row][0]).replace(QChar('.'), point));
    window.Text2(row)->setText(QString(ranges[row][1]).replace(QChar('.'), point));
  }
  window.CboStartWeek()->setCurrentIndex(window.CboStartWeek()->findText("Wk 3 of 2001"));
  window.CboEndWeek()->setCurrentIndex(window.CboEndWeek()->findText("Wk 17 of 2001"));
}

// A grid of 48,600,000 formulas over weeks 3 to 17 of 2001: rolling averages
// 1 to 10, home-field advantage 0 to 9, point differences 0 to 5 and 6 to 15,
// offense and rushing 30 to 70, turnovers 0 to 4, multiplier 0.6 to 2.5.
void TypeBigGrid(TestWindow& window) {
  const QChar point(SystemDecimalSeparator());
  window.txtrola(0)->setText("1");
  window.txtrola(1)->setText("10");
  const char* ranges[10][2] = {{},           {"0", "5"},    {"6", "15"},  {"0", "9"},
                               {"30", "70"}, {"70", "30"},  {"30", "70"}, {"70", "30"},
                               {"0", "4"},   {"0.6", "2.5"}};
  for (int row = 1; row <= 9; ++row) {
    window.Text1(row)->setText(QString(ranges[row][0]).replace(QChar('.'), point));
    window.Text2(row)->setText(QString(ranges[row][1]).replace(QChar('.'), point));
  }
  window.CboStartWeek()->setCurrentIndex(window.CboStartWeek()->findText("Wk 3 of 2001"));
  window.CboEndWeek()->setCurrentIndex(window.CboEndWeek()->findText("Wk 17 of 2001"));
}

// The load: a process in a session of its own, as other programs run in
// theirs (Linux may share the processors between sessions before the
// processes of each), with twice as many spinning processes as cores, and
// itself taking fresh memory, touching every page and giving it back. Each
// ends when the process that started it ends.
[[noreturn]] void RunLoad(pid_t benchmark) {
  auto follow = [](pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(0);
  };
  follow(benchmark);
  setsid();
  const pid_t leader = getpid();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < 2 * cores; ++i)
    if (fork() == 0) {
      follow(leader);
      volatile unsigned long n = 0;
      for (;;)
        n = n + 1;
    }
  constexpr size_t kSize = size_t{128} << 20;
  for (;;) {
    void* pages = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) continue;
    for (size_t at = 0; at < kSize; at += 4096)
      static_cast<volatile char*>(pages)[at] = 1;
    munmap(pages, kSize);
  }
}

// The load of RunLoad while it lives: this program started afresh (a copy
// of the benchmark's own memory would make its every write a copy).
class MachineLoad {
 public:
  explicit MachineLoad(const char* program) {
    const std::string parent = std::to_string(getpid());
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>("--load"),
                          const_cast<char*>(parent.c_str()), nullptr};
    if (posix_spawn(&leader_, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) leader_ = 0;
    // The load under way before the work it is beside.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ~MachineLoad() {
    if (leader_ <= 0) return;
    kill(leader_, SIGKILL);  // its spinning processes follow it
    waitpid(leader_, nullptr, 0);
  }
  MachineLoad(const MachineLoad&) = delete;
  MachineLoad& operator=(const MachineLoad&) = delete;

  // Busy processes: the spinning ones and the memory toucher.
  int processes() const {
    return leader_ > 0 ? static_cast<int>(2 * std::max(1u, std::thread::hardware_concurrency()) + 1)
                       : 0;
  }

 private:
  pid_t leader_ = 0;
};

// The machine's load average over the last minute.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one;
  file >> one;
  return one.empty() ? "unknown" : one;
}

template <typename F>
double Best(int times, F run) {
  double best = 1e9;
  for (int i = 0; i < times; ++i)
    best = std::min(best, run());
  return best;
}

}  // namespace

int Bench(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <season folder>\n", argv[0]);
    return 2;
  }
  bench::BenchApplication app(argc, argv);
  if (!app.CopySeasons(argv[1], {"2000.nfl", "2001.nfl"})) return 1;
  const fs::path folder = app.Folder();
  QTemporaryDir bare_home;  // the bare engine's program folder
  std::ofstream(folder / "bench.fla", std::ios::binary)
      << "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n";
  Setting<std::string>("Formula", "Current", "").set("bench.fla");

  // The program as it starts.
  bench::BenchProgram program;
  if (!program.Start(folder)) return 1;
  AppState& state = program.state;
  std::unique_ptr<MainWindow>& main = program.main;
  main->cboWeek()->setCurrentIndex(main->cboWeek()->findText("Wk 17 of 2001"));
  main->cToolbar1_ButtonClick(8);
  auto* window = dynamic_cast<TestWindow*>(main->activeChild());
  if (!window) {
    std::fprintf(stderr, "the Test Formula window did not open\n");
    return 1;
  }
  QApplication::processEvents();

  // The grid in the boxes, ranked on win %, with the weekly breakdown.
  TypeGrid(*window);
  window->SortByW()->setChecked(true);
  window->chkFast()->setChecked(true);

  std::printf("cores: %u\n", std::thread::hardware_concurrency());
  // A first run of each warms the caches; the best of three counts.
  FormulaRecord bare_best{};
  RunWindow(*window);
  WindowRun shown;
  const double window_seconds = Best(3, [&] {
    shown = RunWindow(*window);
    return shown.seconds;
  });
  const double bare_seconds = Best(4, [&] {
    return RunBare(state.session, *window, bare_home.path().toStdString(), bare_best);
  });
  std::printf("formulas: %lld\n", static_cast<long long>(window->KvPredict1().FormulaCount));
  std::printf("progress events: %d\n", shown.events);
  std::printf("event-queue runs: %d\n", shown.queue_runs);
  std::printf("longest gap between event-queue runs (s): %.4f\n", shown.longest_gap);
  std::printf("window best: %s\n", Signature(*window).c_str());
  std::printf("bare engine best: %s\n", Signature(bare_best).c_str());
  std::printf("window seconds: %.4f\n", window_seconds);
  std::printf("bare engine seconds: %.4f\n", bare_seconds);

  // Again with the log.
  window->ChkSaveFormulas()->setChecked(true);
  window->txtPercentLower()->setText("65");
  window->txtMin()->setText("60");
  WindowRun logged;
  const double logged_seconds = Best(3, [&] {
    RemoveSaved(folder);
    TypeGrid(*window);
    logged = RunWindow(*window);
    return logged.seconds;
  });
  const fs::path bare_folder = bare_home.path().toStdString();
  TypeGrid(*window);
  const double logged_bare = Best(3, [&] {
    RemoveSaved(bare_folder);
    return RunBare(state.session, *window, bare_folder, bare_best);
  });
  std::printf("with the log: Good files: %d (bare engine: %d)\n", CountGood(folder),
              CountGood(bare_folder));
  std::printf("with the log: longest gap between event-queue runs (s): %.4f\n", logged.longest_gap);
  std::printf("with the log: window seconds: %.4f\n", logged_seconds);
  std::printf("with the log: bare engine seconds: %.4f\n", logged_bare);
  std::printf("with the log: window / bare engine: %.2f\n", logged_seconds / logged_bare);

  // A grid past 2^24 formulas, stopped after 1 s: on the machine as it is,
  // then beside a load of the benchmark's own.
  window->ChkSaveFormulas()->setChecked(false);
  window->chkFast()->setChecked(false);
  auto big_grid = [&](const std::string& name) {
    TypeBigGrid(*window);
    std::printf("%s: load average: %s\n", name.c_str(), LoadAverage().c_str());
    const WindowRun big = RunWindow(*window, 1000);
    std::printf("%s: formulas: %.0f\n", name.c_str(), window->KvPredict1().FormulaTotal);
    std::printf("%s: formulas graded by the 1-s Stop: %lld\n", name.c_str(),
                static_cast<long long>(window->KvPredict1().FormulaCount));
    std::printf("%s: seconds until the controls came back: %.4f\n", name.c_str(), big.seconds);
    std::printf("%s: from Stop to the controls (s): %.4f\n", name.c_str(), big.stop_to_controls);
    std::printf("%s: longest gap between event-queue runs (s): %.4f\n", name.c_str(),
                big.longest_gap);
  };
  big_grid("big grid");
  {
    const MachineLoad load(argv[0]);
    big_grid("big grid beside " + std::to_string(load.processes()) + " busy processes");
  }
  std::printf("window / bare engine: %.2f\n", window_seconds / bare_seconds);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--load") == 0) RunLoad(std::atoi(argv[2]));
  return tavex::bench::RunStoppable([&] { return Bench(argc, argv); });
}
