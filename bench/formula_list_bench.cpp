// Formula list benchmark: the rebuild of the formula editor's list over a
// program folder holding 400,000 numbered Good and Bad files (what logged
// tests leave behind) and three ordinary formula files, with and without
// "Exclude Good/Bad". Prints one figure a line with the list's length and its
// first and last names as the result signature; the last line is the seconds
// of a rebuild that lists every file.
//
// Usage: formula_list_bench [work folder]   (a temporary folder by default;
//                                             the files are removed afterwards)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "formulas/formula_list.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGoodBadFiles = 400000;

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::random_device random;
  const fs::path parent = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  const fs::path folder = parent / ("tavex-formula-list-" + std::to_string(random()));
  fs::create_directories(folder);

  // 1. The folder: Good0..Good199999.fla, Bad0..Bad199999.fla and three others.
  auto start = std::chrono::steady_clock::now();
  const std::string line = "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n";
  for (int n = 0; n < kGoodBadFiles / 2; ++n) {
    std::ofstream(folder / ("Good" + std::to_string(n) + ".fla"), std::ios::binary) << line;
    std::ofstream(folder / ("Bad" + std::to_string(n) + ".fla"), std::ios::binary) << line;
  }
  for (const char* name : {"default.fla", "bench.fla", "short.fla"})
    std::ofstream(folder / name, std::ios::binary) << line;
  std::printf("files written: %d in %.2f s\n", kGoodBadFiles + 3, Seconds(start));

  // 2. The rebuild with "Exclude Good/Bad" ticked.
  start = std::chrono::steady_clock::now();
  const auto excluded = tavex::ListFormulaFiles(folder, true);
  const double excluded_seconds = Seconds(start);
  std::printf("exclude good/bad: %zu names, %s .. %s\n", excluded.size(),
              excluded.empty() ? "" : excluded.front().c_str(),
              excluded.empty() ? "" : excluded.back().c_str());
  std::printf("refresh seconds, excluding good/bad: %.4f\n", excluded_seconds);

  // 3. The rebuild listing every file.
  start = std::chrono::steady_clock::now();
  const auto all = tavex::ListFormulaFiles(folder, false);
  const double all_seconds = Seconds(start);
  std::printf("all files: %zu names, %s .. %s\n", all.size(), all.front().c_str(),
              all.back().c_str());

  std::error_code ec;
  fs::remove_all(folder, ec);
  std::printf("refresh seconds, every file: %.4f\n", all_seconds);
  return all.size() == kGoodBadFiles + 3 && excluded.size() == 3 ? 0 : 1;
}
