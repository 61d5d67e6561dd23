#include "season/stat_import.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/pattern.h"
#include "platform/typed_text.h"
#include "season/game_insertion.h"
#include "season/record_checks.h"
#include "season/season_file.h"
#include "season/season_loader.h"
#include "season/stat_file.h"
#include "season/team_tables.h"

namespace tavex {

namespace fs = std::filesystem;

namespace {

// The records of one week in the season file: first up to last - 1 (from 1).
struct WeekRange {
  int first = 0;
  int last = 0;
  int count() const { return last - first; }
};

// The line of the week box selected in the main window, or "" when none is.
std::string SelectedWeekText(const Session& session) {
  const auto& labels = session.Arrays.WeekLabels;
  const double selected = rt::RoundHalfEven(session.Formula.FormulaParams[fpCurrentWeek]);
  if (selected < 1 || selected > static_cast<double>(labels.size())) return "";
  return labels[static_cast<size_t>(selected) - 1];
}

// Whether a team of one game plays in the other, in either role.
bool SharesTeam(const GameRecord& a, const GameRecord& b) {
  return a.HomeTeam == b.HomeTeam || a.HomeTeam == b.AwayTeam || a.AwayTeam == b.HomeTeam ||
         a.AwayTeam == b.AwayTeam;
}

bool SameTeams(const GameRecord& a, const GameRecord& b) {
  return a.HomeTeam == b.HomeTeam && a.AwayTeam == b.AwayTeam;
}

// The merge of an update: what the season file's game takes from the line.
GameRecord MergedGame(GameRecord game, const GameRecord& line, bool overwrite_teams) {
  // a. Team names, when the user agreed to overwrite them.
  if (overwrite_teams) game.HomeTeam = line.HomeTeam, game.AwayTeam = line.AwayTeam;
  // b. Lines the user typed in are kept; a game without a total takes both.
  if (game.Total == 0) {
    game.Total = line.Total;
    if (game.Spread == 0) game.Spread = line.Spread;
  }
  // c. A played game brings its date, scores and box score; teams, lines,
  //    other factors and the comment stay the game's own.
  if (IsPlayed(line)) {
    GameRecord merged = line;
    merged.HomeTeam = game.HomeTeam, merged.AwayTeam = game.AwayTeam;
    merged.Spread = game.Spread, merged.Total = game.Total;
    merged.Injuries = game.Injuries, merged.Psychological = game.Psychological;
    merged.Situation = game.Situation, merged.Weather = game.Weather;
    merged.Comment = game.Comment;
    game = merged;
  }
  return game;
}

// Works out the whole import on the season file's bytes in memory, asking
// its questions as it goes; nothing reaches the disk or the arrays until
// Write, which rewrites the file once and then mirrors every change.
class Importer {
 public:
  enum class Next { Go, Stop };

  Importer(Session& session, Host& host, fs::path season_file, int year)
      : session_(session), host_(host), path_(std::move(season_file)), year_(year) {}

  // Reads the season file; a missing one holds no games yet.
  bool Load(std::string& error) {
    exists_ = FileExists(path_.string());
    if (!exists_) return true;
    const auto bytes = ReadFileBytes(path_, &error);
    if (!bytes) return false;
    bytes_ = *bytes;
    before_ = *bytes;
    const size_t count = bytes_.size() / kGameRecordSize;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    for (size_t n = 0; n < count; ++n)
      records_.push_back(DecodeGameRecord(data + n * kGameRecordSize));
    return true;
  }

  Next Apply(const StatLine& line) {
    if (!week_found_) completion_week_ = line.record.Week;
    if (line.action == kStatInsert) return Insert(line);
    const WeekRange range = FindWeek(line.record.Week);
    if (range.first <= static_cast<int>(records_.size())) week_found_ = true;
    return Match(line, range);
  }

