/*
 * Pins down the 157-byte layout of a game record and the rules for reading and writing single
 * records in a season file. Real seasons are decoded and encoded again to show that nothing is
 * lost, then single fields are set one at a time to show where their bytes go. The date, the two
 * currency amounts and the comment get a test of their own because their stored form differs from
 * their value in memory.
 */
#include "season/game_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/dates.h"
#include "platform/file_io.h"
#include "season/season_file.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace tavex {
namespace {

// Comparing the encoded file with the original bytes also covers what a field comparison would
// miss, such as the padding of comments. It needs a file of whole records, since a partial one at
// the end would not be among the decoded records.
TEST(GameRecord, EveryRecordOfEverySeasonRoundTripsByteForByte) {
  for (int year = 1984; year <= 2001; ++year) {
    const auto path = testing::SeasonDataFolder() / (std::to_string(year) + ".nfl");
    const std::string bytes = *ReadFileBytes(path);
    ASSERT_EQ(bytes.size() % kGameRecordSize, 0u) << year;
    SeasonFileContents contents;
    std::string error;
    ASSERT_TRUE(ReadSeasonFile(path, contents, error)) << error;
    EXPECT_EQ(EncodeSeasonFile(contents.records), bytes) << year;
    for (const GameRecord& r : contents.records)
      ASSERT_EQ(r.Year, year);
  }
}

// Each field lands at its offset with its width: set one field, find its bytes.
TEST(GameRecord, FieldsSitAtTheirOffsets) {
  struct Field {
    int offset;
    int width;
    void (*set)(GameRecord&);
  };
  // The values are nonzero in each of their bytes, so a field written at the wrong place or wider
  // than listed leaves a nonzero byte outside its range. Bytes 3 to 10 and 82 to 156, the date and
  // the comment, are not in the table.
  const Field fields[] = {
      {0, 2, [](GameRecord& r) { r.Year = 0x0102; }},
      {2, 1, [](GameRecord& r) { r.Week = 0x01; }},
      {11, 1, [](GameRecord& r) { r.Surface = 0x01; }},
      {12, 1, [](GameRecord& r) { r.HomeTeam = 0x01; }},
      {13, 1, [](GameRecord& r) { r.AwayTeam = 0x01; }},
      {14, 8, [](GameRecord& r) { r.Spread = 0x0102030405060708; }},
      {22, 8, [](GameRecord& r) { r.Total = 0x0102030405060708; }},
      {30, 1, [](GameRecord& r) { r.HomeScore = 1; }},
      {31, 1, [](GameRecord& r) { r.AwayScore = 1; }},
      {32, 2, [](GameRecord& r) { r.HomeRushYards = 0x0102; }},
      {34, 2, [](GameRecord& r) { r.HomePassYards = 0x0102; }},
      {36, 1, [](GameRecord& r) { r.HomeRushAtt = 1; }},
      {37, 1, [](GameRecord& r) { r.HomePassAtt = 1; }},
      {38, 1, [](GameRecord& r) { r.HomePassComp = 1; }},
      {39, 1, [](GameRecord& r) { r.HomeInt = 1; }},
      {40, 1, [](GameRecord& r) { r.HomeFumbles = 1; }},
      {41, 1, [](GameRecord& r) { r.HomeFumblesLost = 1; }},
      {42, 1, [](GameRecord& r) { r.HomeSacks = 1; }},
      {43, 2, [](GameRecord& r) { r.HomeSackYards = 0x0102; }},
      {45, 1, [](GameRecord& r) { r.HomeFirstDowns = 1; }},
      {46, 1, [](GameRecord& r) { r.HomePenalties = 1; }},
      {47, 2, [](GameRecord& r) { r.HomePenaltyYards = 0x0102; }},
      {49, 1, [](GameRecord& r) { r.HomeTopMin = 1; }},
      {50, 1, [](GameRecord& r) { r.HomeTopSec = 1; }},
      {51, 2, [](GameRecord& r) { r.HomeReturnYards = 0x0102; }},
      {53, 2, [](GameRecord& r) { r.AwayRushYards = 0x0102; }},
      {55, 2, [](GameRecord& r) { r.AwayPassYards = 0x0102; }},
      {57, 1, [](GameRecord& r) { r.AwayRushAtt = 1; }},
      {58, 1, [](GameRecord& r) { r.AwayPassAtt = 1; }},
      {59, 1, [](GameRecord& r) { r.AwayPassComp = 1; }},
      {60, 1, [](GameRecord& r) { r.AwayInt = 1; }},
      {61, 1, [](GameRecord& r) { r.AwayFumbles = 1; }},
      {62, 1, [](GameRecord& r) { r.AwayFumblesLost = 1; }},
      {63, 1, [](GameRecord& r) { r.AwayFirstDowns = 1; }},
      {64, 1, [](GameRecord& r) { r.AwayPenalties = 1; }},
      {65, 2, [](GameRecord& r) { r.AwayPenaltyYards = 0x0102; }},
      {67, 1, [](GameRecord& r) { r.AwaySacks = 1; }},
      {68, 2, [](GameRecord& r) { r.AwaySackYards = 0x0102; }},
      {70, 1, [](GameRecord& r) { r.AwayTopMin = 1; }},
      {71, 1, [](GameRecord& r) { r.AwayTopSec = 1; }},
      {72, 2, [](GameRecord& r) { r.AwayReturnYards = 0x0102; }},
      {74, 2, [](GameRecord& r) { r.Injuries = 0x0102; }},
      {76, 2, [](GameRecord& r) { r.Psychological = 0x0102; }},
      {78, 2, [](GameRecord& r) { r.Situation = 0x0102; }},
      {80, 2, [](GameRecord& r) { r.Weather = 0x0102; }},
  };
  GameRecord blank;
  // A short comment is padded with spaces when encoded, which would put nonzero bytes into the
  // record. A full-width comment of zero bytes keeps the background zero.
  blank.Comment = std::string(75, '\0');
  for (const Field& f : fields) {
    GameRecord r = blank;
    f.set(r);
    const GameRecordBytes bytes = EncodeGameRecord(r);
    for (int i = 0; i < kGameRecordSize; ++i) {
      const bool inside = i >= f.offset && i < f.offset + f.width;
      if (!inside) {
        ASSERT_EQ(bytes[i], 0) << "field at " << f.offset << " wrote byte " << i;
      }
    }
    // Little-endian: the lowest byte first, and it is 1 or 8.
    EXPECT_NE(bytes[f.offset], 0) << f.offset;
    // Decoding has to give back the full value, which the check for a nonzero first byte alone
    // would not show.
    EXPECT_EQ(DecodeGameRecord(bytes.data()), r) << f.offset;
  }
}

TEST(GameRecord, DateCurrencyAndCommentEncodings) {
  GameRecord r;
  r.GameDate = rt::DateSerial(2001, 9, 9);
  r.Spread = CurrencyFromValue(-3.5);
  r.Total = CurrencyFromValue(41);
  r.Comment = "abc";
  const GameRecordBytes bytes = EncodeGameRecord(r);
  // The date starts at odd offset 3, so its bytes are copied out rather than read through a cast
  // pointer. It is a count of days held as a double: 9 September 2001 is day 37143.
  double date;
  std::memcpy(&date, bytes.data() + 3, 8);
  EXPECT_EQ(date, 37143.0);
  int64_t spread, total;
  std::memcpy(&spread, bytes.data() + 14, 8);
  std::memcpy(&total, bytes.data() + 22, 8);
  // Amounts are stored as integers scaled by 10000, so -3.5 becomes -35000 and 41 becomes 410000.
  EXPECT_EQ(spread, -35000);
  EXPECT_EQ(total, 410000);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 82, 75),
            "abc" + std::string(72, ' '));
  EXPECT_EQ(CurrencyToSingle(-35000), -3.5f);
  EXPECT_EQ(CurrencyValue(445000), 44.5);
}

