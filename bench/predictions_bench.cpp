// Predictions benchmark: on the bundled 2000 and 2001 seasons, week 17 of
// 2001, the five consensus reports (and their text forms) over 200 formula
// files in a consensus folder, and smart predictions of the week for sides
// and totals. Prints the seconds of each with a result signature (a hash of
// the file written, the picks, the season record); the last line is the
// all-consensus report's seconds. Each figure is printed as it is measured;
// the program folder (a temporary one) goes however the benchmark ends,
// stopped by Ctrl+C, TERM or HUP too.
//
// Usage: predictions_bench <season folder> [report folder]
//   season folder: the folder holding 2000.nfl and 2001.nfl; with a report
//   folder the program folder is kept there with its reports.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "bench_child.h"
#include "formula/formula_file.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/numbers.h"
#include "predictions/all_consensus_report.h"
#include "predictions/consensus_report.h"
#include "predictions/range_report.h"
#include "season/season_loader.h"
#include "season/team_tables.h"

namespace {

using namespace tavex;
namespace fs = std::filesystem;

constexpr int kFormulas = 200;

class SilentHost : public Host {
 public:
  void ShowMessage(const std::string& text, const std::string&, MsgIcon) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  bool AskYesNo(const std::string&, const std::string&, MsgIcon) override { return true; }
};

// The formula editor: formula F and the selected week.
class EditorHost : public PredictionsHost {
 public:
  EditorHost(Session& session, FormulaArray formula, int week)
      : session_(session), formula_(formula), week_(week) {}
  EditorBoxes Editor() override { return {"1", "10"}; }
  void GetFormulaSettings() override {
    FormulaArray& fp = session_.Formula.FormulaParams;
    for (int i = 0; i < kFormulaSize; ++i)
      if (i != fpTotalsMode && i != fpOtherFactors) fp[i] = formula_[i];
    fp[fpCurrentWeek] = static_cast<float>(week_);
  }

 private:
  Session& session_;
  FormulaArray formula_;
  int week_;
};

// FNV-1a of a file's bytes.
std::string FileHash(const fs::path& file) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : ReadFileBytes(file).value_or(""))
    h = (h ^ c) * 1099511628211ull;
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Times one call.
double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 200 formulas over the usual ranges, the same on every run.
void WriteFormulas(const fs::path& folder) {
  fs::create_directories(folder);
  std::mt19937 random(2001);
  auto pick = [&](int low, int high) {
    return static_cast<float>(std::uniform_int_distribution<int>(low, high)(random));
  };
  for (int i = 0; i < kFormulas; ++i) {
    FormulaArray f{};
    f[fpHomeFieldAdv] = pick(0, 8) / 2;
    f[fpMinPointDiff] = pick(0, 4);
    f[fpMaxPointDiff] = pick(6, 15);
    f[fpOffensePct] = pick(6, 14) * 5;
    f[fpDefensePct] = 100 - f[fpOffensePct];
    f[fpRushingPct] = pick(6, 14) * 5;
    f[fpPassingPct] = 100 - f[fpRushingPct];
    f[fpTurnoverValue] = pick(0, 6);
    f[fpMultiplier] = pick(8, 12) / 10.0f;
    f[fpRollingAverage] = pick(0, 8);
    f[fpSeparateHomeAway] = pick(0, 4) == 0;
    f[fpDiscardHighLow] = pick(0, 4) == 0;
    std::ofstream(folder / ("Bench" + std::to_string(i) + ".fla"), std::ios::binary)
        << FormulaFileText(f);
  }
}

// The picks of the grid and their record.
std::string RowsSignature(Predictions& p) {
  std::string picks;
  int wins = 0, losses = 0, ties = 0;
  for (const PredictionRow& row : p.Rows) {
    picks += (row[colPick].Text.empty() ? "-" : row[colPick].Text.substr(0, 3)) + " ";
    wins += row[colResult].Text == "Win";
    losses += row[colResult].Text == "Loss";
    ties += row[colResult].Text == "Tie";
  }
  return picks + std::to_string(wins) + "-" + std::to_string(losses) + "-" + std::to_string(ties);
}

// The season records at the selected week in an all-consensus text report.
std::string SeasonTotals(const fs::path& file, const std::string& week_row) {
  const std::string text = ReadFileBytes(file).value_or("");
  int totals[3] = {0, 0, 0};
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = text.substr(start, end - start);
    if (line.rfind(week_row, 0) != 0) continue;
    int w = 0, l = 0, t = 0, ww = 0, wl = 0, wt = 0;
    if (std::sscanf(line.c_str(), "%*d of %*d %d-%d-%d %*s %d-%d-%d", &ww, &wl, &wt, &w, &l, &t) ==
        6) {
      totals[0] += w;
      totals[1] += l;
      totals[2] += t;
    }
  }
  return std::to_string(totals[0]) + "-" + std::to_string(totals[1]) + "-" +
         std::to_string(totals[2]);
}

