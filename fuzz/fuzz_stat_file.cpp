// The stat-file parser on any text: it never throws or crashes, and what it
// accepts is what a season file may hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "season/record_checks.h"
#include "season/stat_file.h"

using namespace tavex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<StatLine> lines;
  std::string error;
  const bool accepted = ParseStatFile(text, lines, error);
  if (!accepted) {
    FUZZ_CHECK(lines.empty(), error);
    FUZZ_CHECK(error.starts_with("Line ") || error == "The file holds no games." ||
                   error.starts_with("The file ends inside the game that starts on line "),
               error);
    return 0;
  }
  FUZZ_CHECK(error.empty(), error);
  FUZZ_CHECK(!lines.empty(), "no lines");
  int previous_line = 0;
  for (const StatLine& line : lines) {
    const GameRecord& r = line.record;
    const std::string where = "line " + std::to_string(line.line_number);
    // Games may share a line, or span lines.
    FUZZ_CHECK(line.line_number >= previous_line && line.line_number > 0, where);
    previous_line = line.line_number;
    FUZZ_CHECK(r.Year == lines.front().record.Year, where);
    FUZZ_CHECK(r.Year >= kFirstSeasonYear && r.Year <= kLastSeasonYear, where);
    FUZZ_CHECK(r.Week >= 1 && r.Week <= kLastWeekOfSeason, where);
    FUZZ_CHECK(IsTeamOfSeason(r.HomeTeam, r.Year) && IsTeamOfSeason(r.AwayTeam, r.Year), where);
    FUZZ_CHECK(r.HomeTeam != r.AwayTeam, where);
    FUZZ_CHECK(IsDateOfSeason(r.GameDate, r.Year), where);
    FUZZ_CHECK(r.Spread >= -100 * kCurrencyScale && r.Spread <= 100 * kCurrencyScale, where);
    FUZZ_CHECK(r.Total >= 0 && r.Total <= 200 * kCurrencyScale, where);
    // Whatever the import writes of it is a game that a load takes.
    FUZZ_CHECK(GameRecordFault(r, r.Year).empty(), where + ": " + GameRecordFault(r, r.Year));
  }
  return 0;
}
