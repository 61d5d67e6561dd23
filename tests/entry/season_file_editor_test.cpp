/*
 * Runs the season file editor on files on disk and checks that the file and the arrays in memory
 * stay in step. Opening a week gives its range of records, a game number within it becomes a
 * handle, and changes go through the handle or the week. A change returns an empty text when saved
 * and a message otherwise, while warning() and failed() say more about the last one. EditorTest
 * works on copies of two real seasons, MadeUpFileTest on small ones it writes itself. Bytes and
 * arrays are often copied before a change and compared afterwards, which shows a change that
 * reaches too far.
 */
#include "entry/season_file_editor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "entry/entry_fixture.h"
#include "season/game_insertion.h"
#include "support/disk_sync_faults.h"

namespace tavex {
namespace {

using testing::EntryTest;
using testing::RecordingHost;
using testing::TempFolder;

// A made-up record: season, week and teams; everything else zero.
GameRecord Made(int year, int week, int home, int away) {
  GameRecord r;
  r.Year = static_cast<int16_t>(year);
  r.Week = static_cast<uint8_t>(week);
  r.HomeTeam = static_cast<uint8_t>(home);
  r.AwayTeam = static_cast<uint8_t>(away);
  // Each made-up game ends 10 to 3, so the 33 that a test stores later stands out.
  r.HomeScore = 10;
  r.AwayScore = 3;
  return r;
}

// 2001 with 2000 loaded, copies of the real files.
class EditorTest : public EntryTest {};

TEST_F(EditorTest, FindsTheRecordsOfTheSelectedWeek) {
  struct Case {
    // first is the week's first record, counted from 1, and last is one past its end, which is
    // where the next week starts: Wk 1 is 1 to 16 with 15 games, Wk 2 is 16 to 30 with 14.
    int year, week, first, last;
    std::string file;
  } cases[] = {
      {2001, 1, 1, 16, "2001.nfl"},     {2001, 2, 16, 30, "2001.nfl"},
      {2001, 17, 234, 249, "2001.nfl"}, {2001, 21, 259, 260, "2001.nfl"},  // the file's end
      {2000, 5, 59, 73, "2000.nfl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WeekLabel(c.week, c.year));
    // Set before the week is opened, to show that opening leaves the shown game alone, even a 5 in
    // Wk 21 with its one game. Bringing it into range is left to ClampCurrentGame.
    session().Records.CurrentGame = 5;
    const SeasonWeek week = Week(c.year, c.week);
    EXPECT_EQ(week.year, c.year);
    EXPECT_EQ(week.week, c.week);
    EXPECT_EQ(week.file, folder() / c.file);
    EXPECT_EQ(week.first_record, c.first);
    EXPECT_EQ(week.last_record, c.last);
    EXPECT_EQ(week.games(), c.last - c.first);
    EXPECT_EQ(session().Records.WeekFirstRecord, c.first);
    EXPECT_EQ(session().Records.WeekLastRecord, c.last);
    EXPECT_EQ(session().Records.CurrentGame, 5);  // left to the window
    // Every record of the week is one of its games.
    std::vector<GameRecord> games;
    ASSERT_EQ(editor().ReadWeek(week, games), "");
    ASSERT_EQ(static_cast<int>(games.size()), week.games());
    for (const GameRecord& g : games)
      EXPECT_EQ(g.Week, c.week);
  }
}

TEST(StepGameTest, NavigationStaysWithinTheWeek) {
  struct Case {
    GameStep step;
    // current counts from 0, so the last of 14 games is 13. With no games the result is 0, not -1.
    int current, games, expected;
  } cases[] = {
      {GameStep::First, 7, 14, 0},  {GameStep::Previous, 0, 14, 0}, {GameStep::Previous, 5, 14, 4},
      {GameStep::Next, 12, 14, 13}, {GameStep::Next, 13, 14, 13},   {GameStep::Last, 0, 14, 13},
      {GameStep::First, 0, 1, 0},   {GameStep::Previous, 0, 1, 0},  {GameStep::Next, 0, 1, 0},
      {GameStep::Last, 0, 1, 0},    {GameStep::Next, 0, 0, 0},      {GameStep::Last, 0, 0, 0},
      {GameStep::Next, 20, 14, 13},  // a number left over from a longer week
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepGame(c.step, c.current, c.games), c.expected)
        << static_cast<int>(c.step) << " from " << c.current << " of " << c.games;
}

TEST_F(EditorTest, NavigationReachesTheWeeksRecords) {
  const SeasonWeek week2 = Week(2001, 2);
  int game = 0;
  // More steps than the week has games, so the number must stop at 13 and not run on into Wk 3.
  for (int i = 0; i < 20; ++i)
    game = StepGame(GameStep::Next, game, week2.games());
  EXPECT_EQ(game, 13);
  // The record is the week's first plus the game number: 16 + 13 = 29.
  EXPECT_EQ(SeasonFileEditor::Handle(week2, StepGame(GameStep::Last, 0, week2.games()))->record,
            29);
  EXPECT_FALSE(SeasonFileEditor::Handle(week2, 14).has_value());  // record 30 is Wk 3's

  const SeasonWeek week21 = Week(2001, 21);
  // Wk 21 has one game, so each of the four steps ends on game 0 and record 259.
  for (GameStep step : {GameStep::First, GameStep::Previous, GameStep::Next, GameStep::Last})
    EXPECT_EQ(SeasonFileEditor::Handle(week21, StepGame(step, 0, week21.games()))->record, 259);
}

TEST_F(EditorTest, CurrentGameIsClampedToTheNewWeek) {
  // The last game of Wk 1 (15 games) is shown, then Wk 2 (14 games) is chosen.
  session().Records.CurrentGame = 14;
  SeasonWeek week = Week(2001, 2);
  // Cuts the number to the new week's last game, 14 to 13. Without this step there would be no
  // handle for it, since 16 + 14 = 30 is already a record of Wk 3.
  editor().ClampCurrentGame(week);
  EXPECT_EQ(session().Records.CurrentGame, 13);
  EXPECT_EQ(SeasonFileEditor::Handle(week, session().Records.CurrentGame)->record, 29);

  week = Week(2001, 21);
  editor().ClampCurrentGame(week);
  EXPECT_EQ(session().Records.CurrentGame, 0);
  const GameHandle handle = *SeasonFileEditor::Handle(week, session().Records.CurrentGame);
  EXPECT_EQ(handle.record, 259);

  // An edit there reaches record 259 and its slot only.
  const std::string before = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;
  ASSERT_EQ(editor().SetFactor(handle, Factor::Injuries, -2), "");
  // -2 is stored as the bytes FE FF, so both bytes of the 16-bit field change. A small positive
  // value set over 0 changes only one.
  EXPECT_EQ(Differences(before, Bytes(2001)), (std::vector<size_t>{At(259, 74), At(259, 75)}));
  // The week index runs from 0 across both loaded seasons: 2000 takes 0 to 20, so Wk 21 of 2001 is
  // 21 + 20 = 41.
  EXPECT_EQ(DataDifferences(data),
            std::vector<size_t>{SeasonArrays::SlotIndex(41, 0) + size_t{SlotInjuries}});
  EXPECT_EQ(session().Arrays.GameData[SeasonArrays::SlotIndex(41, 0) + SlotInjuries], -2);
  ExpectArraysEqualFreshLoad();
}

TEST_F(EditorTest, AGameOfTheOlderSeasonGoesToItsOwnFileAndWeeks) {
  // Wk 5 of 2000 starts at record 59, so game 3, counted from 0, is record 62.
  const GameHandle handle = Game(2000, 5, 3);
  EXPECT_EQ(handle.file, File(2000));
  EXPECT_EQ(handle.record, 62);
  const std::string before2001 = Bytes(2001);
  const std::string before2000 = Bytes(2000);
  // SaveGame hands the record to the function, which edits it in place. An empty return lets it be
  // written.
  ASSERT_EQ(editor().SaveGame(handle,
                              [](GameRecord& r) {
                                r.HomeScore = 44;
                                return std::string();
                              }),
            "");
  EXPECT_EQ(Bytes(2001), before2001);
  EXPECT_EQ(Differences(before2000, Bytes(2000)), std::vector<size_t>{At(62, 30)});
  // The older season comes first in the arrays, so its Wk 5 has index 4, and the game keeps its
  // number 3 as the slot.
  EXPECT_EQ(session().Arrays.GameData[SeasonArrays::SlotIndex(4, 3) + SlotHomeScore], 44);
  ExpectArraysEqualFreshLoad();
}

TEST_F(EditorTest, ARefusedChangeWritesNothing) {
  const GameHandle handle = Game(2001, 21, 0);
  const std::string before = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;
  EXPECT_EQ(editor().SaveGame(handle,
                              [](GameRecord& r) {
                                // The score is changed before the refusal, which shows that the
                                // edited record is thrown away and the function's text comes back
                                // as it was given.
                                r.HomeScore = 99;
                                return std::string("no");
                              }),
            "no");
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameData, data);
}

TEST_F(EditorTest, AFileThatCannotBeReadOrWrittenChangesNothing) {
  // Taken while the file is still whole, so the calls below fail on the file and not for want of a
  // handle.
  const GameHandle handle = Game(2001, 21, 0);
  const std::vector<int16_t> data = session().Arrays.GameData;
  const std::vector<float> lines = session().Arrays.GameLines;
  auto change = [](GameRecord& r) {
    r.HomeScore = 1;
    return std::string();
  };

  // A folder where the season file should be.
  std::filesystem::remove(File(2001));
  std::filesystem::create_directory(File(2001));
  SeasonWeek week;
  // Weeks are selected by a number counted from 1 across the loaded seasons, one more than the
  // array index: 42 is Wk 21 of 2001.
  session().Formula.FormulaParams[fpCurrentWeek] = 42;
  std::string error = editor().OpenWeekRecords(week);
  EXPECT_NE(error.find("2001.nfl is a folder"), std::string::npos) << error;
  // A week that cannot be opened has no games, and the session's first record is 0, so no numbers
  // of an earlier week remain in use.
  EXPECT_EQ(week.games(), 0);
  EXPECT_EQ(session().Records.WeekFirstRecord, 0);
  error = editor().SaveGame(handle, change);
  EXPECT_NE(error.find("2001.nfl is a folder"), std::string::npos) << error;
  EXPECT_NE(editor().SetComment(handle, "Snow"), "");
  EXPECT_TRUE(std::filesystem::is_directory(File(2001)));

  // No file at all: nothing is created.
  std::filesystem::remove(File(2001));
  error = editor().OpenWeekRecords(week);
  EXPECT_NE(error.find("2001.nfl is missing"), std::string::npos) << error;
  EXPECT_NE(editor().SaveGame(handle, change), "");
  EXPECT_NE(editor().SetFactor(handle, Factor::Weather, 2), "");
  EXPECT_FALSE(std::filesystem::exists(File(2001)));

  EXPECT_EQ(session().Arrays.GameData, data);
  EXPECT_EQ(session().Arrays.GameLines, lines);
}

// Once the rename has put the new file in place the change is saved: a folder
// that cannot be flushed afterwards is a warning, and the arrays follow the
// file. Every kind of change is tried: a game, a week of lines, a factor, a
// comment.
TEST_F(EditorTest, AFolderFlushFailingAfterTheRenameIsAWarningAndTheArraysFollow) {
  const SeasonWeek week = Week(2001, 21);
  const GameHandle handle = *SeasonFileEditor::Handle(week, 0);
  const struct {
    const char* what;
    // Takes the editor as its argument, so one loop can run calls of different shapes.
    std::function<std::string(SeasonFileEditor&)> change;
  } changes[] = {
      {"game",
       [&](SeasonFileEditor& e) {
         return e.SaveGame(handle, [](GameRecord& r) {
           r.HomeScore = 41;
           return std::string();
         });
       }},
      {"week",
       [&](SeasonFileEditor& e) {
         return e.SaveWeek(week, [](int, GameRecord& r) {
           r.Spread = -45000;
           return std::string();
         });
       }},
      {"factor", [&](SeasonFileEditor& e) { return e.SetFactor(handle, Factor::Weather, -5); }},
      {"comment", [&](SeasonFileEditor& e) { return e.SetComment(handle, "Cold"); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    const std::string before = Bytes(2001);
    {
      // The fault holds for this block only, so the checks after it and the next change run
      // without one.
      testing::DiskSyncFaults sync;
      sync.FailFolders(EIO);
      // The result stays empty because the file already holds the change, and only warning() tells
      // of the trouble. An error here would make a caller treat a stored change as lost.
      EXPECT_EQ(c.change(editor()), "");
    }
    EXPECT_NE(Bytes(2001), before);
    EXPECT_TRUE(editor().warning().starts_with("The change is saved")) << editor().warning();
    EXPECT_NE(editor().warning().find("could not be flushed to disk"), std::string::npos);
    ExpectArraysEqualFreshLoad();
  }
  // The next change without a fault leaves no warning.
  ASSERT_EQ(editor().SetComment(handle, "Mild"), "");
  EXPECT_EQ(editor().warning(), "");

  // A write that fails before the rename is still an error, with nothing changed.
  const std::string before = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;
  {
    testing::DiskSyncFaults sync;
    // Here the new file itself cannot be flushed, so the rename is not reached and the old file
    // stays in place.
    sync.FailFiles(EIO);
    EXPECT_NE(editor().SetFactor(handle, Factor::Weather, 3), "");
  }
  // The failure is told by the result alone; a warning would say that the change is saved.
  EXPECT_EQ(editor().warning(), "");
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameData, data);
}

// A season file the user made read-only is left as it is by every kind of
// change, even where the bits do not stop the writer (the tests run as root):
// each is refused with the file's name, the arrays as they were.
TEST_F(EditorTest, AReadOnlySeasonFileIsLeftAsItIs) {
  const SeasonWeek week = Week(2001, 21);
  const GameHandle handle = *SeasonFileEditor::Handle(week, 0);
  const std::vector<int16_t> data = session().Arrays.GameData;
  const std::vector<float> lines = session().Arrays.GameLines;
  const std::string before = Bytes(2001);
  // By default permissions replaces the whole mode, so no write bit is left for owner, group or
  // others.
  std::filesystem::permissions(File(2001), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
  const std::string refusal =
      File(2001).string() + " is read-only, so it was left as it is: nothing was written.";
  EXPECT_EQ(editor().SaveGame(handle,
                              [](GameRecord& r) {
                                r.HomeScore = 41;
                                return std::string();
                              }),
            refusal);
  EXPECT_EQ(editor().SaveWeek(week,
                              [](int, GameRecord& r) {
                                r.Spread = -45000;
                                return std::string();
                              }),
            refusal);
  EXPECT_EQ(editor().SetFactor(handle, Factor::Weather, -5), refusal);
  EXPECT_EQ(editor().SetComment(handle, "Cold"), refusal);
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameData, data);
  EXPECT_EQ(session().Arrays.GameLines, lines);
  std::string error;
  RecordingHost host;
  // Inserting and deleting records does not go through the editor, yet it must give the same
  // refusal and leave no .old file behind.
  EXPECT_FALSE(InsertOrDeleteGameRecord(File(2001), 1, false, host, error));
  EXPECT_EQ(error, refusal);
  EXPECT_FALSE(std::filesystem::exists(File(2001).string() + ".old"));
  EXPECT_EQ(Bytes(2001), before);
}

// failed() tells a change the file refused (nothing of it written, so what a
// window shows of it is not stored) from a value the change refused, which
// the window keeps for the user to mend.
TEST_F(EditorTest, FailedTellsAFileThatRefusedFromAValueRefused) {
  const SeasonWeek week = Week(2001, 21);
  // The week and the handle are taken before the cases lock the file or put a folder in its place.
  const GameHandle handle = *SeasonFileEditor::Handle(week, 0);
  auto score = [](GameRecord& r) {
    r.HomeScore = 41;
    return std::string();
  };
  auto refused = [](GameRecord&) { return std::string("Home Score is refused."); };
  auto week_refused = [](int, GameRecord&) { return std::string("Row 1 is refused."); };
  // What stands at the season file's path when the change is tried.
  enum class Kept { Writable, ReadOnly, Folder };
  const struct {
    const char* what;
    Kept file;
    std::function<std::string(SeasonFileEditor&)> change;
    // The expected failed(). Two cases hang on the order of the checks: a refused value on a
    // read-only file counts as a value refused, since the change is asked before the write is
    // tried. With a folder in the file's place there is no record to hand to the change, so the
    // file counts as the cause.
    bool failed;
  } cases[] = {
      {"a game saved", Kept::Writable, [&](auto& e) { return e.SaveGame(handle, score); }, false},
      {"a value refused", Kept::Writable, [&](auto& e) { return e.SaveGame(handle, refused); },
       false},
      {"a factor out of range", Kept::Writable,
       [&](auto& e) { return e.SetFactor(handle, Factor::Weather, 9); }, false},
      {"a week's row refused", Kept::Writable,
       [&](auto& e) { return e.SaveWeek(week, week_refused); }, false},
      {"a read-only game", Kept::ReadOnly, [&](auto& e) { return e.SaveGame(handle, score); },
       true},
      {"a read-only comment", Kept::ReadOnly, [&](auto& e) { return e.SetComment(handle, "Cold"); },
       true},
      {"a read-only week", Kept::ReadOnly,
       [&](auto& e) {
         return e.SaveWeek(week, [](int, GameRecord& r) {
           r.Spread = -45000;
           return std::string();
         });
       },
       true},
      {"a value refused before the file", Kept::ReadOnly,
       [&](auto& e) { return e.SaveGame(handle, refused); }, false},
      {"a folder in the file's place", Kept::Folder,
       [&](auto& e) { return e.SetFactor(handle, Factor::Injuries, 2); }, true},
      {"a week out of reach", Kept::Folder, [&](auto& e) { return e.SaveWeek(week, week_refused); },
       true},
  };
  // Kept to put the season back before a case, since a case that saves would alter what the next
  // one meets.
  const std::string bytes = Bytes(2001);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all takes away a folder as well as a file, whichever the case before left at the
    // path.
    std::filesystem::remove_all(File(2001));
    if (c.file == Kept::Folder) {
      std::filesystem::create_directory(File(2001));
    } else {
      ASSERT_EQ(WriteFileAtomically(File(2001), bytes), "");
      if (c.file == Kept::ReadOnly)
        std::filesystem::permissions(File(2001), std::filesystem::perms::owner_read);
    }
    // Each change starts afresh, whatever the one before left.
    const std::string result = c.change(editor());
    // failed() speaks for the last change only: it is true after the read-only week and must be
    // false again for the refused value that follows.
    EXPECT_EQ(editor().failed(), c.failed) << result;
    // Only the first case saves, so only that one may return an empty text.
    EXPECT_EQ(result.empty(), std::string(c.what) == "a game saved") << result;
  }
}

// A season file kept elsewhere through a symbolic link, and one that only its
// owner may read: a change rewrites the file the link leads to and keeps the
// file's mode.
TEST_F(EditorTest, ASeasonFileKeepsItsLinkAndItsMode) {
  const std::filesystem::path elsewhere = folder() / "kept" / "2001.nfl";
  std::filesystem::create_directory(folder() / "kept");
  std::filesystem::rename(File(2001), elsewhere);
  // The target is relative, so it is resolved from the folder that holds the link and not from the
  // working directory.
  std::filesystem::create_symlink("kept/2001.nfl", File(2001));
  std::filesystem::permissions(
      elsewhere, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const GameHandle handle = Game(2001, 21, 0);
  ASSERT_EQ(editor().SetFactor(handle, Factor::Injuries, 4), "");
  // symlink_status looks at the link itself, where status would follow it and report the file
  // behind. A rename onto the link's own path would have replaced the link with a plain file.
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(File(2001))));
  EXPECT_EQ(std::filesystem::read_symlink(File(2001)), "kept/2001.nfl");
  // A file put in place by a rename brings its own mode, so the old mode has to be carried over
  // for an owner-only file to stay that way.
  EXPECT_EQ(std::filesystem::status(elsewhere).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  GameRecord r;
  // Read by its real path and not through the link, to show that the change reached the file the
  // link leads to.
  ASSERT_TRUE(ReadGameRecord(elsewhere, handle.record, r));
  EXPECT_EQ(r.Injuries, 4);
  ExpectArraysEqualFreshLoad();
}

TEST_F(EditorTest, AHandleWhoseRecordMovedIsRefused) {
  // The last game of Wk 1 is shown; then the file loses its first record, so
  // record 15 becomes the first game of Wk 2.
  const GameHandle handle = Game(2001, 1, 14);
  ASSERT_EQ(handle.record, 15);
  SeasonFileContents contents;
  std::string error;
  ASSERT_TRUE(ReadSeasonFile(File(2001), contents, error));
  contents.records.erase(contents.records.begin());
  // The file is rewritten without the editor, so the handle and the arrays still describe the old
  // order.
  ASSERT_EQ(WriteSeasonFile(File(2001), contents.records), "");
  const std::string before = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;

  error = editor().SetFactor(handle, Factor::Situation, 3);
  // Record 15 still exists, so its number alone would pass. The record found there is now one of
  // Wk 2, while the handle was made for Wk 1.
  EXPECT_NE(error.find("no longer a game of Wk 1 of 2001"), std::string::npos) << error;
  GameRecord record;
  // Reading is refused as well, so a window cannot show one game in place of another.
  EXPECT_NE(editor().ReadGame(handle, record), "");
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameData, data);
}

TEST_F(EditorTest, FactorAndCommentChangeTheirBytesAndSlotOnly) {
  const GameHandle handle = Game(2001, 21, 0);
  const size_t base = SeasonArrays::SlotIndex(41, 0);

  std::string before = Bytes(2001);
  std::vector<int16_t> data = session().Arrays.GameData;
  ASSERT_EQ(editor().SetFactor(handle, Factor::Situation, 4), "");
  // 4 over a stored 0 changes the low byte only; the high byte at 79 is 0 before and after.
  EXPECT_EQ(Differences(before, Bytes(2001)), (std::vector<size_t>{At(259, 78)}));
  EXPECT_EQ(Bytes(2001).substr(At(259, 78), 2), std::string("\x04\x00", 2));
  EXPECT_EQ(DataDifferences(data), std::vector<size_t>{base + SlotSituation});
  ExpectArraysEqualFreshLoad();

  before = Bytes(2001);
  data = session().Arrays.GameData;
  ASSERT_EQ(editor().SetComment(handle, "Snow"), "");
  // The comment was blank, so writing Snow and 71 spaces over 75 spaces changes just the first
  // four bytes.
  EXPECT_EQ(Differences(before, Bytes(2001)),
            (std::vector<size_t>{At(259, 82), At(259, 83), At(259, 84), At(259, 85)}));
  EXPECT_EQ(Bytes(2001).substr(At(259, 82), 75), "Snow" + std::string(71, ' '));
  // The comment has no slot in GameData, so the array must be exactly as before.
  EXPECT_EQ(session().Arrays.GameData, data);

  // Every factor in both directions, each to its own field and slot.
  struct Case {
    Factor factor;
    int value;
    // Where the 16-bit field starts in the record. The four lie side by side from 74 to 81, so a
    // write one field off would be caught.
    size_t offset;
    int slot;
  } cases[] = {
      {Factor::Injuries, -7, 74, SlotInjuries},
      {Factor::Psychological, 7, 76, SlotPsychological},
      {Factor::Weather, -1, 80, SlotWeather},
      {Factor::Situation, 0, 78, SlotSituation},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(editor().SetFactor(handle, c.factor, c.value), "");
    const std::string bytes = Bytes(2001);
    // Joins the two bytes, low one first. -7 is stored as F9 FF: the masked low byte gives 249,
    // and with the high byte the result is 249 - 256 = -7. Without the mask, a low byte above 127
    // would spread its sign over the high byte where char is signed.
    EXPECT_EQ(static_cast<int16_t>((bytes[At(259, c.offset)] & 0xFF) |
                                   (bytes[At(259, c.offset + 1)] << 8)),
              c.value);
    EXPECT_EQ(session().Arrays.GameData[base + c.slot], c.value);
  }
  ExpectArraysEqualFreshLoad();
  GameRecord record;
  ASSERT_EQ(editor().ReadGame(handle, record), "");
  // The factor changes made after the comment have left it alone, and the score of 20 too.
  EXPECT_EQ(record.Comment, "Snow" + std::string(71, ' '));
  EXPECT_EQ(record.HomeScore, 20);
}

TEST_F(EditorTest, AFactorOutsideItsRangeIsRefused) {
  const GameHandle handle = Game(2001, 21, 0);
  const std::string before = Bytes(2001);
  // 8 and -8 are the first values past either end of the scale, and 100 lies well beyond it.
  for (int value : {8, -8, 100}) {
    const std::string error = editor().SetFactor(handle, Factor::Weather, value);
    EXPECT_NE(error.find("Weather must be from -7 to 7"), std::string::npos) << error;
  }
  EXPECT_EQ(Bytes(2001), before);
}

// Made-up seasons for the shapes the real files do not have.
class MadeUpFileTest : public ::testing::Test {
 protected:
  // Writes the records as the 2001 season in an otherwise empty folder and loads it, so week index
  // 0 is the first week of that season.
  void Load(const std::vector<GameRecord>& records) {
    ASSERT_EQ(WriteSeasonFile(SeasonFilePath(folder_.path(), 2001), records), "");
    session_.ProgramFolder = folder_.path();
    session_.Arrays.CurrentYear = 2001;
    LoadArray(session_, 1, host_, {2026, 12, 12});
  }
  TempFolder folder_;
  RecordingHost host_;
  Session session_;
  // Built from session_, so it has to be declared after it: members are constructed in the order
  // of their declaration.
  SeasonFileEditor editor_{session_};
};

TEST_F(MadeUpFileTest, AWeekWithoutARecordHasNoGame) {
  // Weeks 1 and 3: the axis holds "Wk 1" and "Wk 3", and its second entry
  // stands for week 2 of the season, which has no record.
  Load({Made(2001, 1, 1, 2), Made(2001, 1, 3, 4), Made(2001, 3, 5, 6)});
  session_.Formula.FormulaParams[fpCurrentWeek] = 2;
  // Past the end of a week without games, so the clamp below has something to correct.
  session_.Records.CurrentGame = 1;
  SeasonWeek week;
  ASSERT_EQ(editor_.OpenWeekRecords(week), "");
  EXPECT_EQ(week.week, 2);
  // 0 to 0 is the empty range. Records count from 1, so it cannot be taken for a real game.
  EXPECT_EQ(week.first_record, 0);
  EXPECT_EQ(week.last_record, 0);
  EXPECT_EQ(session_.Records.WeekFirstRecord, 0);
  EXPECT_EQ(session_.Records.WeekLastRecord, 0);
  editor_.ClampCurrentGame(week);
  EXPECT_EQ(session_.Records.CurrentGame, 0);
  EXPECT_FALSE(SeasonFileEditor::Handle(week, 0).has_value());
  // Starts with a game in it, to show that ReadWeek empties the list and does not merely add
  // nothing.
  std::vector<GameRecord> games{Made(2001, 2, 1, 1)};
  EXPECT_EQ(editor_.ReadWeek(week, games), "");
  EXPECT_TRUE(games.empty());

  // No week selected (FormulaParams(13) is 0), or no season loaded: no file.
  session_.Formula.FormulaParams[fpCurrentWeek] = 0;
  // The same week object is used again, so the path from the earlier call has to be cleared.
  EXPECT_EQ(editor_.OpenWeekRecords(week), "");
  EXPECT_TRUE(week.file.empty());
  session_.Formula.FormulaParams[fpCurrentWeek] = 1;
  // The week number is a valid one again, so it is the lack of a season alone that leaves the
  // result empty.
  session_.Arrays.CurrentYear = 0;
  EXPECT_EQ(editor_.OpenWeekRecords(week), "");
  EXPECT_TRUE(week.file.empty());
  EXPECT_EQ(week.games(), 0);
}

TEST_F(MadeUpFileTest, TheSixteenthGameOfAWeekReachesTheFileOnly) {
  std::vector<GameRecord> records;
  for (int g = 0; g < 16; ++g)
    records.push_back(Made(2001, 1, g + 1, g + 2));
  // The home teams of Wk 1 are 1 to 16, so a home team of 20 tells whose game sits in a slot.
  records.push_back(Made(2001, 2, 20, 21));
  Load(records);
  const std::vector<int16_t> data = session_.Arrays.GameData;
  // A week has 15 slots, 0 to 14, so slot 15 of Wk 1 would fall on slot 0 of Wk 2. Loading must
  // already have left that slot to team 20.
  ASSERT_EQ(data[SeasonArrays::SlotIndex(1, 0) + SlotHomeTeam], 20);

  session_.Formula.FormulaParams[fpCurrentWeek] = 1;
  SeasonWeek week;
  ASSERT_EQ(editor_.OpenWeekRecords(week), "");
  ASSERT_EQ(week.games(), 16);
  const GameHandle handle = *SeasonFileEditor::Handle(week, 15);
  EXPECT_EQ(handle.record, 16);
  // The handle keeps the game's real number, one past the last slot, though the arrays have no
  // room for it.
  EXPECT_EQ(handle.slot, 15);
  ASSERT_EQ(editor_.SaveGame(handle,
                             [](GameRecord& r) {
                               r.HomeScore = 33;
                               return std::string();
                             }),
            "");
  GameRecord record;
  ASSERT_EQ(editor_.ReadGame(handle, record), "");
  EXPECT_EQ(record.HomeScore, 33);
  EXPECT_EQ(session_.Arrays.GameData, data);  // the next week's slot 0 keeps its game
}

}  // namespace
}  // namespace tavex
