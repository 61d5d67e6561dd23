/*
 * Reads and rewrites the games of a season file, a run of fixed-size records, and keeps the
 * session's arrays in step with it. OpenWeekRecords finds the run of records of the selected week,
 * and Handle ties a game of it to a record number. Later reads and saves load the file again and
 * check that the record still belongs to that season and week. A save changes a copy in memory,
 * writes the file and only then mirrors into the arrays, so a refused game leaves them alone.
 * Results are the returned text plus warning_ and failed_, which Begin resets.
 */
#include "entry/season_file_editor.h"

#include <algorithm>
#include <system_error>

#include "platform/file_io.h"
#include "platform/numbers.h"
#include "season/season_arrays.h"
#include "season/season_file.h"

namespace tavex {

namespace fs = std::filesystem;

namespace {

// The bytes of a season file, or an error text: a missing file and a folder
// in its place are named as such.
std::string ReadSeasonBytes(const fs::path& file, std::string& bytes) {
  // With an error code the status call reports a failure instead of throwing.
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return "The season file " + file.string() + " is missing.";
  if (fs::is_directory(status))
    return "The season file " + file.string() + " is a folder, not a file of games.";
  const auto read = ReadFileBytes(file);
  if (!read) return "Cannot read the season file " + file.string() + ".";
  bytes = *read;
  return "";
}

// Whole records only: the division drops an incomplete one at the end.
int RecordCount(const std::string& bytes) {
  return static_cast<int>(bytes.size() / kGameRecordSize);
}

// Records are numbered from 1, so record 1 starts at byte 0. The caller must have checked n
// against RecordCount, as nothing here does.
GameRecord RecordAt(const std::string& bytes, int n) {
  return DecodeGameRecord(reinterpret_cast<const unsigned char*>(bytes.data()) +
                          static_cast<size_t>(n - 1) * kGameRecordSize);
}

// Record n of the file's bytes, checked to be a game of that season and week.
std::string CheckedRecord(const std::string& bytes, const fs::path& file, int year, int week, int n,
                          GameRecord& record) {
  // Must come before RecordAt, which would otherwise read outside the buffer.
  if (n < 1 || n > RecordCount(bytes))
    return "Record " + std::to_string(n) + " is missing from " + file.string() +
           "; show the week again.";
  record = RecordAt(bytes, n);
  // The file may have changed since the week was shown, leaving another week's game under this
  // number. The record is already filled when this fails, so a caller must not use it after an
  // error.
  if (record.Year != year || record.Week != week)
    return "Record " + std::to_string(n) + " of " + file.string() + " is no longer a game of " +
           WeekLabel(week, year) + "; show the week again.";
  return "";
}

}  // namespace

std::string SeasonWeek::label() const {
  return WeekLabel(week, year);
}

int StepGame(GameStep step, int current, int games) {
  // At least 0, since std::clamp needs its upper bound not below its lower one. With 16 games,
  // Next from 15 stays at 15; with none, every step gives 0.
  const int last = std::max(games - 1, 0);
  switch (step) {
    case GameStep::First:
      return 0;
    case GameStep::Previous:
      return std::clamp(current - 1, 0, last);
    case GameStep::Next:
      return std::clamp(current + 1, 0, last);
    case GameStep::Last:
      break;
  }
  return last;
}

SeasonWeek SeasonFileEditor::SelectedWeek() const {
  const SeasonArrays& arrays = session_.Arrays;
  SeasonWeek week;
  // The week returned here has an empty file path, which OpenWeekRecords takes as no week
  // selected.
  if (arrays.CurrentYear == 0 || arrays.YearFirstWeek.empty()) return week;
  // The season of the selected week, and the week's place within it.
  const int selected =
      static_cast<int>(rt::RoundHalfEven(session_.Formula.FormulaParams[fpCurrentWeek]));
  if (selected < 1) return week;
  // The selected week counts from 1 across all seasons, while the lookup takes an index from 0.
  const int i = SeasonIndexOfWeek(arrays, selected - 1);
  week.year = arrays.CurrentYear - i;
  // If the season's first week has index 22, selected week 25 is week 3 of that season.
  week.week = selected - arrays.YearFirstWeek[i];
  week.file = SeasonFilePath(session_.ProgramFolder, week.year);
  return week;
}

std::string SeasonFileEditor::OpenWeekRecords(SeasonWeek& week) {
  week = SelectedWeek();
  // Cleared before anything can fail, so an unreadable file or a week without games does not leave
  // the previous week's range in the session.
  session_.Records.WeekFirstRecord = 0;
  session_.Records.WeekLastRecord = 0;
  if (week.file.empty()) return "";
  std::string bytes;
  if (std::string error = ReadSeasonBytes(week.file, bytes); !error.empty()) return error;

  // The week's records: the first with its Week, up to the first with a later Week.
  const int count = RecordCount(bytes);
  for (int r = 1; r <= count; ++r) {
    // Takes the week straight from the record's bytes without decoding it; the mask keeps a byte
    // above 127 from turning negative where char is signed.
    const int record_week = bytes[static_cast<size_t>(r - 1) * kGameRecordSize + 2] & 0xFF;
    // The scan relies on the records being in week order, as it stops at the first later week.
    if (record_week < week.week) continue;
    if (record_week > week.week) {
      // The end is exclusive: for games in records 31 to 44 it is 45. If the week has no record,
      // both ends stay 0.
      if (week.first_record > 0) week.last_record = r;
      break;
    }
    if (week.first_record == 0) week.first_record = r;
  }
  // No later week followed, so the range ends one past the file's last record.
  if (week.first_record > 0 && week.last_record == 0) week.last_record = count + 1;
  session_.Records.WeekFirstRecord = static_cast<int16_t>(week.first_record);
  session_.Records.WeekLastRecord = static_cast<int16_t>(week.last_record);
  return "";
}

void SeasonFileEditor::ClampCurrentGame(const SeasonWeek& week) {
  int16_t& game = session_.Records.CurrentGame;
  // Moving from a week of 16 games to one of 14 turns game 15 into 13; a week without games gives
  // 0.
  game = static_cast<int16_t>(std::clamp<int>(game, 0, std::max(week.games() - 1, 0)));
}

std::optional<GameHandle> SeasonFileEditor::Handle(const SeasonWeek& week, int game) {
  if (game < 0 || game >= week.games()) return std::nullopt;
  // Game 2 of a week that starts at record 31 is record 33. The game's place in the week is also
  // its slot in the arrays.
  return GameHandle{week.file, week.year, week.week, week.first_record + game, game};
}

std::string SeasonFileEditor::ReadGame(const GameHandle& handle, GameRecord& record) const {
  std::string bytes;
  if (std::string error = ReadSeasonBytes(handle.file, bytes); !error.empty()) return error;
  return CheckedRecord(bytes, handle.file, handle.year, handle.week, handle.record, record);
}

std::string SeasonFileEditor::ReadWeek(const SeasonWeek& week,
                                       std::vector<GameRecord>& records) const {
  records.clear();
  if (week.games() == 0) return "";
  std::string bytes;
  if (std::string error = ReadSeasonBytes(week.file, bytes); !error.empty()) return error;
  // Filled aside and moved over only once every record has passed, so after an error the caller's
  // list is empty, not half full.
  std::vector<GameRecord> read(week.games());
  for (int g = 0; g < week.games(); ++g) {
    std::string error =
        CheckedRecord(bytes, week.file, week.year, week.week, week.first_record + g, read[g]);
    if (!error.empty()) return error;
  }
  records = std::move(read);
  return "";
}

void SeasonFileEditor::Mirror(int year, int week, int slot, const GameRecord& record) {
  // A game past the slots of a week has no place in the arrays and lives in the file alone.
  if (slot >= kSlotsPerWeek) return;
  const int w = WeekIndexOf(session_.Arrays, year, week);
  if (w >= 0) FillGameSlot(session_.Arrays, w, slot, record);
}

// Once the new file is in place, an error no longer undoes the change: it becomes a warning and
// the empty result lets the caller go on to mirror. Without the replacement the error is returned
// as it is.
std::string SeasonFileEditor::Written(const std::string& error, bool replaced) {
  if (!replaced) return error;
  if (!error.empty()) warning_ = "The change is saved, but not yet safe on disk: " + error;
  return "";
}

void SeasonFileEditor::Begin() {
  warning_.clear();
  failed_ = false;
}

std::string SeasonFileEditor::Failed(std::string error) {
  warning_.clear();
  failed_ = true;
  return error;
}

// The change works on a record freshly read, so fields it does not touch keep what the file holds
// now. A refusal from it returns before the write and leaves failed_ false, which tells it apart
// from a file error.
std::string SeasonFileEditor::SaveGame(const GameHandle& handle, const Change& change) {
  Begin();
  // 1. The record as the file has it, still the game the window shows.
  GameRecord record;
  if (std::string error = ReadGame(handle, record); !error.empty()) return Failed(error);
  // 2. The change, checked whole before anything is written.
  if (std::string refusal = change(record); !refusal.empty()) return refusal;
  // 3. The file, then the arrays.
  bool replaced = false;
  const std::string error = WriteGameRecord(handle.file, handle.record, record, &replaced);
  if (std::string failed = Written(error, replaced); !failed.empty()) return Failed(failed);
  Mirror(handle.year, handle.week, handle.slot, record);
  return "";
}

std::string SeasonFileEditor::SaveWeek(const SeasonWeek& week, const WeekChange& change) {
  Begin();
  if (week.games() == 0) return "";
  std::string bytes;
  if (std::string error = ReadSeasonBytes(week.file, bytes); !error.empty()) return Failed(error);

  // 1. Every game of the week changed in memory; refused games stay as read.
  std::vector<GameRecord> records(week.games());
  std::vector<bool> changed(week.games(), false);
  std::string refusals;
  for (int g = 0; g < week.games(); ++g) {
    const int n = week.first_record + g;
    // One record that no longer matches ends the whole save; edits already made to the bytes in
    // memory are dropped unwritten.
    if (std::string error = CheckedRecord(bytes, week.file, week.year, week.week, n, records[g]);
        !error.empty())
      return Failed(error);
    // A copy, so whatever a change altered before refusing is thrown away.
    GameRecord record = records[g];
    if (std::string refusal = change(g, record); !refusal.empty()) {
      refusals += (refusals.empty() ? "" : "\r\n") + refusal;
      continue;
    }
    records[g] = record;
    changed[g] = true;
    const GameRecordBytes encoded = EncodeGameRecord(record);
    bytes.replace(static_cast<size_t>(n - 1) * kGameRecordSize, kGameRecordSize,
                  reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }

  // 2. One rewrite of the file, then the arrays.
  if (std::find(changed.begin(), changed.end(), true) == changed.end()) return refusals;
  bool replaced = false;
  const std::string error = WriteFileAtomically(week.file, bytes, &replaced);
  if (std::string failed = Written(error, replaced); !failed.empty()) return Failed(failed);
  for (int g = 0; g < week.games(); ++g)
    if (changed[g]) Mirror(week.year, week.week, g, records[g]);
  // May be non-empty although other games were saved; failed_ is false then.
  return refusals;
}

std::string SeasonFileEditor::SetFactor(const GameHandle& handle, Factor factor, int value) {
  // SaveGame also begins, but the range refusal below returns before reaching it and would leave
  // the state of an earlier save.
  Begin();
  if (value < -kFactorBoxes || value > kFactorBoxes)
    return FactorCaption(factor) + " must be from -7 to 7, not " + std::to_string(value) + ".";
  return SaveGame(handle, [&](GameRecord& record) {
    FactorField(record, factor) = static_cast<int16_t>(value);
    return std::string();
  });
}

std::string SeasonFileEditor::SetComment(const GameHandle& handle, const std::string& text) {
  // Converted before the file is read; the lambda holds it by reference, which is enough as
  // SaveGame calls it before returning.
  const std::string bytes = CommentBytes(text);
  return SaveGame(handle, [&](GameRecord& record) {
    record.Comment = bytes;
    return std::string();
  });
}

}  // namespace tavex