  // Writes the import: the file as it was kept as "<year>.nfl.old" when a
  // game was added or taken out, then the season file replaced in one
  // rewrite; once it holds the import, the arrays take every change. Returns
  // an error text when the file was not replaced (nothing changed then);
  // `warning` tells of a folder that could not be flushed after it was.
  std::string Write(std::string& warning) {
    warning.clear();
    if (games_changed_ == 0) return "";
    if (inserted_or_deleted_ && exists_)
      if (std::string error = KeepOldCopy(path_, before_); !error.empty()) return error;
    bool replaced = false;
    const std::string error = WriteFileAtomically(path_, bytes_, &replaced);
    if (!replaced) return error;
    warning = error;
    for (const auto& mirror : mirror_)
      mirror(session_.Arrays);
    return "";
  }

  int completion_week() const { return completion_week_; }
  int unmatched() const { return unmatched_; }
  int games_changed() const { return games_changed_; }

 private:
  // The week's records: from the first record of that week (or of a later
  // one) to the first record of a later week.
  WeekRange FindWeek(int week) const {
    const int n = static_cast<int>(records_.size());
    WeekRange range{n + 1, n + 1};
    bool found = false;
    for (int r = 1; r <= n; ++r) {
      const int record_week = records_[r - 1].Week;
      if (record_week < week) continue;
      if (!found) range.first = r, found = true;
      if (record_week > week) {
        range.last = r;
        break;
      }
    }
    return range;
  }

  // Whether a record of the season file is a game that a load takes.
  bool Loadable(const GameRecord& game) const { return GameRecordFault(game, year_).empty(); }

  // The game slot that record r (from 1) of week `week` takes in a load: the
  // number of loadable games of that week before it in the file.
  int SlotOf(int r, int week) const {
    int slot = 0;
    for (int q = 1; q < r && q <= static_cast<int>(records_.size()); ++q)
      if (records_[q - 1].Week == week && Loadable(records_[q - 1])) ++slot;
    return slot;
  }

  // The week of a game on the week axis, or -1 when its season or week is not loaded.
  int ArraysWeek(const GameRecord& game) const {
    return WeekIndexOf(session_.Arrays, game.Year, game.Week);
  }

