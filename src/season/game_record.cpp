/*
 * Converts a game between its packed byte record and the GameRecord struct, and converts line
 * values between scaled integers and floating point. Decoding goes through Reader and encoding
 * through Writer, whose matching methods assemble or split numbers a byte at a time, so the result
 * doesn't depend on the host's byte order. The two functions list the same offsets separately, so
 * a layout change must be made in both or a record won't survive a round trip. Neither checks
 * field values; they pass through as stored.
 */
#include "season/game_record.h"

#include <cmath>
#include <cstring>

namespace tavex {

namespace {

// Field layout: offsets of the little-endian fields in a record.
class Reader {
 public:
  // Keeps the pointer without copying or checking it, so the buffer must outlive the reader and
  // reach past the highest offset asked for.
  explicit Reader(const unsigned char* bytes) : bytes_(bytes) {}
  uint8_t Byte(int offset) const { return bytes_[offset]; }
  int16_t Int(int offset) const {
    // The low byte comes first, and the cast to signed restores negatives: bytes F6 FF give 65526,
    // which becomes -10.
    return static_cast<int16_t>(static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8)));
  }
  int64_t Currency(int offset) const {
    uint64_t v = 0;
    // Starts at the highest byte so that each shift makes room for the next lower one. The value
    // is built unsigned and turned signed only at the end.
    for (int i = 7; i >= 0; --i)
      v = (v << 8) | bytes_[offset + i];
    return static_cast<int64_t>(v);
  }
  double Date(int offset) const {
    // A date is the bit pattern of an 8-byte double, so the integer reader gathers the bytes and
    // memcpy reinterprets them; a plain cast would convert the number instead.
    const uint64_t bits = static_cast<uint64_t>(Currency(offset));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

 private:
  const unsigned char* bytes_;
};

// Mirror of Reader. It holds a reference to the caller's array, so writes land there directly.
class Writer {
 public:
  explicit Writer(GameRecordBytes& bytes) : bytes_(bytes) {}
  void Byte(int offset, uint8_t v) { bytes_[offset] = v; }
  void Int(int offset, int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    bytes_[offset] = u & 0xFF;
    bytes_[offset + 1] = u >> 8;
  }
  void Currency(int offset, int64_t v) {
    uint64_t u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i, u >>= 8)
      bytes_[offset + i] = u & 0xFF;
  }
  void Date(int offset, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Currency(offset, static_cast<int64_t>(bits));
  }

 private:
  GameRecordBytes& bytes_;
};

}  // namespace

// Needs kGameRecordSize readable bytes at the pointer; a caller with a shorter tail must not pass
// it in.
GameRecord DecodeGameRecord(const unsigned char* bytes) {
  const Reader in(bytes);
  GameRecord r;
  r.Year = in.Int(0);
  r.Week = in.Byte(2);
  r.GameDate = in.Date(3);
  r.Surface = in.Byte(11);
  r.HomeTeam = in.Byte(12);
  r.AwayTeam = in.Byte(13);
  r.Spread = in.Currency(14);
  r.Total = in.Currency(22);
  r.HomeScore = in.Byte(30);
  r.AwayScore = in.Byte(31);
  r.HomeRushYards = in.Int(32);
  r.HomePassYards = in.Int(34);
  r.HomeRushAtt = in.Byte(36);
  r.HomePassAtt = in.Byte(37);
  r.HomePassComp = in.Byte(38);
  r.HomeInt = in.Byte(39);
  r.HomeFumbles = in.Byte(40);
  r.HomeFumblesLost = in.Byte(41);
  r.HomeSacks = in.Byte(42);
  r.HomeSackYards = in.Int(43);
  r.HomeFirstDowns = in.Byte(45);
  r.HomePenalties = in.Byte(46);
  r.HomePenaltyYards = in.Int(47);
  r.HomeTopMin = in.Byte(49);
  r.HomeTopSec = in.Byte(50);
  r.HomeReturnYards = in.Int(51);
  r.AwayRushYards = in.Int(53);
  r.AwayPassYards = in.Int(55);
  r.AwayRushAtt = in.Byte(57);
  r.AwayPassAtt = in.Byte(58);
  r.AwayPassComp = in.Byte(59);
  r.AwayInt = in.Byte(60);
  r.AwayFumbles = in.Byte(61);
  r.AwayFumblesLost = in.Byte(62);
  r.AwayFirstDowns = in.Byte(63);
  r.AwayPenalties = in.Byte(64);
  r.AwayPenaltyYards = in.Int(65);
  // The away block isn't the home block shifted: away sacks follow the penalty fields, while home
  // sacks come before the first downs.
  r.AwaySacks = in.Byte(67);
  r.AwaySackYards = in.Int(68);
  r.AwayTopMin = in.Byte(70);
  r.AwayTopSec = in.Byte(71);
  r.AwayReturnYards = in.Int(72);
  r.Injuries = in.Int(74);
  r.Psychological = in.Int(76);
  r.Situation = in.Int(78);
  r.Weather = in.Int(80);
  // The explicit length copies zero bytes and trailing blanks too. 82 + 75 = 157, so the comment
  // ends the record exactly.
  r.Comment.assign(reinterpret_cast<const char*>(bytes + 82), kCommentSize);
  return r;
}

