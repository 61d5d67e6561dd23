/*
 * Checks inserting and deleting a game at two levels: as a 157-byte record in a season file, and
 * as a slot in the arrays that hold a week's games in memory. The file tests write a small season,
 * call InsertOrDeleteGameRecord, then read back the new file and its ".old" copy, which has to
 * hold the state before that call. The slot tests use marker values that show which game ended up
 * where and that the next week stayed put. Record numbers count from 1, weeks and slots from 0.
 */
#include "season/game_insertion.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/dates.h"
#include "platform/file_io.h"
#include "season/season_file.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::RecordingHost;
using testing::TempFolder;

// Scores follow from the team numbers, so a mix-up of two games shows in a comparison: Game(1, 3,
// 6) ends 13 to 6 on 9 September 2001. The comment is padded here because a record read from a
// file has its comment at full width and would not equal a short one.
GameRecord Game(int week, int home, int away) {
  GameRecord r;
  r.Year = 2001;
  r.Week = static_cast<uint8_t>(week);
  r.GameDate = rt::DateSerial(2001, 9, 2 + 7 * week);
  r.HomeTeam = static_cast<uint8_t>(home);
  r.AwayTeam = static_cast<uint8_t>(away);
  r.HomeScore = static_cast<uint8_t>(home + 10);
  r.AwayScore = static_cast<uint8_t>(away);
  r.Spread = -30000;
  r.Comment = PaddedComment("note " + std::to_string(home));
  return r;
}

// A blank game as an insert leaves it: the week, year and date of the game before.
GameRecord BlankAfter(const GameRecord& before) {
  GameRecord r;
  r.Year = before.Year, r.Week = before.Week, r.GameDate = before.GameDate;
  return r;
}

// file_ is built from folder_, so folder_ has to stay declared before it. Google Test makes a new
// fixture for each test, so no season file exists until a test calls Season.
class InsertOrDeleteGameRecordTest : public ::testing::Test {
 protected:
  fs::path Season(const std::vector<GameRecord>& records) {
    EXPECT_EQ(WriteSeasonFile(file_, records), "");
    return file_;
  }
  std::vector<GameRecord> Records(const fs::path& path) {
    SeasonFileContents contents;
    std::string error;
    EXPECT_TRUE(ReadSeasonFile(path, contents, error)) << error;
    return contents.records;
  }
  fs::path Old() const { return fs::path(file_.string() + ".old"); }

  TempFolder folder_;
  fs::path file_ = folder_.path() / "2001.nfl";
  RecordingHost host_;
  std::string error_;
};

// The number passed is that of the record the new game follows, so 0 puts it first and 3, the
// record count, appends it. A game put first has no predecessor to take its week, year and date
// from and is blank throughout.
TEST_F(InsertOrDeleteGameRecordTest, InsertsABlankGameAfterTheRecord) {
  const GameRecord a = Game(1, 3, 6), b = Game(1, 10, 2), c = Game(2, 14, 20);
  const struct {
    int r;
    std::vector<GameRecord> expected;
  } cases[] = {
      {0, {GameRecord{}, a, b, c}},
      {1, {a, BlankAfter(a), b, c}},
      {2, {a, b, BlankAfter(b), c}},
      {3, {a, b, c, BlankAfter(c)}},
  };
  for (const auto& t : cases) {
    Season({a, b, c});
    EXPECT_TRUE(InsertOrDeleteGameRecord(file_, t.r, true, host_, error_)) << error_;
    EXPECT_EQ(Records(file_), t.expected) << "after record " << t.r;
    EXPECT_EQ(Records(Old()), (std::vector<GameRecord>{a, b, c}));
  }
  EXPECT_TRUE(host_.messages.empty());
}

