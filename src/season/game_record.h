#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavex {

// One game of a season file: 157 bytes on disk, fields packed one after
// another, little-endian. Read and written field by field at fixed offsets.
// Spread and Total hold the file's currency value: the number times 10,000.
// Comment holds the 75 raw Windows-1252 bytes, blank-padded.
struct GameRecord {
  int16_t Year = 0;
  uint8_t Week = 0;
  double GameDate = 0;  // days since 30 December 1899
  uint8_t Surface = 0;  // 0 grass, 1 turf, 2 dome
  uint8_t HomeTeam = 0;
  uint8_t AwayTeam = 0;
  int64_t Spread = 0;  // home team's line x 10,000; negative when the home team is favoured
  int64_t Total = 0;   // over/under x 10,000
  uint8_t HomeScore = 0;
  uint8_t AwayScore = 0;

  int16_t HomeRushYards = 0;
  int16_t HomePassYards = 0;
  uint8_t HomeRushAtt = 0;
  uint8_t HomePassAtt = 0;
  uint8_t HomePassComp = 0;
  uint8_t HomeInt = 0;
  uint8_t HomeFumbles = 0;
  uint8_t HomeFumblesLost = 0;
  uint8_t HomeSacks = 0;
  int16_t HomeSackYards = 0;
  uint8_t HomeFirstDowns = 0;
  uint8_t HomePenalties = 0;
  int16_t HomePenaltyYards = 0;
  uint8_t HomeTopMin = 0;
  uint8_t HomeTopSec = 0;
  int16_t HomeReturnYards = 0;

  int16_t AwayRushYards = 0;
  int16_t AwayPassYards = 0;
  uint8_t AwayRushAtt = 0;
  uint8_t AwayPassAtt = 0;
  uint8_t AwayPassComp = 0;
  uint8_t AwayInt = 0;
  uint8_t AwayFumbles = 0;
  uint8_t AwayFumblesLost = 0;
  uint8_t AwayFirstDowns = 0;
  uint8_t AwayPenalties = 0;
  int16_t AwayPenaltyYards = 0;
  uint8_t AwaySacks = 0;
  int16_t AwaySackYards = 0;
  uint8_t AwayTopMin = 0;
  uint8_t AwayTopSec = 0;
  int16_t AwayReturnYards = 0;

  int16_t Injuries = 0;
  int16_t Psychological = 0;
  int16_t Situation = 0;
  int16_t Weather = 0;
  std::string Comment = std::string(75, ' ');

  friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

inline constexpr int kGameRecordSize = 157;
inline constexpr int kCommentSize = 75;
inline constexpr int64_t kCurrencyScale = 10000;

using GameRecordBytes = std::array<unsigned char, kGameRecordSize>;

// Decodes 157 bytes into a record.
GameRecord DecodeGameRecord(const unsigned char* bytes);

// Encodes a record into its 157 bytes. The comment is cut or blank-padded to 75 bytes.
GameRecordBytes EncodeGameRecord(const GameRecord& record);

// A currency field as a number (-35000 gives -3.5).
double CurrencyValue(int64_t currency);

// A number as a currency field: rounded to four decimal places, halves to even.
int64_t CurrencyFromValue(double value);

// A currency field stored as a Single, as the season arrays keep lines.
float CurrencyToSingle(int64_t currency);

// A comment text (Windows-1252 bytes) blank-padded or cut to 75 bytes.
std::string PaddedComment(const std::string& text);

// Whether the game has been played: the two scores do not add up to 0.
inline bool IsPlayed(const GameRecord& r) {
  return r.HomeScore + r.AwayScore != 0;
}

// Whether the record is a schedule placeholder (home team equal to away team).
inline bool IsPlaceholder(const GameRecord& r) {
  return r.HomeTeam == r.AwayTeam;
}

}  // namespace tavex
