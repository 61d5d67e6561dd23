#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entry/season_file_editor.h"
#include "platform/file_io.h"
#include "season/season_file.h"
#include "support/loaded_seasons.h"

namespace tavex::testing {

// Copies of real seasons in a temporary program folder, loaded as the year
// box loads them, and the season-file editor over them.
class EntryTest : public ::testing::Test {
 protected:
  explicit EntryTest(int year = 2001, int seasons = 2)
      : seasons_(std::make_unique<LoadedSeasons>(year, seasons)), editor_(session()) {}

  Session& session() { return seasons_->session(); }
  const std::filesystem::path& folder() const { return seasons_->folder(); }
  SeasonFileEditor& editor() { return editor_; }

  // Selects a week and finds its records.
  SeasonWeek Week(int year, int week) {
    seasons_->Select(year, week);
    SeasonWeek found;
    EXPECT_EQ(editor_.OpenWeekRecords(found), "");
    return found;
  }
  // The handle of game `game` of a week.
  GameHandle Game(int year, int week, int game) {
    const auto handle = SeasonFileEditor::Handle(Week(year, week), game);
    EXPECT_TRUE(handle.has_value()) << WeekLabel(week, year) << " game " << game;
    return handle.value_or(GameHandle{});
  }

  std::filesystem::path File(int year) const { return SeasonFilePath(folder(), year); }
  std::string Bytes(int year) const { return ReadFileBytes(File(year)).value_or(""); }
  std::string BundledBytes(int year) const {
    return ReadFileBytes(SeasonDataFolder() / (std::to_string(year) + ".nfl")).value_or("");
  }

  // Offsets where two byte strings differ.
  static std::vector<size_t> Differences(const std::string& a, const std::string& b) {
    std::vector<size_t> at;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
      if (i >= a.size() || i >= b.size() || a[i] != b[i]) at.push_back(i);
    return at;
  }
  // The file offset of byte `offset` of record n (from 1).
  static size_t At(int n, size_t offset) { return (n - 1) * size_t{kGameRecordSize} + offset; }
  // Indices where GameData differs from a copy.
  std::vector<size_t> DataDifferences(const std::vector<int16_t>& before) {
    std::vector<size_t> at;
    for (size_t i = 0; i < before.size(); ++i)
      if (before[i] != session().Arrays.GameData[i]) at.push_back(i);
    return at;
  }

  // The arrays must hold what a fresh load of the same files gives.
  void ExpectArraysEqualFreshLoad() {
    Session fresh;
    fresh.ProgramFolder = folder();
    fresh.Arrays.CurrentYear = session().Arrays.CurrentYear;
    RecordingHost host;
    LoadArray(fresh, static_cast<int16_t>(session().Arrays.WeeksLoaded / kWeeksPerSeason), host,
              {2026, 12, 12});
    EXPECT_EQ(fresh.Arrays.WeekLabels, session().Arrays.WeekLabels);
    EXPECT_EQ(fresh.Arrays.GameData, session().Arrays.GameData) << "GameData";
    EXPECT_EQ(fresh.Arrays.GameLines, session().Arrays.GameLines) << "GameLines";
  }

  std::unique_ptr<LoadedSeasons> seasons_;
  SeasonFileEditor editor_;
};

}  // namespace tavex::testing
