// entry/: typing box scores, lines and other factors; every change goes
// through the season-file editor below. May include platform/, season/,
// components/ and shell/.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "entry/other_factors.h"
#include "season/game_record.h"
#include "season/session.h"

namespace tavex {

// A week of a season file, as the entry windows read and write it.
struct SeasonWeek {
  std::filesystem::path file;  // the season file; empty when no season is loaded
  int year = 0;                // the season
  int week = 0;                // the week within the season (the records' Week)
  int first_record = 0;        // WeekFirstRecord: the week's first record; 0 when it has none
  int last_record = 0;         // WeekLastRecord: the first record after the week; 0 when none

  // The number of games of the week.
  int games() const { return first_record > 0 ? last_record - first_record : 0; }
  // The week box's text for the week: "Wk 3 of 2001".
  std::string label() const;
};

// One game of a week, as a window shows it. Every change of the game goes
// through its handle, so it reaches the week the window shows whatever the
// selected week has become since.
struct GameHandle {
  std::filesystem::path file;
  int year = 0;
  int week = 0;
  int record = 0;  // record number in the file, from 1
  int slot = 0;    // the game's number in its week, from 0: its game slot (none from 15 on)
};

// The first, previous, next and last game of the navigation buttons.
enum class GameStep { First, Previous, Next, Last };

// The game number a navigation step leads to in a week of `games` games:
// never below 0 nor past the week's last game.
int StepGame(GameStep step, int current, int games);

// The only way the entry windows change a season file. A change reads the
// game's record, checks it is still that season's and week's game, changes
// it, rewrites the file whole (a flushed temporary file renamed over it) and
// then fills the game's slot of the season arrays as a load fills it, so the
// arrays always equal a fresh load. A missing season file is never created,
// and one the user made read-only is never changed (refused with its name).
// Failures come back as texts naming the file and the record; nothing is
// written or mirrored then. Once the file holds the change the change is
// done: a folder that cannot be flushed to disk after the rename leaves a
// warning, and the arrays are mirrored all the same.
class SeasonFileEditor {
 public:
  explicit SeasonFileEditor(Session& session) : session_(session) {}

  // The selected week (FormulaParams(13)): its season, the week within the
  // season and the season file, records not yet looked for. No file when no
  // season is loaded or no week is selected.
  SeasonWeek SelectedWeek() const;

  // Finds the records of the selected week in its season file: fills `week`
  // and sets the session's WeekFirstRecord and WeekLastRecord (both 0 when the
  // week has no record; then no game is shown or edited). CurrentGame is left
  // alone. Returns an error text (the file is missing, a folder or
  // unreadable), with the week found empty.
  std::string OpenWeekRecords(SeasonWeek& week);

  // Keeps CurrentGame within the week: 0 to games - 1 (0 for no games).
  void ClampCurrentGame(const SeasonWeek& week);

  // The handle of game `game` (from 0) of a found week; none when the week has
  // no such game.
  static std::optional<GameHandle> Handle(const SeasonWeek& week, int game);

  // Reads a game's record. Returns an error text when the file cannot be
  // read, the record is missing or it is no longer that week's game.
  std::string ReadGame(const GameHandle& handle, GameRecord& record) const;

  // Reads every record of a found week, in file order. Returns an error text
  // as ReadGame does.
  std::string ReadWeek(const SeasonWeek& week, std::vector<GameRecord>& records) const;

  // A change of a record: returns a refusal text (the record is then not
  // written), or an empty text.
  using Change = std::function<std::string(GameRecord&)>;

  // Changes one game through its handle and writes it back. The 16th and
  // later games of a week, which a load leaves out, reach the file only.
  // Returns the change's refusal or an error text; empty on success.
  std::string SaveGame(const GameHandle& handle, const Change& change);

  // A change of game `game` (from 0) of a week.
  using WeekChange = std::function<std::string(int game, GameRecord&)>;

  // Changes every game of a found week in one rewrite of the file. A game
  // whose change is refused keeps its record and slot; the others are written
  // and mirrored. Returns the refusals (one a line) or an error text (then
  // nothing is written); empty when every game was written.
  std::string SaveWeek(const SeasonWeek& week, const WeekChange& change);

  // Sets one other factor of a game: -7 (the away side's 7) to 7 (the home
  // side's 7), 0 for none; any other value is refused. Nothing else of the
  // record changes.
  std::string SetFactor(const GameHandle& handle, Factor factor, int value);

  // Sets the comment of a game from UTF-8 text: Windows-1252, blank-padded or
  // cut to 75 bytes. Nothing else of the record changes.
  std::string SetComment(const GameHandle& handle, const std::string& text);

  // The warning of the last change that was saved ("The change is saved, but
  // ... could not be flushed to disk"); empty when it had none. Every change
  // clears it first.
  const std::string& warning() const { return warning_; }

  // Whether the last change failed on its file (missing, out of reach,
  // read-only, its record no longer the game or week shown) rather than on a
  // value refused: nothing of it was written, and what a window shows of it
  // is not what the file holds.
  bool failed() const { return failed_; }

  // Ends a change that cannot be made as the window shows it (a grid whose
  // rows are not the week's games): returns the error, failed() is true.
  std::string Failed(std::string error);

 private:
  // Starts a change: no warning, no failure yet.
  void Begin();
  // The outcome of a rewrite: "" when the file holds the new bytes (a failed
  // flush of the folder becomes the warning), else the error.
  std::string Written(const std::string& error, bool replaced);
  // Fills a saved game's slot, when its week is loaded and the slot exists.
  void Mirror(int year, int week, int slot, const GameRecord& record);

  Session& session_;
  std::string warning_;
  bool failed_ = false;
};

}  // namespace tavex
