#include "season/stat_import.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/pattern.h"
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

class Importer {
 public:
  enum class Next { Go, Stop };

  Importer(Session& session, Host& host, fs::path season_file, int year)
      : session_(session), host_(host), path_(std::move(season_file)), year_(year) {}

  // Reads the season file; a missing one holds no games yet.
  bool Load(std::string& error) {
    if (!FileExists(path_.string())) return true;
    SeasonFileContents contents;
    if (!ReadSeasonFile(path_, contents, error)) return false;
    records_ = std::move(contents.records);
    return true;
  }

  Next Apply(const StatLine& line) {
    if (!week_found_) completion_week_ = line.record.Week;
    if (line.action == kStatInsert) return Insert(line);
    const WeekRange range = FindWeek(line.record.Week);
    if (range.first <= static_cast<int>(records_.size())) week_found_ = true;
    return Match(line, range);
  }

  int completion_week() const { return completion_week_; }
  int unmatched() const { return unmatched_; }
  int not_written() const { return not_written_; }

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

  // After a failed write: the line counts as not written unless the file
  // holds it; the user decides whether the import goes on.
  Next AfterWrite(bool replaced, const std::string& error) {
    if (!replaced) ++not_written_;
    if (error.empty()) return Next::Go;
    return host_.AskYesNo(error + "\r\nShould I continue?", "", MsgIcon::Critical) ? Next::Go
                                                                                   : Next::Stop;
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

  // Writes the merged game over record r, as an entry window writes a game.
  Next Update(const GameRecord& line, int r) {
    const GameRecord game = MergedGame(records_[r - 1], line, overwrite_teams_);
    bool replaced = false;
    const std::string error = WriteGameRecord(path_, r, game, &replaced);
    if (replaced) {
      records_[r - 1] = game;
      // The game slot as a load would fill it.
      FillGameSlot(session_.Arrays, ArraysWeek(game), SlotOf(r, game.Week), game);
      insert_point_ = r;
    }
    return AfterWrite(replaced, error);
  }

  Next Delete(int r) {
    const GameRecord game = records_[r - 1];
    std::string error;
    const bool replaced = InsertOrDeleteGameRecord(path_, r, false, host_, error);
    if (replaced) {
      const int slot = SlotOf(r, game.Week);
      records_.erase(records_.begin() + (r - 1));
      RemoveGameFromWeek(session_.Arrays, ArraysWeek(game), slot);
      if (insert_point_ >= r) --insert_point_;
    }
    return AfterWrite(replaced, error);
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
    int point = insert_point_;
    if (point < 1) {
      OpenWeekRecords(session_);
      point = SelectedWeekIs(game) ? session_.Records.WeekFirstRecord : 0;
    }
    if (point < 1 || point < range.first - 1 || point > range.last - 1) point = range.last - 1;
    insert_point_ = point;

    // One rewrite puts the game in its place; a new season file starts with it.
    std::string error;
    bool replaced = false;
    if (!FileExists(path_.string()))
      error = WriteSeasonFile(path_, {game}, &replaced);
    else
      replaced = InsertOrDeleteGameRecord(path_, point, true, host_, error, game);
    if (replaced) {
      records_.insert(records_.begin() + point, game);
      InsertGameIntoWeek(session_.Arrays, ArraysWeek(game), SlotOf(point + 1, game.Week), game);
    }
    return AfterWrite(replaced, error);
  }

  Session& session_;
  Host& host_;
  fs::path path_;
  int year_;                         // the season of the file
  std::vector<GameRecord> records_;  // the season file as it is on disk
  int insert_point_ = 0;             // the record after which an insert goes
  bool overwrite_teams_ = false;
  bool answered_ = false;  // the data-present or the playoff question
  bool week_found_ = false;
  int completion_week_ = 0;
  int unmatched_ = 0;
  int not_written_ = 0;  // lines whose change could not be written
};

std::string UnmatchedText(int unmatched) {
  if (unmatched == 1)
    return "1 game of the file matched no game of the season file and was not imported.";
  return std::to_string(unmatched) +
         " games of the file matched no game of the season file and were not imported.";
}

std::string NotWrittenText(int lines) {
  if (lines == 1) return "1 line of the file was not written to the season file.";
  return std::to_string(lines) + " lines of the file were not written to the season file.";
}

}  // namespace

ImportOutcome Import(Session& session, const std::string& file_name, Host& host,
                     const RefreshActiveChildFn& refresh_active_child) {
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
    host.ShowMessage(fs::path(file_name).filename().string() + " cannot be imported.\r\n" + error +
                         "\r\nNothing was imported.",
                     "Invalid Format", MsgIcon::Exclamation);
    return ImportOutcome::Refused;
  }

  const int year = lines[0].record.Year;
  Importer importer(session, host, SeasonFilePath(session.ProgramFolder, year), year);
  if (!importer.Load(error)) {
    host.ShowMessage(error + "\r\nNothing was imported.", "", MsgIcon::Critical);
    return ImportOutcome::Refused;
  }
  for (const StatLine& line : lines)
    if (importer.Apply(line) == Importer::Next::Stop) return ImportOutcome::Stopped;

  std::string text = "Import of Week " + std::to_string(importer.completion_week()) + " Completed";
  if (importer.unmatched() > 0) text += "\r\n" + UnmatchedText(importer.unmatched());
  if (importer.not_written() > 0) text += "\r\n" + NotWrittenText(importer.not_written());
  host.ShowMessage(text, "Import Complete!", MsgIcon::Exclamation);
  if (refresh_active_child) refresh_active_child(true);
  return ImportOutcome::Completed;
}

}  // namespace tavex
