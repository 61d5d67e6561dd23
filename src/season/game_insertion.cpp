#include "season/game_insertion.h"

#include <algorithm>

#include "platform/file_io.h"
#include "platform/files.h"
#include "season/season_file.h"

namespace tavex {

namespace fs = std::filesystem;

int32_t WeekLastSlotIndex(int w) {
  return w * kWeekSize + (kSlotsPerWeek - 1) * kSlotSize;
}

namespace {

// Whether the slots from `start` to the one at `last` lie inside the array.
template <typename T>
bool SlotsInside(const std::vector<T>& values, int64_t start, int64_t last, int size) {
  return size > 0 && start >= 0 && start <= last &&
         last + size <= static_cast<int64_t>(values.size());
}

// Moves the slots from `start` one slot on; the slot at `last` drops out.
template <typename T>
void ShiftSlotsOn(std::vector<T>& values, int64_t start, int64_t last, int size) {
  std::copy_backward(values.begin() + start, values.begin() + last, values.begin() + last + size);
}

// Moves the slots after `start` one slot back and empties the slot at `last`.
template <typename T>
void ShiftSlotsBack(std::vector<T>& values, int64_t start, int64_t last, int size) {
  std::copy(values.begin() + start + size, values.begin() + last + size, values.begin() + start);
  std::fill(values.begin() + last, values.begin() + last + size, T{});
}

// Whether game slot g of week w and the rest of its week lie inside both arrays.
bool WeekSlotInside(const SeasonArrays& arrays, int w, int g) {
  return g >= 0 && g < kSlotsPerWeek &&
         SlotsInside(arrays.GameData, SeasonArrays::SlotIndex(w, g), WeekLastSlotIndex(w),
                     kSlotSize) &&
         SlotsInside(arrays.GameLines, SeasonArrays::LineIndex(w, g),
                     SeasonArrays::LineIndex(w, kSlotsPerWeek - 1), 2);
}

}  // namespace

std::string KeepOldCopy(const fs::path& file, const std::string& bytes) {
  fs::path old = file;
  old += ".old";
  return WriteFileAtomically(old, bytes, nullptr, FilePermissions(file));
}

bool InsertOrDeleteGameRecord(const fs::path& file, int r, bool insert, Host& host,
                              std::string& error, const std::optional<GameRecord>& game) {
  error.clear();
  // 1. The season file must be there.
  if (!FileExists(file.string())) {
    host.ShowMessage(file.string() + " not found", "", MsgIcon::None);
    return false;
  }

  // 2. Its bytes as they are.
  const auto bytes = ReadFileBytes(file, &error);
  if (!bytes) return false;
  const int n = static_cast<int>(bytes->size() / kGameRecordSize);
  if (r < (insert ? 0 : 1) || r > n) {
    error = "Record " + std::to_string(r) + " is not in " + file.string();
    return false;
  }

  // 3. The new file: record r dropped, or the new game after it. Every other
  //    record keeps its bytes.
  const size_t at = static_cast<size_t>(r) * kGameRecordSize;
  std::string data = *bytes;
  if (insert) {
    GameRecord added;
    if (game) {
      added = *game;
    } else if (r >= 1) {
      const GameRecord before = DecodeGameRecord(
          reinterpret_cast<const unsigned char*>(bytes->data()) + at - kGameRecordSize);
      added.Year = before.Year, added.Week = before.Week, added.GameDate = before.GameDate;
    }
    const GameRecordBytes encoded = EncodeGameRecord(added);
    data.insert(at, reinterpret_cast<const char*>(encoded.data()), encoded.size());
  } else {
    data.erase(at - kGameRecordSize, kGameRecordSize);
  }

  // 4. Keep the file as it was, then replace it in one write: a crash leaves
  //    the old file or the new one, never a half-made change. A file the
  //    user made read-only gets neither.
  error = RefuseProtectedFile(file);
  if (!error.empty()) return false;
  error = KeepOldCopy(file, *bytes);
  if (!error.empty()) return false;
  bool replaced = false;
  error = WriteFileAtomically(file, data, &replaced);
  return replaced;
}

void InsertGameSlot(std::vector<int16_t>& data, const GameRecord& record, int32_t start,
                    int32_t last, int size) {
  if (size != kSlotSize || !SlotsInside(data, start, last, size)) return;
  ShiftSlotsOn(data, start, last, size);
  WriteSlotValues(data.data() + start, record);
}

void RemoveGameSlot(std::vector<int16_t>& data, int32_t start, int32_t last, int size) {
  if (!SlotsInside(data, start, last, size)) return;
  ShiftSlotsBack(data, start, last, size);
}

void InsertGameIntoWeek(SeasonArrays& arrays, int w, int g, const GameRecord& record) {
  const int64_t start = SeasonArrays::LineIndex(w, g);
  const int64_t last = SeasonArrays::LineIndex(w, kSlotsPerWeek - 1);
  if (!WeekSlotInside(arrays, w, g)) return;
  InsertGameSlot(arrays.GameData, record, SeasonArrays::SlotIndex(w, g), WeekLastSlotIndex(w));
  ShiftSlotsOn(arrays.GameLines, start, last, 2);
  arrays.GameLines[start] = CurrencyToSingle(record.Spread);
  arrays.GameLines[start + 1] = CurrencyToSingle(record.Total);
}

void RemoveGameFromWeek(SeasonArrays& arrays, int w, int g) {
  const int64_t start = SeasonArrays::LineIndex(w, g);
  const int64_t last = SeasonArrays::LineIndex(w, kSlotsPerWeek - 1);
  if (!WeekSlotInside(arrays, w, g)) return;
  RemoveGameSlot(arrays.GameData, SeasonArrays::SlotIndex(w, g), WeekLastSlotIndex(w));
  ShiftSlotsBack(arrays.GameLines, start, last, 2);
}

}  // namespace tavex
