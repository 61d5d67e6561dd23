#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "season/game_record.h"
#include "season/season_arrays.h"

namespace tavex {

// Adds a game after record r of a season file (insert; r = 0 puts it before
// record 1) or drops record r (delete), in one rewrite. The game added is
// `game`, or without one a blank game with the Year, Week and GameDate of
// record r and every other field 0. The file as it was is first kept as
// "<file>.old" (replacing an older copy); the season file is then replaced
// whole through a flushed temporary file, so a crash leaves either the old or
// the new file. Records other than the one added or dropped keep their bytes
// (a trailing partial record too). Returns true when the season file holds
// the change; `error` may then still report a folder that could not be
// flushed. A missing file is reported through the host (" not found") and
// returns false with `error` empty; a record number outside the file or a
// failed read or write returns false with `error` set and leaves the season
// file as it was; so does a season file the user made read-only, before any
// ".old" copy is written.
bool InsertOrDeleteGameRecord(const std::filesystem::path& file, int r, bool insert, Host& host,
                              std::string& error,
                              const std::optional<GameRecord>& game = std::nullopt);

// Keeps `bytes`, a season file as it was before a change, as "<file>.old"
// (replacing an older copy), with the season file's permission bits (those of
// the file a link leads to), so the copy is as private as the file. Returns an
// error text, empty on success.
std::string KeepOldCopy(const std::filesystem::path& file, const std::string& bytes);

// The first value of game slot 14 of week w: w x 420 + 392.
int32_t WeekLastSlotIndex(int w);

// Moves the week's game slots from `start` on one slot on (the game in the
// week's last slot, at `last`, drops out) and writes the record into the slot
// at `start` as a load fills it. Does nothing when the slots lie outside data.
void InsertGameSlot(std::vector<int16_t>& data, const GameRecord& record, int32_t start,
                    int32_t last, int size = kSlotSize);

// Takes the game slot at `start` out of its week: the later slots move one
// slot back and the week's last slot, at `last`, becomes empty (all 0). Does
// nothing when the slots lie outside data.
void RemoveGameSlot(std::vector<int16_t>& data, int32_t start, int32_t last, int size = kSlotSize);

// Inserts a game into game slot g of week w of the arrays: GameData as
// InsertGameSlot, and the week's lines in GameLines move with it.
void InsertGameIntoWeek(SeasonArrays& arrays, int w, int g, const GameRecord& record);

// Removes game slot g of week w: GameData as RemoveGameSlot, GameLines with it.
void RemoveGameFromWeek(SeasonArrays& arrays, int w, int g);

}  // namespace tavex
