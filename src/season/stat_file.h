#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "season/game_record.h"

namespace tavex {

// Actions of a stat file line; any other value updates.
inline constexpr int16_t kStatInsert = 1;
inline constexpr int16_t kStatDelete = -1;
inline constexpr int kStatValuesPerGame = 43;
// The longest line a stat file may hold; a game line is about 150 characters.
inline constexpr size_t kMaxStatLineLength = 4096;

// One game of a weekly stat file ("*.01").
struct StatLine {
  GameRecord record;    // the file's 42 fields; every other field 0, the comment blank
  int16_t action = 0;   // kStatInsert, kStatDelete or an update
  int line_number = 0;  // line of the file where the game's first value stands, from 1
};

// Splits one line of a stat file into its values as sequential input reads
// them: values end at a comma or the line's end, leading blanks and tabs are
// skipped, an unquoted value loses its trailing blanks, a quoted value is the
// text between its quotes (commas included) and what follows the closing
// quote up to the next comma is ignored. A comma at the line's end starts one
// more, empty value.
std::vector<std::string> SplitStatValues(std::string_view line);

// Reads every game of a stat file's text and checks all of it. Values are
// separated by commas or line ends (CR LF or LF; a UTF-8 byte-order mark at
// the start and blank lines are skipped, a comma at a line's end adds no
// value), and every 43 values make a game, so a game may span lines or start
// inside one. Checked: lines of at most 4,096 characters and no carriage
// return alone (lines that end in CR alone are refused as such), numbers
// where numbers belong (a number too large for a Double is refused too), a
// year the program shows (1984 to 2001), a week of 1 to 22, a real date of
// the season, two different teams of that season, a spread and a total
// within kSpreadRange and kTotalRange, bytes within 0 to 255, 16-bit integers
// within their range, whole games, and one season for the whole file.
// Returns false at the first fault with `error` naming the line where the
// game's first value stands (and that value's number on the line when the
// game starts inside a line), the value's number within the game (and its
// own line when that is a later one) and the range; `lines` is then empty.
bool ParseStatFile(std::string_view text, std::vector<StatLine>& lines, std::string& error);

// ParseStatFile over a file; a file that cannot be read is an error too.
bool ReadStatFile(const std::filesystem::path& path, std::vector<StatLine>& lines,
                  std::string& error);

}  // namespace tavex