// A page the printed reports are laid out on: 11,000 twips wide, 15,000
// high, characters 12 twips wide and lines 22 twips high per point of size.
class PageMeasure : public LinePrinter {
 public:
  double ScaleWidth() const override { return 11000; }
  double ScaleHeight() const override { return 15000; }
  double TextWidth(const std::string& text) const override {
    return static_cast<double>(text.size()) * CharacterWidth();
  }
  double TextHeight(const std::string&) const override { return size_ * 22; }
  double CharacterWidth() const override { return size_ * 12; }
  void SetFontSize(double points) override { size_ = points; }
  void SetFontBold(bool) override {}
  void SetFontFixedPitch(bool) override {}
  double CurrentX() const override { return 0; }
  double CurrentY() const override { return 0; }
  void SetCurrentX(double) override {}
  void SetCurrentY(double) override {}
  void Print(const std::string&, bool) override {}
  void Line(double, double) override {}
  void NewPage() override {}

 private:
  double size_ = 10;
};

int Bench(int argc, char** argv) {
  // A program folder of its own with the two seasons.
  // (A second argument keeps the reports in that folder.)
  const bool keep = argc > 2;
  const fs::path home = keep ? fs::path(argv[2])
                             : fs::temp_directory_path() / ("tavex-predictions-bench-" +
                                                            std::to_string(std::random_device()()));
  fs::create_directories(home);
  for (const char* name : {"2000.nfl", "2001.nfl"})
    fs::copy_file(fs::path(argv[1]) / name, home / name, fs::copy_options::overwrite_existing);
  Session session;
  session.ProgramFolder = home;
  session.Arrays.CurrentYear = 2001;
  session.CityNames = true;
  SilentHost silent;
  if (LoadArray(session, 2, silent, rt::CivilDate{2026, 1, 1}) != 2) {
    std::fprintf(stderr, "the 2000 and 2001 season files are not in %s\n", argv[1]);
    return 1;
  }
  const int week = WeekIndexOf(session.Arrays, 2001, 17) + 1;
  FormulaArray f{};
  ParseFormulaText("3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0", f);
  EditorHost host(session, f, week);
  host.GetFormulaSettings();
  Predictions p(session, host);
  p.Clock = [] {
    std::tm t{};
    t.tm_year = 102, t.tm_mon = 0, t.tm_mday = 5;
    return t;
  };
  WriteFormulas(ConsensusFolder(home, false));
  WriteFormulas(ConsensusFolder(home, true));
  const FormulaList sides{ConsensusFolder(home, false),
                          ListFormulaFiles(ConsensusFolder(home, false))};
  std::printf("formula files: %zu, week: %s\n", sides.Entries.size(), p.WeekLabelOf(week).c_str());

  auto report = [&](const char* name, const std::function<ReportResult()>& run) {
    ReportResult r;
    const double s = Seconds([&] { r = run(); });
    std::printf("%s seconds: %.4f (%s %s)\n", name, s, r.File.filename().string().c_str(),
                r.Error.empty() ? FileHash(r.File).c_str() : r.Error.c_str());
    return s;
  };
  // The consensus reports.
  report("consensus html", [&] { return ConsensusHTML(p, sides); });
  report("consensus text", [&] { return ConsensusReport(p, sides); });
  PrintDocument doc;
  PageMeasure page;
  const double print = Seconds([&] { doc = PrintConsensus(p, sides, page, 60); });
  std::printf("print consensus seconds: %.4f (%zu lines)\n", print, doc.Lines.size());
  report("all consensus text", [&] { return AllConsensusReport(p, sides); });
  std::printf("all consensus season records at the week: %s\n",
              SeasonTotals(home / "AllConsensus.txt", "17 of 2001").c_str());
  FormulaList list;
  report("range html", [&] { return RangeReportHTML(p, list); });
  report("range text", [&] { return RangeReport(p, list); });
  const double print_range = Seconds([&] { doc = PrintRangeReport(p, list, 60); });
  std::printf("print range seconds: %.4f (%zu lines)\n", print_range, doc.Lines.size());

  // Smart predictions of the week, sides then totals.
  p.RunPredictions();
  const double smart_sides = Seconds([&] { p.SmartPredict(); });
  std::printf("smart sides seconds: %.4f (%s)\n", smart_sides, RowsSignature(p).c_str());
  p.ClearRows();
  p.SetOverUnder(true);
  const double smart_totals = Seconds([&] { p.SmartPredict(); });
  std::printf("smart totals seconds: %.4f (%s)\n", smart_totals, RowsSignature(p).c_str());
  p.SetOverUnder(false);

  const double all = report("all consensus html", [&] { return AllConsensusHTML(p, sides); });
  std::error_code ec;
  if (!keep) fs::remove_all(home, ec);
  std::printf("all consensus seconds: %.4f\n", all);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <season folder> [report folder]\n", argv[0]);
    return 2;
  }
  return tavex::bench::RunStoppable([&] { return Bench(argc, argv); });
}
