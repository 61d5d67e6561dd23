// The import of any stat file into the 2001 schedule, with 2000 loaded
// before it and questions answered from the input: an import that does not
// complete (refused, stopped by a No) changes no file and no array, and
// whatever an import writes is a game that a load takes.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>

#include "fuzz_support.h"
#include "season/record_checks.h"
#include "season/season_file.h"
#include "season/season_loader.h"
#include "season/stat_import.h"

using namespace tavex;
using namespace tavex::fuzz;
namespace fs = std::filesystem;

namespace {

struct Folders {
  Folders() {
    fs::create_directories(home);
    schedule = ReadFileBytes(fs::path(TAVEX_TEST_DATA) / "import-2001" / "2001.nfl").value();
    season_2000 = ReadFileBytes(fs::path(TAVEX_SEASON_DATA) / "2000.nfl").value();
  }
  // The program folder as every run starts it.
  void Reset() const {
    for (const auto& entry : fs::directory_iterator(home))
      fs::remove(entry.path());
    std::ofstream(home / "2001.nfl", std::ios::binary) << schedule;
    std::ofstream(home / "2000.nfl", std::ios::binary) << season_2000;
  }
  fs::path home = ScratchFolder() / "home";
  fs::path stat_file = ScratchFolder() / "week.01";
  std::string schedule, season_2000;
};

// Every season file of the folder holds whole records that a load takes.
void CheckSeasonFiles(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".nfl") && !name.ends_with(".nfl.old")) continue;
    const int year = std::stoi(name.substr(0, 4));
    const std::string bytes = ReadFileBytes(entry.path()).value();
    FUZZ_CHECK(bytes.size() % kGameRecordSize == 0, name);
    for (size_t at = 0; at < bytes.size(); at += kGameRecordSize) {
      const GameRecord r =
          DecodeGameRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
      FUZZ_CHECK(GameRecordFault(r, year).empty(), name + " record " +
                                                       std::to_string(at / kGameRecordSize + 1) +
                                                       ": " + GameRecordFault(r, year));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folders folders;
  folders.Reset();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ofstream(folders.stat_file, std::ios::binary) << text;

  // The answers to the questions and the selected week come from the input.
  const uint64_t hash = std::hash<std::string_view>{}(text);
  Session session;
  session.ProgramFolder = folders.home;
  session.Arrays.CurrentYear = 2001;
  FuzzHost load_host;
  FUZZ_CHECK(LoadArray(session, 2, load_host, {2026, 12, 12}) == 2, "the seasons load");
  session.Formula.FormulaParams[fpCurrentWeek] =
      static_cast<float>(1 + hash % session.Arrays.WeekLabels.size());

  const auto files_before = FolderContents(folders.home);
  const SeasonArrays arrays_before = session.Arrays;
  FuzzHost host(hash);
  int refreshes = 0;
  const ImportOutcome outcome = Import(session, folders.stat_file.string(), host,
                                       [&](bool force) { refreshes += force ? 1 : 100; });

  if (outcome != ImportOutcome::Completed) {
    // The week is imported whole or not at all.
    FUZZ_CHECK(FolderContents(folders.home) == files_before, "an import not completed wrote");
    FUZZ_CHECK(session.Arrays.GameData == arrays_before.GameData, "GameData changed");
    FUZZ_CHECK(session.Arrays.GameLines == arrays_before.GameLines, "GameLines changed");
    FUZZ_CHECK(refreshes == 0, "refreshed");
  }
  if (outcome == ImportOutcome::Refused)
    FUZZ_CHECK(host.questions == 0 && host.messages.size() == 1, "refused aloud, once");
  if (outcome == ImportOutcome::Completed) FUZZ_CHECK(refreshes == 1, "one forced refresh");
  CheckSeasonFiles(folders.home);
  return 0;
}
