// Formula list benchmark: the rebuild of the formula editor's list over a
// program folder holding 100,000 numbered Good and Bad files (what logged
// tests leave behind) and three ordinary formula files, with and without
// "Exclude Good/Bad". Prints one figure a line with the list's length and its
// first and last names as the result signature; the last line is the seconds
// of a rebuild that lists every file.
//
// The Good and Bad files are hard links to a few formula files: the list
// reads names only, and a link costs the file system far less than a file.
// The work folder is removed however the benchmark ends: at its end, on an
// error, or stopped by Ctrl+C or a TERM or HUP signal.
//
// Usage: formula_list_bench [work folder]   (a temporary folder by default)
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "formulas/formula_list.h"
#include "stop_signals.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGoodBadFiles = 100000;
const char kFormulaLine[] = "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n";

using tavex::bench::stop_signal;

// A folder of the benchmark's own, removed with everything in it when the
// object goes, whatever way main ends.
class WorkFolder {
 public:
  explicit WorkFolder(const fs::path& parent) {
    std::random_device random;
    path_ = parent / ("tavex-formula-list-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~WorkFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
    if (ec) std::fprintf(stderr, "%s was not removed: %s\n", path_.c_str(), ec.message().c_str());
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Makes `name` in `folder` a link to a formula file of its kind; a file
// system's limit of links per file starts a new one.
class FormulaLinks {
 public:
  explicit FormulaLinks(const fs::path& folder) : folder_(folder) { NewTarget(); }
  void Link(const std::string& name) {
    std::error_code ec;
    fs::create_hard_link(target_, folder_ / name, ec);
    if (ec == std::errc::too_many_links) {
      NewTarget();
      fs::create_hard_link(target_, folder_ / name, ec);
    }
    if (ec) throw fs::filesystem_error("cannot link", target_, folder_ / name, ec);
  }

 private:
  void NewTarget() {
    target_ = folder_ / (".target" + std::to_string(targets_++));
    std::ofstream(target_, std::ios::binary) << kFormulaLine;
  }
  fs::path folder_, target_;
  int targets_ = 0;
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The benchmark over `folder`; 0 when both lists came out as expected, 1 when
// not, and the signal's number when one stopped it.
int Run(const fs::path& folder) {
  // 1. The folder: Good0..Good49999.fla, Bad0..Bad49999.fla and three others.
  auto start = std::chrono::steady_clock::now();
  FormulaLinks links(folder);
  for (int n = 0; n < kGoodBadFiles / 2; ++n) {
    if (stop_signal) return stop_signal;
    links.Link("Good" + std::to_string(n) + ".fla");
    links.Link("Bad" + std::to_string(n) + ".fla");
  }
  for (const char* name : {"default.fla", "bench.fla", "short.fla"})
    std::ofstream(folder / name, std::ios::binary) << kFormulaLine;
  std::printf("files written: %d in %.2f s\n", kGoodBadFiles + 3, Seconds(start));
  if (stop_signal) return stop_signal;

  // 2. The rebuild with "Exclude Good/Bad" ticked.
  start = std::chrono::steady_clock::now();
  const auto excluded = tavex::ListFormulaFiles(folder, true);
  const double excluded_seconds = Seconds(start);
  std::printf("exclude good/bad: %zu names, %s .. %s\n", excluded.size(),
              excluded.empty() ? "" : excluded.front().c_str(),
              excluded.empty() ? "" : excluded.back().c_str());
  std::printf("refresh seconds, excluding good/bad: %.4f\n", excluded_seconds);
  if (stop_signal) return stop_signal;

  // 3. The rebuild listing every file.
  start = std::chrono::steady_clock::now();
  const auto all = tavex::ListFormulaFiles(folder, false);
  const double all_seconds = Seconds(start);
  std::printf("all files: %zu names, %s .. %s\n", all.size(),
              all.empty() ? "" : all.front().c_str(), all.empty() ? "" : all.back().c_str());
  std::printf("refresh seconds, every file: %.4f\n", all_seconds);
  return all.size() == kGoodBadFiles + 3 && excluded.size() == 3 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Each figure as it is measured, also into a file or a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  tavex::bench::CatchStopSignals();
  int result = 1;
  try {
    const WorkFolder folder(argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path());
    result = Run(folder.path());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "formula_list_bench: %s\n", error.what());
    return 1;
  }
  // Stopped by a signal: the folder is gone; end as the signal would have.
  tavex::bench::EndIfStopped();
  return result;
}