GameRecordBytes EncodeGameRecord(const GameRecord& r) {
  GameRecordBytes bytes{};
  Writer out(bytes);
  out.Int(0, r.Year);
  out.Byte(2, r.Week);
  out.Date(3, r.GameDate);
  out.Byte(11, r.Surface);
  out.Byte(12, r.HomeTeam);
  out.Byte(13, r.AwayTeam);
  out.Currency(14, r.Spread);
  out.Currency(22, r.Total);
  out.Byte(30, r.HomeScore);
  out.Byte(31, r.AwayScore);
  out.Int(32, r.HomeRushYards);
  out.Int(34, r.HomePassYards);
  out.Byte(36, r.HomeRushAtt);
  out.Byte(37, r.HomePassAtt);
  out.Byte(38, r.HomePassComp);
  out.Byte(39, r.HomeInt);
  out.Byte(40, r.HomeFumbles);
  out.Byte(41, r.HomeFumblesLost);
  out.Byte(42, r.HomeSacks);
  out.Int(43, r.HomeSackYards);
  out.Byte(45, r.HomeFirstDowns);
  out.Byte(46, r.HomePenalties);
  out.Int(47, r.HomePenaltyYards);
  out.Byte(49, r.HomeTopMin);
  out.Byte(50, r.HomeTopSec);
  out.Int(51, r.HomeReturnYards);
  out.Int(53, r.AwayRushYards);
  out.Int(55, r.AwayPassYards);
  out.Byte(57, r.AwayRushAtt);
  out.Byte(58, r.AwayPassAtt);
  out.Byte(59, r.AwayPassComp);
  out.Byte(60, r.AwayInt);
  out.Byte(61, r.AwayFumbles);
  out.Byte(62, r.AwayFumblesLost);
  out.Byte(63, r.AwayFirstDowns);
  out.Byte(64, r.AwayPenalties);
  out.Int(65, r.AwayPenaltyYards);
  out.Byte(67, r.AwaySacks);
  out.Int(68, r.AwaySackYards);
  out.Byte(70, r.AwayTopMin);
  out.Byte(71, r.AwayTopSec);
  out.Int(72, r.AwayReturnYards);
  out.Int(74, r.Injuries);
  out.Int(76, r.Psychological);
  out.Int(78, r.Situation);
  out.Int(80, r.Weather);
  // Padding first guarantees the source holds the full 75 bytes that the memcpy below reads,
  // whatever length the record's text has.
  const std::string comment = PaddedComment(r.Comment);
  std::memcpy(bytes.data() + 82, comment.data(), kCommentSize);
  return bytes;
}

double CurrencyValue(int64_t currency) {
  return static_cast<double>(currency) / static_cast<double>(kCurrencyScale);
}

int64_t CurrencyFromValue(double value) {
  // Rounds before the cast because a binary product can land just below the whole number, and the
  // cast alone would drop the fraction. -3.5 gives -35000. nearbyint follows the current rounding
  // mode, which is halves to even by default.
  return static_cast<int64_t>(std::nearbyint(value * static_cast<double>(kCurrencyScale)));
}

float CurrencyToSingle(int64_t currency) {
  // Divides in double and narrows once at the end. -35000 gives exactly -3.5, while 1000 gives the
  // single nearest to 0.1.
  return static_cast<float>(CurrencyValue(currency));
}

std::string PaddedComment(const std::string& text) {
  // Counts bytes: 80 keep their first 75, 3 gain 72 blanks, and an empty text becomes 75 blanks.
  std::string padded = text.substr(0, kCommentSize);
  padded.resize(kCommentSize, ' ');
  return padded;
}

}  // namespace tavex
