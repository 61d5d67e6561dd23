/*
 * Reads and writes season files as plain runs of fixed-size records with no header, so a record's
 * position follows from its number alone. Both writers build the complete file content in memory
 * and hand it to WriteFileAtomically; even a single-record change rereads and rewrites the whole
 * file.
 */
#include "season/season_file.h"

#include "platform/file_io.h"

namespace tavex {

namespace fs = std::filesystem;

fs::path SeasonFilePath(const fs::path& program_folder, int year) {
  return program_folder / (std::to_string(year) + ".nfl");
}

bool ReadSeasonFile(const fs::path& path, SeasonFileContents& contents, std::string& error) {
  // Cleared first, so a failed read leaves no records of an earlier file behind.
  contents = {};
  const auto bytes = ReadFileBytes(path, &error);
  if (!bytes) return false;
  // Division drops a partial tail, so the decoder never gets a short record: 400 bytes give 2
  // records and 86 trailing bytes. An empty file succeeds with none.
  const size_t count = bytes->size() / kGameRecordSize;
  contents.records.reserve(count);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  for (size_t n = 0; n < count; ++n)
    contents.records.push_back(DecodeGameRecord(data + n * kGameRecordSize));
  contents.trailing_bytes = static_cast<int>(bytes->size() % kGameRecordSize);
  return true;
}

int SeasonRecordCount(const fs::path& path) {
  // With an error code, file_size reports failure without throwing.
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return 0;
  return static_cast<int>(size / kGameRecordSize);
}

bool ReadGameRecord(const fs::path& path, int n, GameRecord& record) {
  SeasonFileContents contents;
  std::string error;
  // A number below 1 is refused before the file is read, and the output record is untouched on
  // failure.
  if (n < 1 || !ReadSeasonFile(path, contents, error) ||
      n > static_cast<int>(contents.records.size()))
    return false;
  record = contents.records[n - 1];
  return true;
}

std::string WriteGameRecord(const fs::path& path, int n, const GameRecord& record, bool* replaced) {
  // Set before any early return, so the flag is defined on every path.
  if (replaced) *replaced = false;
  std::string error;
  const auto bytes = ReadFileBytes(path, &error);
  if (!bytes) return error;
  std::string data = *bytes;
  const size_t count = data.size() / kGameRecordSize;
  if (n < 1 || static_cast<size_t>(n) > count + 1)
    return "Record " + std::to_string(n) + " is outside " + path.string();
  const GameRecordBytes encoded = EncodeGameRecord(record);
  const size_t offset = static_cast<size_t>(n - 1) * kGameRecordSize;
  // True only for n = count + 1. With 400 bytes and n = 3 the offset is 314: the 86 extra bytes
  // are cut and the file grows to 471. With n = 2 they stay.
  if (offset == count * kGameRecordSize)
    // An appended record replaces a trailing partial record, which is no game.
    data.resize(offset), data.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  else
    data.replace(offset, kGameRecordSize, reinterpret_cast<const char*>(encoded.data()),
                 encoded.size());
  return WriteFileAtomically(path, data, replaced);
}

// Writes whole records only, so a file rebuilt from this has no trailing bytes; no records give an
// empty file.
std::string EncodeSeasonFile(const std::vector<GameRecord>& records) {
  std::string data;
  data.reserve(records.size() * kGameRecordSize);
  for (const GameRecord& r : records) {
    const GameRecordBytes encoded = EncodeGameRecord(r);
    data.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  return data;
}

std::string WriteSeasonFile(const fs::path& path, const std::vector<GameRecord>& records,
                            bool* replaced) {
  return WriteFileAtomically(path, EncodeSeasonFile(records), replaced);
}

}  // namespace tavex