// The import inserts its game in the same rewrite; every other byte of the
// file, a trailing partial record too, stays as it was.
TEST_F(InsertOrDeleteGameRecordTest, InsertsAGivenGameInOneRewriteKeepingEveryOtherByte) {
  const GameRecord a = Game(1, 3, 6), b = Game(1, 10, 2), added = Game(1, 14, 20);
  Season({a, b});
  // Ten bytes are too few for a record. The file is now 2 * 157 + 10 = 324 bytes long and has to
  // grow to 481 with this tail still at its end.
  std::ofstream(file_, std::ios::binary | std::ios::app) << std::string(10, '\x7f');
  const std::string before = *ReadFileBytes(file_);
  EXPECT_TRUE(InsertOrDeleteGameRecord(file_, 1, true, host_, error_, added)) << error_;
  const GameRecordBytes bytes = EncodeGameRecord(added);
  std::string expected = before;
  expected.insert(kGameRecordSize, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  EXPECT_EQ(*ReadFileBytes(file_), expected);
  EXPECT_EQ(*ReadFileBytes(Old()), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
}

// For a delete the number is that of the record itself. Taking out the last remaining game leaves
// an empty file rather than none.
TEST_F(InsertOrDeleteGameRecordTest, DeletesTheRecordAndKeepsTheFileBefore) {
  const GameRecord a = Game(1, 3, 6), b = Game(1, 10, 2), c = Game(2, 14, 20);
  Season({a, b, c});
  const std::string before = *ReadFileBytes(file_);
  EXPECT_TRUE(InsertOrDeleteGameRecord(file_, 2, false, host_, error_));
  EXPECT_EQ(Records(file_), (std::vector<GameRecord>{a, c}));
  EXPECT_EQ(*ReadFileBytes(Old()), before);

  // Only the state before the last change is kept.
  EXPECT_TRUE(InsertOrDeleteGameRecord(file_, 1, false, host_, error_));
  EXPECT_EQ(Records(file_), (std::vector<GameRecord>{c}));
  EXPECT_EQ(Records(Old()), (std::vector<GameRecord>{a, c}));
  EXPECT_TRUE(InsertOrDeleteGameRecord(file_, 1, false, host_, error_));
  EXPECT_EQ(fs::file_size(file_), 0u);
  EXPECT_EQ(fs::file_size(Old()), 157u);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
}

// The ".old" copy is as private as the season file.
TEST_F(InsertOrDeleteGameRecordTest, TheOldCopyTakesTheFilesPermissions) {
  Season({Game(1, 3, 6), Game(1, 10, 2)});
  // From the second pass on, an ".old" file with the previous mode already exists, so its
  // permissions have to change along with its contents.
  for (const unsigned mode : {0600u, 0640u, 0644u}) {
    fs::permissions(file_, static_cast<fs::perms>(mode));
    EXPECT_TRUE(InsertOrDeleteGameRecord(file_, 1, true, host_, error_)) << error_;
    EXPECT_EQ(FilePermissions(Old()), mode);
    EXPECT_EQ(FilePermissions(file_), mode);
  }
}

// Failures are reported in two ways: a missing file goes to the user as a host message and leaves
// error_ empty, while a record number out of range comes back in error_. Neither leaves an ".old"
// copy behind.
TEST_F(InsertOrDeleteGameRecordTest, FailuresLeaveTheFileAsItWas) {
  EXPECT_FALSE(InsertOrDeleteGameRecord(file_, 1, true, host_, error_));
  EXPECT_EQ(error_, "");
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text, file_.string() + " not found");
  EXPECT_EQ(host_.messages[0].title, "");
  EXPECT_EQ(host_.messages[0].icon, MsgIcon::None);
  EXPECT_FALSE(fs::exists(file_));

  Season({Game(1, 3, 6)});
  const std::string before = *ReadFileBytes(file_);
  // With one record in the file an insert accepts 0 and 1, and a delete accepts 1 alone; these are
  // the nearest numbers outside those ranges.
  for (const auto& [r, insert] : {std::pair{2, true}, {-1, true}, {0, false}, {2, false}}) {
    EXPECT_FALSE(InsertOrDeleteGameRecord(file_, r, insert, host_, error_));
    EXPECT_EQ(error_, "Record " + std::to_string(r) + " is not in " + file_.string());
    EXPECT_EQ(*ReadFileBytes(file_), before);
  }
  EXPECT_FALSE(fs::exists(Old()));
}

// A week's slots holding games 1, 2, 3 ... by their week value, the next week
// marked with 99 in every value.
std::vector<int16_t> WeekWithGames(int games) {
  // Two weeks of 15 slots with 28 values each, 840 in total. A game's number fills its entire
  // slot, so a move that copied part of a slot would leave a mixed one.
  std::vector<int16_t> data(2 * kWeekSize, 0);
  for (int g = 0; g < games; ++g)
    for (int k = 0; k < kSlotSize; ++k)
      data[g * kSlotSize + k] = static_cast<int16_t>(g + 1);
  std::fill(data.begin() + kWeekSize, data.end(), 99);
  return data;
}

int16_t SlotMark(const std::vector<int16_t>& data, int g) {
  return data[g * kSlotSize + SlotWeek];
}

// The last of 15 slots starts 14 * 28 = 392 values into its week. Week 2 starts at 2 * 420 = 840,
// which gives 1232.
TEST(GameSlots, WeekLastSlotIndex) {
  EXPECT_EQ(WeekLastSlotIndex(0), 392);
  EXPECT_EQ(WeekLastSlotIndex(2), 1232);
}

TEST(GameSlots, InsertMovesTheWeeksLaterGamesOn) {
  std::vector<int16_t> data = WeekWithGames(3);
  GameRecord game;
  game.Week = 7, game.HomeTeam = 5, game.AwayTeam = 9, game.HomeTopMin = 30, game.HomeTopSec = 1;
  InsertGameSlot(data, game, 0, WeekLastSlotIndex(0));
  EXPECT_EQ(SlotMark(data, 0), 7);
  EXPECT_EQ(data[SlotHomeTeam], 5);
  EXPECT_EQ(data[SlotAwayTeam], 9);
  EXPECT_EQ(data[SlotAwayScore], -1);  // unplayed
  EXPECT_EQ(data[SlotHomeScore], -1);
  // Minutes and seconds are joined into seconds: 30 * 60 + 1.
  EXPECT_EQ(data[SlotHomeTop], 1801);
  for (int g = 1; g <= 3; ++g)
    EXPECT_EQ(data[g * kSlotSize + kSlotSize - 1], g) << "slot " << g;
  for (int g = 4; g < kSlotsPerWeek; ++g)
    EXPECT_EQ(SlotMark(data, g), 0) << "slot " << g;
  EXPECT_TRUE(std::all_of(data.begin() + kWeekSize, data.end(), [](int16_t v) { return v == 99; }));

  // In a full week the last game drops out; the next week stays.
  data = WeekWithGames(15);
  // Slot 5 starts at value 140 and held game 6, which moves to slot 6. Game 14 ends in slot 14,
  // and game 15 has no slot left.
  InsertGameSlot(data, game, 5 * kSlotSize, WeekLastSlotIndex(0));
  EXPECT_EQ(SlotMark(data, 4), 5);
  EXPECT_EQ(SlotMark(data, 5), 7);
  EXPECT_EQ(SlotMark(data, 6), 6);
  EXPECT_EQ(SlotMark(data, 14), 14);
  EXPECT_EQ(data[kWeekSize], 99);
}

TEST(GameSlots, RemoveMovesTheWeeksLaterGamesBack) {
  std::vector<int16_t> data = WeekWithGames(3);
  // Game 3 moves from slot 2 into slot 1, and slot 2 has to be cleared or the game would be there
  // twice.
  RemoveGameSlot(data, kSlotSize, WeekLastSlotIndex(0));
  EXPECT_EQ(SlotMark(data, 0), 1);
  EXPECT_EQ(SlotMark(data, 1), 3);
  EXPECT_TRUE(std::all_of(data.begin() + 2 * kSlotSize, data.begin() + kWeekSize,
                          [](int16_t v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(data.begin() + kWeekSize, data.end(), [](int16_t v) { return v == 99; }));

  data = WeekWithGames(15);
  RemoveGameSlot(data, 14 * kSlotSize, WeekLastSlotIndex(0));
  EXPECT_EQ(SlotMark(data, 13), 14);
  EXPECT_EQ(SlotMark(data, 14), 0);
}

// The array holds 840 values. The calls start at 1232, at -28 and at 812 + 28 = 840, the first
// position past the end.
TEST(GameSlots, SlotsOutsideTheArrayAreLeftAlone) {
  const std::vector<int16_t> before = WeekWithGames(3);
  std::vector<int16_t> data = before;
  InsertGameSlot(data, GameRecord{}, WeekLastSlotIndex(2), WeekLastSlotIndex(2));
  RemoveGameSlot(data, -kSlotSize, WeekLastSlotIndex(0));
  RemoveGameSlot(data, WeekLastSlotIndex(1) + kSlotSize, WeekLastSlotIndex(1) + kSlotSize);
  EXPECT_EQ(data, before);
}

// Spread and total live in GameLines, two values a game and 30 a week, apart from the slots in
// GameData. Both arrays have to shift together, or a game would end up with another game's lines.
TEST(GameSlots, LinesMoveWithTheGames) {
  SeasonArrays arrays;
  ResetSeasonArrays(arrays, 1);
  for (int g = 0; g < 3; ++g) {
    GameRecord game = Game(2, 20 + g, 3);
    game.Spread = CurrencyFromValue(-1.5 - g);
    game.Total = CurrencyFromValue(40 + g);
    FillGameSlot(arrays, 1, g, game);
  }
  GameRecord added = Game(2, 9, 4);
  added.Spread = CurrencyFromValue(6.5);
  added.Total = CurrencyFromValue(37);
  InsertGameIntoWeek(arrays, 1, 1, added);
  const float expected[] = {-1.5f, 40, 6.5f, 37, -2.5f, 41, -3.5f, 42, 0, 0};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(arrays.GameLines[SeasonArrays::LineIndex(1, 0) + i], expected[i]) << i;
  EXPECT_EQ(arrays.GameData[SeasonArrays::SlotIndex(1, 1) + SlotHomeTeam], 9);
  EXPECT_EQ(arrays.GameData[SeasonArrays::SlotIndex(1, 2) + SlotHomeTeam], 21);

  RemoveGameFromWeek(arrays, 1, 0);
  const float after[] = {6.5f, 37, -2.5f, 41, -3.5f, 42, 0, 0};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(arrays.GameLines[SeasonArrays::LineIndex(1, 0) + i], after[i]) << i;
  EXPECT_EQ(arrays.GameData[SeasonArrays::SlotIndex(1, 0) + SlotHomeTeam], 9);
  EXPECT_EQ(arrays.GameData[SeasonArrays::SlotIndex(1, 3) + SlotHomeTeam], 0);
  // The weeks around it are untouched.
  EXPECT_TRUE(std::all_of(arrays.GameLines.begin(), arrays.GameLines.begin() + 30,
                          [](float v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(arrays.GameData.begin() + 2 * kWeekSize, arrays.GameData.end(),
                          [](int16_t v) { return v == 0; }));
}

}  // namespace
}  // namespace tavex