// One nonzero score is enough for a game to count as played, so 0 to 3 is played and 0 to 0 is
// not. A placeholder is told by its two teams being the same, even when it has a score.
TEST(GameRecord, PlayedAndPlaceholderRules) {
  GameRecord r;
  r.HomeTeam = 5;
  r.AwayTeam = 6;
  EXPECT_FALSE(IsPlayed(r));
  r.AwayScore = 3;
  EXPECT_TRUE(IsPlayed(r));
  EXPECT_FALSE(IsPlaceholder(r));
  r.AwayTeam = 5;
  EXPECT_TRUE(IsPlaceholder(r));
}

// Records are numbered from 1, and a write returns an empty string when it succeeds.
TEST(SeasonFile, WritesOneRecordAndKeepsTheOthers) {
  testing::TempFolder folder;
  testing::CopySeasons(folder.path(), {2001});
  const auto path = SeasonFilePath(folder.path(), 2001);
  const int count = SeasonRecordCount(path);
  EXPECT_EQ(count, 259);
  GameRecord r;
  ASSERT_TRUE(ReadGameRecord(path, 3, r));
  r.Comment = "changed";
  ASSERT_EQ(WriteGameRecord(path, 3, r), "");
  GameRecord back;
  ASSERT_TRUE(ReadGameRecord(path, 3, back));
  EXPECT_EQ(back.Comment, PaddedComment("changed"));
  EXPECT_EQ(SeasonRecordCount(path), count);
  // Appending one past the end grows the file by one record.
  ASSERT_EQ(WriteGameRecord(path, count + 1, r), "");
  EXPECT_EQ(SeasonRecordCount(path), count + 1);
  // The file now holds 260 records. Writing number 262 would leave a gap at 261, so it is refused,
  // while 261 and 0 are numbers that no record has.
  EXPECT_NE(WriteGameRecord(path, count + 3, r), "");
  EXPECT_FALSE(ReadGameRecord(path, count + 2, r));
  EXPECT_FALSE(ReadGameRecord(path, 0, r));
}

}  // namespace
}  // namespace tavex
