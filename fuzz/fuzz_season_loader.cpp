// The season loader on any season file, loaded after a real season before
// it, and the standings of every week it loaded: nothing crashes, every week
// of the axis belongs to the season it names, and every slot to its week.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>

#include "fuzz_support.h"
#include "season/record_checks.h"
#include "season/season_file.h"
#include "season/season_loader.h"
#include "standings/standings_table.h"

using namespace tavex;
using namespace tavex::fuzz;

namespace {

// The program folder holding the bundled seasons.
struct Seasons {
  Seasons() {
    for (int year = kFirstSeasonYear; year <= kLastSeasonYear; ++year) {
      const auto name = std::to_string(year) + ".nfl";
      bytes[year] = ReadFileBytes(std::filesystem::path(TAVEX_SEASON_DATA) / name).value();
      std::ofstream(ScratchFolder() / name, std::ios::binary) << bytes[year];
    }
  }
  std::map<int, std::string> bytes;
};

// Reads "Wk <week> of <year>".
bool ParseLabel(const std::string& label, int& week, int& year) {
  return std::sscanf(label.c_str(), "Wk %d of %d", &week, &year) == 2 &&
         label == WeekLabel(week, year);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Seasons seasons;
  // The file stands for the season its first record names, when there is an
  // older bundled season to load before it.
  int year = kLastSeasonYear;
  if (size >= 2) {
    const int16_t first = static_cast<int16_t>(data[0] | (data[1] << 8));
    if (first > kFirstSeasonYear && first <= kLastSeasonYear) year = first;
  }
  const auto path = SeasonFilePath(ScratchFolder(), year);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), size);

  Session session;
  session.ProgramFolder = ScratchFolder();
  session.Arrays.CurrentYear = static_cast<int16_t>(year);
  FuzzHost host;
  const int loaded = LoadArray(session, 2, host, {2026, 12, 12});
  const SeasonArrays& arrays = session.Arrays;

  // The older season is whole, so either both load or the file says why not.
  FUZZ_CHECK(loaded == 0 || loaded == 2, std::to_string(loaded));
  FUZZ_CHECK(host.messages.size() <= 1, std::to_string(host.messages.size()));
  if (loaded == 0) {
    FUZZ_CHECK(arrays.WeekLabels.empty() && host.messages.size() == 1, "nothing loaded");
  } else {
    FUZZ_CHECK(arrays.WeeksLoaded == 42, std::to_string(arrays.WeeksLoaded));
    FUZZ_CHECK(arrays.WeekLabels.size() <= 43, std::to_string(arrays.WeekLabels.size()));
    FUZZ_CHECK(!IsLoadedWeek(arrays, static_cast<int>(arrays.WeekLabels.size())), "past the axis");
    int last_week = 0, last_year = 0;
    for (size_t w = 0; w < arrays.WeekLabels.size(); ++w) {
      const std::string& label = arrays.WeekLabels[w];
      int week = 0, label_year = 0;
      FUZZ_CHECK(ParseLabel(label, week, label_year), label);
      FUZZ_CHECK(label_year == SeasonYearOfWeek(arrays, static_cast<int>(w)), label);
      FUZZ_CHECK(week >= 1 && week <= kLastWeekOfSeason, label);
      FUZZ_CHECK(label_year > last_year || week > last_week, label + " out of order");
      last_week = week, last_year = label_year;
      for (int g = 0; g < kSlotsPerWeek; ++g) {
        const int16_t* slot = &arrays.GameData[SeasonArrays::SlotIndex(static_cast<int>(w), g)];
        bool empty = true;
        for (int k = 0; k < kSlotSize; ++k)
          empty = empty && slot[k] == 0;
        if (empty) continue;
        FUZZ_CHECK(slot[SlotWeek] == week, label + " slot " + std::to_string(g));
        FUZZ_CHECK(slot[SlotHomeTeam] >= 0 && slot[SlotHomeTeam] <= 31, label);
        FUZZ_CHECK(slot[SlotAwayTeam] >= 0 && slot[SlotAwayTeam] <= 31, label);
      }
      // The standings of each season's first and last week (which count all
      // its games): every decided game is one win and one loss.
      const bool last_of_season = w + 1 == arrays.WeekLabels.size() ||
                                  SeasonYearOfWeek(arrays, static_cast<int>(w + 1)) != label_year;
      if (!last_of_season && SeasonFirstWeek(arrays, static_cast<int>(w)) != static_cast<int>(w))
        continue;
      session.Formula.FormulaParams[fpCurrentWeek] = static_cast<float>(w + 1);
      const StandingsTable table = ComputeStandings(session, FilterFromControls({true}));
      FUZZ_CHECK(table.Error.empty(), label + ": " + table.Error);
      int wins = 0, losses = 0;
      for (const DivisionBlock& division : table.Divisions)
        for (const StandingsRow& row : division.Rows) {
          int won = 0, lost = 0, tied = 0;
          FUZZ_CHECK(std::sscanf(row.Record.c_str(), "%d - %d - %d", &won, &lost, &tied) == 3,
                     row.Record);
          wins += won, losses += lost;
        }
      FUZZ_CHECK(wins == losses, label);
    }
  }

  std::ofstream(path, std::ios::binary) << seasons.bytes[year];
  return 0;
}