  static std::string Encoded(const GameRecord& game) {
    const GameRecordBytes encoded = EncodeGameRecord(game);
    return std::string(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }

  // Update and delete lines: the first game of the week that shares a team
  // with the line (or is a playoff placeholder) and that the user accepts.
  // Records that a load passes over are no games of the week.
  Next Match(const StatLine& line, const WeekRange& range) {
    const GameRecord& game_line = line.record;
    for (int r = range.first; r < range.last; ++r) {
      const GameRecord& game = records_[r - 1];
      if (game.Week != game_line.Week || !Loadable(game)) continue;
      if (!SharesTeam(game, game_line) && !IsPlaceholder(game)) continue;

      // 1. The same game, to be deleted.
      if (SameTeams(game, game_line) && line.action == kStatDelete) return Delete(r);
      // 2. Scores already there: asked once an import.
      if (IsPlayed(game) && !answered_) {
        if (!host_.AskYesNo("This data appears to be present,\nShould I import anyway?",
                            "Data present", MsgIcon::Question))
          return Next::Stop;
        answered_ = true;
      }
      // 3. A playoff placeholder takes the line's teams.
      if (IsPlaceholder(game)) {
        if (!overwrite_teams_) {
          if (!host_.AskYesNo("Update Team names for Playoffs?", "Tavex", MsgIcon::Question))
            return Next::Stop;
          overwrite_teams_ = answered_ = true;
        }
        return Update(game_line, r);
      }
      // 4. The same game.
      if (SameTeams(game, game_line)) return Update(game_line, r);
      // 5. One team differs: the user decides.
      if (AskOverwriteTeams(game, game_line, r - range.first + 1)) {
        overwrite_teams_ = true;
        return Update(game_line, r);
      }
    }
    ++unmatched_;
    return Next::Go;
  }

  bool AskOverwriteTeams(const GameRecord& game, const GameRecord& line, int n) {
    auto name = [&](int team) {
      int16_t year = 0;
      return TeamName(team, year, 3, session_);
    };
    const std::string number = std::to_string(n);
    // The week the question is about: the file's, whatever week is selected.
    std::string text;
    std::string title = "Team Name Mismatch - " + WeekLabel(line.Week, line.Year);
    if (game.HomeTeam == line.HomeTeam) {
      title = " " + title;
      text = "Away team names do not match!\nThe import file has " + name(line.AwayTeam) +
             " for game " + number + "\nand the stats file has " + name(game.AwayTeam);
    } else if (game.AwayTeam == line.AwayTeam) {
      text = "Home team names do not match!\nThe import file has " + name(line.HomeTeam) +
             " home for game " + number + "\nand the stats file has the " + name(game.HomeTeam);
    } else if (game.AwayTeam == line.HomeTeam && game.HomeTeam == line.AwayTeam) {
      text = "Home and Away appear to be swapped!\nThe import file has " + name(line.HomeTeam) +
             " at home for game " + number + "\nand the stats file has " + name(game.HomeTeam);
    } else {
      text = "There is a discrepancy in the schedule.\nThe import file has " + name(line.AwayTeam) +
             "@" + name(line.HomeTeam) + " for game " + number + "\nand the stats file has " +
             name(game.AwayTeam) + "@" + name(game.HomeTeam);
    }
    return host_.AskYesNo(text + "\nShould I overwrite?", title, MsgIcon::Question);
  }

  // The merged game takes record r's place, as an entry window writes a game.
  Next Update(const GameRecord& line, int r) {
    const GameRecord game = MergedGame(records_[r - 1], line, overwrite_teams_);
    const std::string encoded = Encoded(game);
    const size_t at = static_cast<size_t>(r - 1) * kGameRecordSize;
    // A game the file holds already is no change.
    if (bytes_.compare(at, kGameRecordSize, encoded) != 0) ++games_changed_;
    bytes_.replace(at, kGameRecordSize, encoded);
    records_[r - 1] = game;
    // The game slot as a load would fill it.
    mirror_.push_back([w = ArraysWeek(game), g = SlotOf(r, game.Week), game](SeasonArrays& a) {
      FillGameSlot(a, w, g, game);
    });
    insert_point_ = r;
    return Next::Go;
  }

  Next Delete(int r) {
    const GameRecord game = records_[r - 1];
    mirror_.push_back([w = ArraysWeek(game), g = SlotOf(r, game.Week)](SeasonArrays& a) {
      RemoveGameFromWeek(a, w, g);
    });
    bytes_.erase(static_cast<size_t>(r - 1) * kGameRecordSize, kGameRecordSize);
    records_.erase(records_.begin() + (r - 1));
    if (insert_point_ >= r) --insert_point_;
    inserted_or_deleted_ = true;
    ++games_changed_;
    return Next::Go;
  }

  // Whether the week selected in the main window is the line's week.
  bool SelectedWeekIs(const GameRecord& line) const {
    return SelectedWeekText(session_) == WeekLabel(line.Week, line.Year);
  }

  Next Insert(const StatLine& line) {
    const GameRecord& game = line.record;
    const WeekRange range = FindWeek(game.Week);
    if (range.count() >= kSlotsPerWeek) {
      host_.ShowMessage(WeekLabel(game.Week, game.Year) + " already holds " +
                            std::to_string(kSlotsPerWeek) + " games, so the game on line " +
                            std::to_string(line.line_number) + " of the file was not added.",
                        "", MsgIcon::Exclamation);
      return Next::Go;
    }

    // The new game goes after the insert point, which must lie in the line's
    // own week: at first the first game of the selected week when that is the
    // line's week, later the game last updated; otherwise the week's end.
    const int n = static_cast<int>(records_.size());
    int point = insert_point_;
    if (point < 1) point = SelectedWeekIs(game) && range.first <= n ? range.first : 0;
    if (point < 1 || point < range.first - 1 || point > range.last - 1) point = range.last - 1;
    insert_point_ = point;

    // The game after record `point`; a new season file starts with it.
    bytes_.insert(static_cast<size_t>(point) * kGameRecordSize, Encoded(game));
    records_.insert(records_.begin() + point, game);
    mirror_.push_back([w = ArraysWeek(game), g = SlotOf(point + 1, game.Week),
                       game](SeasonArrays& a) { InsertGameIntoWeek(a, w, g, game); });
    inserted_or_deleted_ = true;
    ++games_changed_;
    return Next::Go;
  }

  Session& session_;
  Host& host_;
  fs::path path_;
  int year_;                         // the season of the file
  bool exists_ = false;              // whether the season file was there
  std::string before_;               // its bytes before the import
  std::string bytes_;                // its bytes as the import leaves them
  std::vector<GameRecord> records_;  // the whole records of bytes_
  // The changes of the arrays, in the order of the lines, made after the write.
  std::vector<std::function<void(SeasonArrays&)>> mirror_;
  bool inserted_or_deleted_ = false;
  int insert_point_ = 0;  // the record after which an insert goes
  bool overwrite_teams_ = false;
  bool answered_ = false;  // the data-present or the playoff question
  bool week_found_ = false;
  int completion_week_ = 0;
  int unmatched_ = 0;
  int games_changed_ = 0;  // games updated with new values, added or taken out
};

std::string UnmatchedText(int unmatched) {
  if (unmatched == 1)
    return "1 game of the file matched no game of the season file and was not imported.";
  return std::to_string(unmatched) +
         " games of the file matched no game of the season file and were not imported.";
}

}  // namespace

ImportOutcome Import(Session& session, const std::string& file_name, Host& host,
                     const RefreshActiveChildFn& refresh_active_child, ImportCounts* counts) {
  if (counts) *counts = {};
  // Checks before reading.
  if (file_name.empty()) {
    host.ShowMessage("No File Selected!", "", MsgIcon::None);
    return ImportOutcome::Refused;
  }
  if (!FileExists(file_name)) {
    host.ShowMessage(
        "File " + file_name + " not found. Please make sure this file exists and then try again.",
        "File not found", MsgIcon::Critical);
    return ImportOutcome::Refused;
  }
  if (!rt::Like(file_name, "*.01")) {
    host.ShowMessage("This is not a valid data file", "Invalid Format", MsgIcon::Exclamation);
    return ImportOutcome::Refused;
  }

  // The whole file is read and checked before the season file is touched.
  std::vector<StatLine> lines;
  std::string error;
  if (!ReadStatFile(file_name, lines, error)) {
    host.ShowMessage(VisibleText(fs::path(file_name).filename().string()) +
                         " cannot be imported.\r\n" + error + "\r\nNothing was imported.",
                     "Invalid Format", MsgIcon::Exclamation);
    return ImportOutcome::Refused;
  }

  const int year = lines[0].record.Year;
  const fs::path season_file = SeasonFilePath(session.ProgramFolder, year);
  Importer importer(session, host, season_file, year);
  if (!importer.Load(error)) {
    host.ShowMessage(error + "\r\nNothing was imported.", "", MsgIcon::Critical);
    return ImportOutcome::Refused;
  }
  // A season file the user made read-only is left alone, before any question.
  if (std::string refusal = RefuseProtectedFile(season_file); !refusal.empty()) {
    host.ShowMessage(refusal + "\r\nNothing was imported.", "", MsgIcon::Exclamation);
    return ImportOutcome::Refused;
  }
  // Every line, and every question, before the one write.
  for (const StatLine& line : lines)
    if (importer.Apply(line) == Importer::Next::Stop) return ImportOutcome::Stopped;

  std::string warning;
  error = importer.Write(warning);
  if (!error.empty()) {
    host.ShowMessage(error + "\r\n" + season_file.filename().string() +
                         " is as it was before the import: nothing was imported.",
                     "", MsgIcon::Critical);
    return ImportOutcome::NotWritten;
  }
  if (counts) counts->games_changed = importer.games_changed();
  if (!warning.empty())
    host.ShowMessage("The import is saved, but not yet safe on disk: " + warning, "",
                     MsgIcon::Exclamation);

  std::string text = "Import of Week " + std::to_string(importer.completion_week()) + " Completed";
  if (importer.games_changed() == 0) text += "\r\n" + std::string(kNothingChangedText);
  if (importer.unmatched() > 0) text += "\r\n" + UnmatchedText(importer.unmatched());
  host.ShowMessage(text, "Import Complete!", MsgIcon::Exclamation);
  if (refresh_active_child) refresh_active_child(true);
  return ImportOutcome::Completed;
}

}  // namespace tavex
