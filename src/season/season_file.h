#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "season/game_record.h"

namespace tavex {

// The season file of a year in the program folder: "2001.nfl".
std::filesystem::path SeasonFilePath(const std::filesystem::path& program_folder, int year);

// The games of a season file, in file order (record n is element n - 1).
struct SeasonFileContents {
  std::vector<GameRecord> records;
  int trailing_bytes = 0;  // bytes after the last whole record (not a game)
};

// Reads every record of a season file. Returns false, with `error` set, when
// the file cannot be read.
bool ReadSeasonFile(const std::filesystem::path& path, SeasonFileContents& contents,
                    std::string& error);

// Number of whole records of a season file: its length / 157 (0 when missing).
int SeasonRecordCount(const std::filesystem::path& path);

// Reads record n (from 1). Returns false when the file or the record is missing.
bool ReadGameRecord(const std::filesystem::path& path, int n, GameRecord& record);

// Writes record n (from 1) of an existing season file, or appends it when n is
// one past the last record; every other byte of the file stays as it was. The
// file is replaced as a whole through a flushed temporary file, so a crash
// leaves the old or the new file whole. Returns an error text, empty on
// success; `replaced`, when given, tells whether the file holds the new record
// (see WriteFileAtomically).
std::string WriteGameRecord(const std::filesystem::path& path, int n, const GameRecord& record,
                            bool* replaced = nullptr);

// Replaces a season file with the given records (through a flushed temporary
// file). Returns an error text, empty on success; `replaced` as for
// WriteGameRecord.
std::string WriteSeasonFile(const std::filesystem::path& path,
                            const std::vector<GameRecord>& records, bool* replaced = nullptr);

// The bytes of a season file holding these records.
std::string EncodeSeasonFile(const std::vector<GameRecord>& records);

}  // namespace tavex
