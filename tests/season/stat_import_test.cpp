/*
 * Drives Import end to end against a made-up season in a temporary folder and checks the season
 * file's bytes, the loaded arrays, the host's questions and messages, and the refresh calls. A
 * test writes a season, loads it into session_, builds a stat file from StatGame rows and runs the
 * import, then reads the file back from disk. The rule under test is that file and arrays move
 * together: an import is applied whole or leaves both alone. Order matters, because the session
 * has to be loaded after the season file is written, and answers have to be scripted after that
 * load.
 */
#include "season/stat_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/dates.h"
#include "platform/file_io.h"
#include "season/season_file.h"
#include "season/season_loader.h"
#include "support/disk_sync_faults.h"
#include "support/import_files.h"
#include "support/kill_at_write.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::RecordingHost;
using testing::TempFolder;

// A fixed date passed to each load made here, so the arrays do not depend on the day the tests
// run. The session under test and the fresh one it is compared with have to get the same value.
const rt::CivilDate kToday{2026, 12, 12};

// Nicknames of the teams of the made-up season (2001).
enum Team { Falcons = 2, Ravens = 3, Bears = 6, Lions = 10, Jaguars = 14, Vikings = 17, Jets = 20 };

// Builds a game as a schedule holds it: teams and date set, every other field left at GameRecord's
// defaults. Tests compare whole records with it to show that nothing else was touched. The day is
// 2 + 7 * week of September, so week 1 is the 9th and week 5 asks for day 37, which relies on
// DateSerial carrying into October.
GameRecord Scheduled(int year, int week, int home, int away) {
  GameRecord r;
  r.Year = static_cast<int16_t>(year);
  r.Week = static_cast<uint8_t>(week);
  r.GameDate = rt::DateSerial(year, 9, 2 + 7 * week);
  r.HomeTeam = static_cast<uint8_t>(home);
  r.AwayTeam = static_cast<uint8_t>(away);
  return r;
}

// A game of a stat file: the box-score values are their positions in the
// line (11 to 42), so the away team's possession is 25:26, the home team's 41:42.
struct StatGame {
  // The field order is the order of the braces in the tests: week, home, away, home score, away
  // score, action, spread, total, year. Home comes before away here, while the stat line has away
  // first, so check both when adding a case. Two scores of 0 stand for a game without a result.
  int week;
  int home;
  int away;
  int home_score = 0;
  int away_score = 0;
  // Action 0 updates a scheduled game, 1 inserts a new one and -1 deletes one.
  int action = 0;
  double spread = -3;
  double total = 44.5;
  int year = 2001;
};

// Writes one line of 43 values per game. With {1, Lions, Falcons, 21, 17} the line starts 2001,1,
// then the quoted date "09/09/2001", then 1,2,10,-3,44.5,17,21 and goes on with 11 to 42 and the
// action. The error tests depend on these positions: value 1 is the year, 7 the spread, 9 the away
// score, 10 the home score.
std::string StatText(const std::vector<StatGame>& games) {
  std::ostringstream out;
  for (const StatGame& g : games) {
    out << g.year << ',' << g.week << ",\""
        << rt::FormatDate(rt::DateSerial(g.year, 9, 2 + 7 * g.week), "mm/dd/yyyy") << "\",1,"
        << g.away << ',' << g.home << ',' << g.spread << ',' << g.total << ',' << g.away_score
        << ',' << g.home_score;
    // Each value equals its own position, so a value stored in the wrong field shows up at once.
    // The home team's share starts at 27, which is why a test expects 27 home rushing yards beside
    // 11 for the away team.
    for (int v = 11; v <= 42; ++v)
      out << ',' << v;
    out << ',' << g.action << "\r\n";
  }
  return out.str();
}

// Gives each test its own folder, session and recording host, with six games already written and
// loaded. Several tests count on their order: week 1 holds records 0 to 2, week 2 records 3 and 4,
// week 3 record 5. Vikings and teams 30 and 31 play in none of them, so they serve as teams that
// match nothing.
class StatImportTest : public ::testing::Test {
 protected:
  StatImportTest() {
    session_.ProgramFolder = folder_.path();
    WriteSeason(2001, {Scheduled(2001, 1, Ravens, Bears), Scheduled(2001, 1, Lions, Falcons),
                       Scheduled(2001, 1, Jaguars, Jets), Scheduled(2001, 2, Bears, Lions),
                       Scheduled(2001, 2, Falcons, Jaguars), Scheduled(2001, 3, Ravens, Jets)});
    LoadSeasons(2001, 1);
  }

  void WriteSeason(int year, const std::vector<GameRecord>& records) {
    // The assertion returns from this helper only. After a failed write the caller still goes on,
    // with the test already marked as failed.
    ASSERT_EQ(WriteSeasonFile(SeasonFilePath(folder_.path(), year), records), "");
  }
  // Loads `years` seasons, the last of them `year`: LoadSeasons(2001, 2) puts the weeks of 2000 in
  // front of those of 2001. Call it after WriteSeason or any other change of the file, or the
  // arrays no longer match what the import finds on disk.
  void LoadSeasons(int year, int years) {
    session_.Arrays.CurrentYear = static_cast<int16_t>(year);
    LoadArray(session_, static_cast<int16_t>(years), host_, kToday);
    // Drops whatever the load reported, so that the counts of messages and questions cover the
    // import alone. It drops scripted answers too, so a test sets host_.answers after this call.
    host_ = RecordingHost{};
  }
  // Selects week w of the week axis (from 1), as the week box does.
  void SelectWeek(int w) { session_.Formula.FormulaParams[fpCurrentWeek] = static_cast<float>(w); }

  // Writes the text under a name the import accepts and returns the path. A second call with the
  // same name replaces the first file, which the loops over cases rely on.
  fs::path StatFile(const std::string& text, const std::string& name = "wk01.01") {
    const fs::path path = folder_.path() / name;
    // Binary mode keeps the "\r\n" of the lines as written. The stream is a temporary, so it is
    // flushed and closed before the path is returned and the import opens the file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  ImportOutcome Run(const fs::path& file) { return RunName(file.string()); }
  ImportOutcome RunName(const std::string& name) {
    // Notes the argument of each refresh, so a test can tell no refresh from one and see whether
    // it was forced. Tests that call Import directly pass nullptr instead and leave refreshes_
    // alone.
    return Import(session_, name, host_, [this](bool force) { refreshes_.push_back(force); });
  }

  // Reads the season back from disk rather than from the session, so it shows what was really
  // written. The check is an EXPECT because a function that returns a value cannot use ASSERT;
  // after a failed read the caller gets whatever was filled in.
  std::vector<GameRecord> Records(int year = 2001) {
    SeasonFileContents contents;
    std::string error;
    EXPECT_TRUE(ReadSeasonFile(SeasonFilePath(folder_.path(), year), contents, error));
    return contents.records;
  }
  std::string Bytes(int year = 2001) {
    // A file that cannot be read gives an empty string, so losing the season file shows as a
    // difference from the bytes taken earlier.
    return ReadFileBytes(SeasonFilePath(folder_.path(), year)).value_or("");
  }
  fs::path Old(int year = 2001) {
    // The suffix goes after the whole name, giving "2001.nfl.old" rather than a changed extension.
    return fs::path(SeasonFilePath(folder_.path(), year).string() + ".old");
  }
  // Reads value k of game g in week w of the arrays. Both w and g count from 0 and w runs over all
  // loaded weeks, whereas SelectWeek counts from 1: with only 2001 loaded, week 2 is w = 1 here
  // and 2 there.
  int16_t Value(int w, int g, int k) const {
    return session_.Arrays.GameData[SeasonArrays::SlotIndex(w, g) + k];
  }
  float Spread(int w, int g) const {
    return session_.Arrays.GameLines[SeasonArrays::LineIndex(w, g)];
  }
  float Total(int w, int g) const {
    // A game has two neighbouring entries in GameLines, the spread first and the total right after
    // it.
    return session_.Arrays.GameLines[SeasonArrays::LineIndex(w, g) + 1];
  }
  // The arrays equal those that a load of the season files in `folder` gives.
  void ExpectArraysOfAFreshLoad(const fs::path& folder, int years) {
    // Uses a second session and host, so the load cannot disturb the arrays under test or the
    // recorded messages. The current year is copied over because the load takes its range of
    // seasons from it. Comparing whole arrays also catches slots that should have been cleared or
    // shifted and were not.
    Session fresh;
    fresh.ProgramFolder = folder;
    fresh.Arrays.CurrentYear = session_.Arrays.CurrentYear;
    RecordingHost host;
    LoadArray(fresh, static_cast<int16_t>(years), host, kToday);
    EXPECT_EQ(session_.Arrays.WeekLabels, fresh.Arrays.WeekLabels);
    EXPECT_EQ(session_.Arrays.YearFirstWeek, fresh.Arrays.YearFirstWeek);
    EXPECT_EQ(session_.Arrays.WeeksLoaded, fresh.Arrays.WeeksLoaded);
    EXPECT_EQ(session_.Arrays.GameData, fresh.Arrays.GameData);
    EXPECT_EQ(session_.Arrays.GameLines, fresh.Arrays.GameLines);
  }
  std::string LastMessage() const {
    // Gives an empty string when nothing was shown, so a comparison fails plainly instead of
    // reading the back of an empty vector.
    return host_.messages.empty() ? "" : host_.messages.back().text;
  }

  TempFolder folder_;
  Session session_;
  RecordingHost host_;
  std::vector<bool> refreshes_;
};

TEST_F(StatImportTest, FilesThatCannotBeImported) {
  // The content is a good stat file, so its refusal can only come from the name. The last case
  // passes the folder itself, which exists but is reported as a file that was not found.
  StatFile(StatText({{1, Lions, Falcons, 21, 17}}), "stats.txt");
  const std::string missing = (folder_.path() / "wk09.01").string();
  const struct {
    std::string name;
    RecordingHost::Message message;
  } cases[] = {
      {"", {"No File Selected!", "", MsgIcon::None}},
      {missing,
       {"File " + missing + " not found. Please make sure this file exists and then try again.",
        "File not found", MsgIcon::Critical}},
      {(folder_.path() / "stats.txt").string(),
       {"This is not a valid data file", "Invalid Format", MsgIcon::Exclamation}},
      {folder_.path().string(),
       {"File " + folder_.path().string() +
            " not found. Please make sure this file exists and then try again.",
        "File not found", MsgIcon::Critical}},
  };
  const std::string before = Bytes();
  for (const auto& c : cases) {
    host_ = RecordingHost{};
    EXPECT_EQ(RunName(c.name), ImportOutcome::Refused);
    ASSERT_EQ(host_.messages.size(), 1u) << c.name;
    EXPECT_EQ(host_.messages[0].text, c.message.text);
    EXPECT_EQ(host_.messages[0].title, c.message.title);
    EXPECT_EQ(host_.messages[0].icon, c.message.icon);
  }
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(refreshes_.empty());
}

TEST_F(StatImportTest, AMalformedFileWritesNothing) {
  // The first line is a good update; the fault comes later.
  std::string text = StatText({{1, Lions, Falcons, 21, 17}, {1, Ravens, Bears, 3, 10}});
  // The second line has away score 10 and home score 3, written as ",10,3,". Searching from the
  // end finds that line, and the change makes value 10 unreadable while the first line stays
  // importable. The test can then show that the good line was not applied either.
  text.replace(text.rfind(",10,3,"), 6, ",10,x3,");
  const fs::path file = StatFile(text);
  const std::string before = Bytes();
  const std::vector<int16_t> data = session_.Arrays.GameData;
  EXPECT_EQ(Run(file), ImportOutcome::Refused);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text,
            "wk01.01 cannot be imported.\r\nLine 2, value 10 (home score): \"x3\" is not a "
            "number.\r\nNothing was imported.");
  EXPECT_EQ(host_.messages[0].title, "Invalid Format");
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(session_.Arrays.GameData, data);
  EXPECT_FALSE(fs::exists(Old()));
  EXPECT_TRUE(refreshes_.empty());
  // A file named with a character that does not show is named by its code.
  host_.messages.clear();
  EXPECT_EQ(Run(StatFile(text, "wk\u202E10.01")), ImportOutcome::Refused);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_TRUE(host_.messages[0].text.starts_with("wk<U+202E>10.01 cannot be imported.\r\n"))
      << host_.messages[0].text;
}

// Values that no season file may hold refuse the whole file before anything
// is written: no season file of a strange year, no ".old" copy, no change.
TEST_F(StatImportTest, ValuesNoSeasonHoldsRefuseTheWholeFile) {
  const std::string good = StatText({{1, Lions, Falcons, 21, 17}});
  const auto second = [](StatGame g) { return StatText({g}); };
  const struct {
    std::string second_line;
    std::string error;
  } cases[] = {
      {second({1, Ravens, Bears, 24, 10, 0, -3, 44.5, 0}),
       "Line 2, value 1 (year): 0 is outside 1984 to 2001."},
      {second({1, Ravens, Bears, 24, 10, 0, -3, 44.5, -5}),
       "Line 2, value 1 (year): -5 is outside 1984 to 2001."},
      {second({0, Ravens, Bears, 24, 10}), "Line 2, value 2 (week): 0 is outside 1 to 22."},
      {second({99, Ravens, Bears, 24, 10}), "Line 2, value 2 (week): 99 is outside 1 to 22."},
      {second({1, Ravens, Bears, 24, 10, 0, 9e14}),
       "Line 2, value 7 (spread): 9e+14 is outside -100 to 100."},
      {second({1, Ravens, Bears, 24, 10, 0, -3, 250}),
       "Line 2, value 8 (total): 250 is outside 0 to 200."},
      {second({1, 32, Bears, 24, 10}),
       "Line 2, value 6 (home team): 32 is not a team of 2001 (1 to 31)."},
      {second({1, Ravens, Bears, 24, 300}),
       "Line 2, value 9 (away score): 300 is outside 0 to 255."},
      // Numbers too large for a Double end no longer the program.
      {"1e400" + second({1, Ravens, Bears, 24, 10}).substr(4),
       "Line 2, value 1 (year): 1e400 is too large a number."},
      {second({1, Ravens, Bears, 24, 10}).replace(0, 4, "2001.0D999"),
       "Line 2, value 1 (year): 2001.0D999 is too large a number."},
  };
  const std::string before = Bytes();
  const std::vector<int16_t> data = session_.Arrays.GameData;
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      names.push_back(entry.path().filename().string());
    // Directory entries come in no fixed order, so the names are sorted before two lists are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  };
  // The stat file has to exist before the folder is listed. The loop then only rewrites it, and
  // any new name in the folder comes from the import.
  const fs::path file = StatFile(good);
  const std::vector<std::string> names = files();
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary) << good << c.second_line;
    host_ = RecordingHost{};
    EXPECT_EQ(Run(file), ImportOutcome::Refused) << c.error;
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text,
              "wk01.01 cannot be imported.\r\n" + c.error + "\r\nNothing was imported.");
    EXPECT_TRUE(host_.questions.empty());
    EXPECT_EQ(files(), names);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(session_.Arrays.GameData, data);
  }
  EXPECT_TRUE(refreshes_.empty());
}

TEST_F(StatImportTest, AnUpdateFillsTheScheduledGameAndItsSlot) {
  // Selects a week other than the line's, to show that an update goes by the week in the file and
  // not by the week box.
  SelectWeek(2);
  EXPECT_EQ(Run(StatFile(StatText({{1, Lions, Falcons, 21, 17, 0, -3.5, 44.5}}))),
            ImportOutcome::Completed);
  EXPECT_TRUE(host_.questions.empty());
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text, "Import of Week 1 Completed");
  EXPECT_EQ(host_.messages[0].title, "Import Complete!");
  EXPECT_EQ(host_.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(refreshes_, std::vector<bool>{true});

  const GameRecord game = Records()[1];
  EXPECT_EQ(game.HomeScore, 21);
  EXPECT_EQ(game.AwayScore, 17);
  EXPECT_EQ(game.Surface, 1);
  EXPECT_EQ(game.AwayRushYards, 11);
  EXPECT_EQ(game.HomeTopSec, 42);
  // Spread and total are stored as whole numbers of ten-thousandths: -3.5 becomes -35000 and 44.5
  // becomes 445000. The arrays hold the plain values as floats.
  EXPECT_EQ(game.Spread, -35000);
  EXPECT_EQ(game.Total, 445000);
  EXPECT_EQ(Records()[0], Scheduled(2001, 1, Ravens, Bears));

  // The slot holds what a load would give it, times of possession included.
  EXPECT_EQ(Value(0, 1, SlotAwayScore), 17);
  EXPECT_EQ(Value(0, 1, SlotHomeScore), 21);
  // The file keeps minutes and seconds apart, the slot holds seconds: 25:26 is 1526 and 41:42 is
  // 2502.
  EXPECT_EQ(Value(0, 1, SlotAwayTop), 25 * 60 + 26);
  EXPECT_EQ(Value(0, 1, SlotHomeTop), 41 * 60 + 42);
  EXPECT_EQ(Value(0, 1, SlotHomeRushYards), 27);
  EXPECT_EQ(Value(0, 1, SlotSurface), 1);
  EXPECT_EQ(Spread(0, 1), -3.5f);
  EXPECT_EQ(Total(0, 1), 44.5f);
  ExpectArraysOfAFreshLoad(folder_.path(), 1);
}

TEST_F(StatImportTest, AnUpdateKeepsWhatTheUserTypedIn) {
  // The stat line brings the default spread -3 and total 44.5. A total of 0 counts as not typed
  // and is filled in. A spread of 0 is filled in only when the total is 0 too, since an even game
  // can have a real spread of 0: with 0 and 41 typed, the 0 stays.
  const struct {
    double spread, total;  // typed into the season file
    double expected_spread, expected_total;
  } cases[] = {
      {-7, 41, -7, 41},
      {0, 0, -3, 44.5},
      {-2, 0, -2, 44.5},
      {0, 41, 0, 41},
  };
  for (const auto& c : cases) {
    GameRecord typed = Scheduled(2001, 1, Ravens, Bears);
    typed.Spread = CurrencyFromValue(c.spread);
    typed.Total = CurrencyFromValue(c.total);
    typed.Injuries = 3, typed.Weather = -2, typed.Psychological = 7, typed.Situation = -1;
    // The comment field has a fixed width, so the expected text has to be padded in the same way
    // before it is compared.
    typed.Comment = PaddedComment("rain all day");
    WriteSeason(2001, {typed});
    LoadSeasons(2001, 1);
    ASSERT_EQ(Run(StatFile(StatText({{1, Ravens, Bears, 24, 10}}))), ImportOutcome::Completed);
    const GameRecord game = Records()[0];
    EXPECT_EQ(CurrencyValue(game.Spread), c.expected_spread);
    EXPECT_EQ(CurrencyValue(game.Total), c.expected_total);
    EXPECT_EQ(Spread(0, 0), static_cast<float>(c.expected_spread));
    EXPECT_EQ(Total(0, 0), static_cast<float>(c.expected_total));
    EXPECT_EQ(game.Injuries, 3);
    EXPECT_EQ(game.Weather, -2);
    EXPECT_EQ(game.Psychological, 7);
    EXPECT_EQ(game.Situation, -1);
    EXPECT_EQ(game.Comment, PaddedComment("rain all day"));
    EXPECT_EQ(game.HomeScore, 24);
    EXPECT_EQ(Value(0, 0, SlotInjuries), 3);
  }
}

TEST_F(StatImportTest, ALineWithoutAScoreBringsOnlyTheLines) {
  // Both scores are 0, so the game counts as not yet played. The 32 box-score values and the
  // surface are in the line but must not be stored, and comparing the whole record with a
  // scheduled one proves it.
  ASSERT_EQ(Run(StatFile(StatText({{1, Jaguars, Jets, 0, 0, 0, 6.5, 38}}))),
            ImportOutcome::Completed);
  GameRecord expected = Scheduled(2001, 1, Jaguars, Jets);
  expected.Spread = 65000, expected.Total = 380000;
  EXPECT_EQ(Records()[2], expected);
  // An unplayed game shows a score of -1 in its slot, which keeps it apart from a team that scored
  // 0. The other statistics are plain zeros.
  EXPECT_EQ(Value(0, 2, SlotHomeScore), -1);
  EXPECT_EQ(Value(0, 2, SlotAwayRushYards), 0);
  EXPECT_EQ(Spread(0, 2), 6.5f);
}

TEST_F(StatImportTest, ImportingAWeekTwiceAsksOnce) {
  const fs::path file = StatFile(StatText(
      {{1, Ravens, Bears, 24, 10}, {1, Lions, Falcons, 21, 17}, {1, Jaguars, Jets, 3, 0}}));
  ASSERT_EQ(Run(file), ImportOutcome::Completed);
  EXPECT_TRUE(host_.questions.empty());
  const std::string imported = Bytes();

  // No: nothing changes and the import ends without its message.
  host_ = RecordingHost{};
  // Scripted for the first question. Where a test leaves the answers empty, the host's reply lets
  // the import go on, as the second half of this test shows by completing.
  host_.answers = {false};
  refreshes_.clear();
  EXPECT_EQ(Run(file), ImportOutcome::Stopped);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].text, "This data appears to be present,\nShould I import anyway?");
  EXPECT_EQ(host_.questions[0].title, "Data present");
  EXPECT_EQ(host_.questions[0].icon, MsgIcon::Question);
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_TRUE(refreshes_.empty());
  EXPECT_EQ(Bytes(), imported);

  // Yes: asked once for the whole file.
  host_ = RecordingHost{};
  EXPECT_EQ(Run(file), ImportOutcome::Completed);
  EXPECT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(Bytes(), imported);
  EXPECT_EQ(LastMessage(),
            "Import of Week 1 Completed\r\nNothing changed: the season file held it all already.");
}

// A week imported again holds nothing new: the count of games changed and the
// completion message say so, and the season file is not written at all.
TEST_F(StatImportTest, AnImportThatChangesNothingCountsNoGameAndWritesNothing) {
  const fs::path file = StatFile(StatText(
      {{1, Ravens, Bears, 24, 10}, {1, Lions, Falcons, 21, 17}, {1, Jaguars, Jets, 3, 0}}));
  // One object is passed to all three imports. Each call sets the count afresh, giving 3, then 0,
  // then 1, and does not add to the last.
  ImportCounts counts;
  ASSERT_EQ(Import(session_, file.string(), host_, nullptr, &counts), ImportOutcome::Completed);
  EXPECT_EQ(counts.games_changed, 3);
  const std::string imported = Bytes();
  // Again: the same scores, and one game that changes.
  host_ = RecordingHost{};
  {
    // No failure is asked for here, so the object only counts. It has its own scope to keep the
    // count to this one import; a count of 0 shows that no file was flushed, which equal bytes
    // alone could not, as a rewrite would give the same bytes.
    testing::DiskSyncFaults sync;
    ASSERT_EQ(Import(session_, file.string(), host_, nullptr, &counts), ImportOutcome::Completed);
    EXPECT_EQ(sync.file_syncs(), 0);
  }
  EXPECT_EQ(counts.games_changed, 0);
  EXPECT_EQ(Bytes(), imported);
  // The message box says so too, as the status line does.
  EXPECT_EQ(LastMessage(),
            "Import of Week 1 Completed\r\nNothing changed: the season file held it all already.");
  host_ = RecordingHost{};
  const fs::path changed = StatFile(
      StatText({{1, Ravens, Bears, 24, 10}, {1, Lions, Falcons, 28, 17}, {1, Jaguars, Jets, 3, 0}}),
      "wk01b.01");
  ASSERT_EQ(Import(session_, changed.string(), host_, nullptr, &counts), ImportOutcome::Completed);
  EXPECT_EQ(counts.games_changed, 1);
  EXPECT_NE(Bytes(), imported);
}

// A season file the user made read-only is left as it is, even by a user the
// bits do not stop: refused before any question, with its name, and nothing
// written (no ".old" copy either), the arrays as they were.
TEST_F(StatImportTest, AReadOnlySeasonFileIsLeftAsItIs) {
  const fs::path season = SeasonFilePath(folder_.path(), 2001);
  const std::string before = Bytes();
  const std::vector<int16_t> data = session_.Arrays.GameData;
  // The trace prints the mode in decimal: 292 for 0444 and 256 for 0400.
  for (const unsigned mode : {0444u, 0400u}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(season.c_str(), mode), 0);
    // The first text is an update, the second a delete, which would also need the ".old" copy.
    // Both have to be refused before that copy is made.
    for (const std::string& text :
         {StatText({{1, Ravens, Bears, 24, 10}}), StatText({{1, Lions, Falcons, 0, 0, -1}})}) {
      host_ = RecordingHost{};
      // Answers of yes are ready for any question, so the refusal cannot be the result of a No.
      host_.answers = {true, true, true};
      EXPECT_EQ(Run(StatFile(text)), ImportOutcome::Refused);
      EXPECT_TRUE(host_.questions.empty());
      ASSERT_EQ(host_.messages.size(), 1u);
      EXPECT_EQ(host_.messages[0].text,
                season.string() +
                    " is read-only, so it was left as it is: nothing was written.\r\nNothing was "
                    "imported.");
      EXPECT_EQ(Bytes(), before);
      EXPECT_EQ(*FilePermissions(season), mode);
      EXPECT_FALSE(fs::exists(Old()));
      EXPECT_EQ(session_.Arrays.GameData, data);
      EXPECT_TRUE(refreshes_.empty());
    }
  }
}

TEST_F(StatImportTest, PlayoffPlaceholdersTakeTheLinesTeams) {
  // A game with team 0 on both sides is a placeholder for a pairing not known yet. Placeholders
  // are filled in the order of the lines: the first gets Lions and Falcons, the second Vikings and
  // Jets.
  WriteSeason(2001, {Scheduled(2001, 1, Ravens, Bears), Scheduled(2001, 2, 0, 0),
                     Scheduled(2001, 2, 0, 0)});
  LoadSeasons(2001, 1);
  const fs::path file =
      StatFile(StatText({{2, Lions, Falcons, 21, 17}, {2, Vikings, Jets, 30, 20}}), "wk02.01");
  const std::string before = Bytes();

  host_.answers = {false};
  // A No to the playoff question ends the whole import. This differs from a No to a team mismatch,
  // which skips that game and still completes.
  EXPECT_EQ(Run(file), ImportOutcome::Stopped);
  EXPECT_EQ(Bytes(), before);

  host_ = RecordingHost{};
  EXPECT_EQ(Run(file), ImportOutcome::Completed);
  ASSERT_EQ(host_.questions.size(), 1u);  // the second placeholder follows the first answer
  EXPECT_EQ(host_.questions[0].text, "Update Team names for Playoffs?");
  EXPECT_EQ(host_.questions[0].title, "Tavex");
  EXPECT_EQ(host_.questions[0].icon, MsgIcon::Question);
  const std::vector<GameRecord> records = Records();
  EXPECT_EQ(records[1].HomeTeam, Lions);
  EXPECT_EQ(records[1].AwayTeam, Falcons);
  EXPECT_EQ(records[2].HomeTeam, Vikings);
  EXPECT_EQ(records[2].HomeScore, 30);
  EXPECT_EQ(Value(1, 0, SlotHomeTeam), Lions);
  EXPECT_EQ(Value(1, 1, SlotAwayTeam), Jets);
  EXPECT_EQ(Value(1, 1, SlotAwayScore), 20);
  EXPECT_EQ(LastMessage(), "Import of Week 2 Completed");
}

TEST_F(StatImportTest, TeamMismatchesAskBeforeOverwriting) {
  // Covers the four ways a line can half match a game. One team agrees and the other does not (two
  // cases), both agree with the sides swapped, or one of the line's teams plays on the other side
  // against someone else. In the last case Bears are at home in the line but away in game 1.
  const struct {
    int home, away;  // of the line; game 1 is Bears at Ravens, game 2 Falcons at Lions
    int game;        // the game asked about, from 0
    std::string title, text;
  } cases[] = {
      {Ravens, Vikings, 0, " Team Name Mismatch - Wk 1 of 2001",
       "Away team names do not match!\nThe import file has Vikings for game 1\nand the stats "
       "file has Bears\nShould I overwrite?"},
      {Vikings, Bears, 0, "Team Name Mismatch - Wk 1 of 2001",
       "Home team names do not match!\nThe import file has Vikings home for game 1\nand the "
       "stats file has the Ravens\nShould I overwrite?"},
      {Falcons, Lions, 1, "Team Name Mismatch - Wk 1 of 2001",
       "Home and Away appear to be swapped!\nThe import file has Falcons at home for game "
       "2\nand the stats file has Lions\nShould I overwrite?"},
      {Bears, Vikings, 0, "Team Name Mismatch - Wk 1 of 2001",
       "There is a discrepancy in the schedule.\nThe import file has Vikings@Bears for game "
       "1\nand the stats file has Bears@Ravens\nShould I overwrite?"},
  };
  const std::string before = Bytes();
  for (const auto& c : cases) {
    for (const bool yes : {false, true}) {
      // Puts the original season back before each run, as a Yes in an earlier round has changed
      // it. The load has to follow, so that the arrays match the file again.
      ASSERT_EQ(WriteFileAtomically(SeasonFilePath(folder_.path(), 2001), before), "");
      LoadSeasons(2001, 1);
      // The title names the file's week, whatever week the week box shows.
      SelectWeek(yes ? 1 : 2);
      host_.answers = {yes};
      ASSERT_EQ(Run(StatFile(StatText({{1, c.home, c.away, 28, 14}}))), ImportOutcome::Completed);
      ASSERT_EQ(host_.questions.size(), 1u);
      EXPECT_EQ(host_.questions[0].title, c.title);
      EXPECT_EQ(host_.questions[0].text, c.text);
      EXPECT_EQ(host_.questions[0].icon, MsgIcon::Question);
      // c.game counts from 0 and is used both as record number and as slot, which works because
      // week 1 is the first week of the file and of the arrays. The question shows it counted from
      // 1.
      const GameRecord game = Records()[c.game];
      if (yes) {
        EXPECT_EQ(game.HomeTeam, c.home);
        EXPECT_EQ(game.AwayTeam, c.away);
        EXPECT_EQ(game.HomeScore, 28);
        EXPECT_EQ(Value(0, c.game, SlotHomeTeam), c.home);
        EXPECT_EQ(Value(0, c.game, SlotAwayTeam), c.away);
        EXPECT_EQ(LastMessage(), "Import of Week 1 Completed");
      } else {
        EXPECT_EQ(Bytes(), before);
        // A declined game is counted as one that matched nothing. As it was the only line, the
        // message also says that nothing changed.
        EXPECT_EQ(LastMessage(),
                  "Import of Week 1 Completed\r\nNothing changed: the season file held it all "
                  "already.\r\n1 game of the file matched no game of the season file and was "
                  "not imported.");
      }
    }
  }
}

TEST_F(StatImportTest, AYesToOneMismatchOverwritesTheTeamsOfLaterPlaceholders) {
  WriteSeason(2001, {Scheduled(2001, 1, Ravens, Bears), Scheduled(2001, 1, 0, 0)});
  LoadSeasons(2001, 1);
  // The first line differs from game 1 in its away team and asks. The yes also covers the
  // placeholder that the second line fills, so no playoff question follows.
  ASSERT_EQ(Run(StatFile(StatText({{1, Ravens, Vikings, 28, 14}, {1, Lions, Falcons, 7, 3}}))),
            ImportOutcome::Completed);
  EXPECT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(Records()[1].HomeTeam, Lions);
}

TEST_F(StatImportTest, LinesThatMatchNoGameAreCounted) {
  ASSERT_EQ(
      Run(StatFile(StatText(
          {{1, Vikings, 30, 28, 14}, {1, Lions, Falcons, 21, 17}, {1, Vikings, 31, 0, 0, -1}}))),
      ImportOutcome::Completed);
  EXPECT_TRUE(host_.questions.empty());
  EXPECT_EQ(LastMessage(),
            "Import of Week 1 Completed\r\n2 games of the file matched no game of the season file "
            "and were not imported.");
  EXPECT_EQ(Records().size(), 6u);
  EXPECT_EQ(Records()[1].HomeScore, 21);
}

TEST_F(StatImportTest, ADeleteTakesTheGameOutOfFileAndArrays) {
  GameRecord typed = Scheduled(2001, 1, Jaguars, Jets);
  // Gives the game behind the deleted one a spread of its own. When it moves from slot 2 to slot
  // 1, the test can see that its lines moved along with its statistics.
  typed.Spread = CurrencyFromValue(-9);
  std::vector<GameRecord> records = Records();
  records[2] = typed;
  WriteSeason(2001, records);
  LoadSeasons(2001, 1);
  const std::string before = Bytes();
  // Everything from the second week on. Closing the gap must shift games inside week 1 only, so
  // this part has to stay the same.
  const std::vector<int16_t> week2(session_.Arrays.GameData.begin() + kWeekSize,
                                   session_.Arrays.GameData.end());

  ASSERT_EQ(Run(StatFile(StatText({{1, Lions, Falcons, 0, 0, -1}}))), ImportOutcome::Completed);
  records.erase(records.begin() + 1);
  EXPECT_EQ(Records(), records);
  EXPECT_EQ(*ReadFileBytes(Old()), before);
  EXPECT_EQ(Value(0, 1, SlotHomeTeam), Jaguars);
  EXPECT_EQ(Spread(0, 1), -9.0f);
  // The slot left over at the end of the week has to be emptied, or the Jaguars game would appear
  // twice.
  EXPECT_EQ(Value(0, 2, SlotHomeTeam), 0);
  EXPECT_EQ(Spread(0, 2), 0.0f);
  EXPECT_EQ(std::vector<int16_t>(session_.Arrays.GameData.begin() + kWeekSize,
                                 session_.Arrays.GameData.end()),
            week2);
  EXPECT_EQ(LastMessage(), "Import of Week 1 Completed");
}

// The whole import is worked out before the season file is written once: a
// write that fails leaves the file and the arrays as they were, for every
// line, and says so once.
TEST_F(StatImportTest, AFailedWriteWritesNothingAndSaysSo) {
  // The copy of the file before a delete cannot be written over a folder.
  fs::create_directory(Old());
  const fs::path file =
      StatFile(StatText({{1, Lions, Falcons, 0, 0, -1}, {1, Ravens, Bears, 24, 10}}));
  const std::string before = Bytes();
  const std::vector<int16_t> data = session_.Arrays.GameData;
  EXPECT_EQ(Run(file), ImportOutcome::NotWritten);
  EXPECT_TRUE(host_.questions.empty());
  ASSERT_EQ(host_.messages.size(), 1u);
  // A find that returns 0 means that the message starts with this text. The rest of it is the
  // system's own reason and is not compared.
  EXPECT_EQ(host_.messages[0].text.find("Cannot replace " + Old().string()), 0u)
      << host_.messages[0].text;
  EXPECT_TRUE(host_.messages[0].text.ends_with(
      "\r\n2001.nfl is as it was before the import: nothing was imported."));
  EXPECT_EQ(host_.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(session_.Arrays.GameData, data);
  EXPECT_TRUE(refreshes_.empty());
}

// A week of updates, a delete and an insert is one rewrite of the season
// file after its ".old" copy: two files written whole, and a failure of
// either leaves the file and the arrays before the whole week.
TEST_F(StatImportTest, AWeekIsOneRewriteThatFailsWhole) {
  const fs::path file = StatFile(StatText({{1, Lions, Falcons, 21, 17},
                                           {1, Ravens, Bears, 0, 0, -1},
                                           {1, Vikings, 30, 17, 13, 1},
                                           {1, Jaguars, Jets, 10, 3}}));
  const std::string before = Bytes();
  const std::vector<int16_t> data = session_.Arrays.GameData;
  // Round 1 fails the ".old" copy, round 2 the season file. In round 2 the copy has already been
  // made, yet the season file and the arrays must still be as they were.
  for (int failing = 1; failing <= 2; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    host_ = RecordingHost{};
    testing::DiskSyncFaults sync;
    sync.FailFiles(EIO, failing, failing);
    EXPECT_EQ(Run(file), ImportOutcome::NotWritten);
    EXPECT_TRUE(host_.questions.empty());
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_NE(host_.messages[0].text.find(": Input/output error\r\n2001.nfl is as it was before "
                                          "the import: nothing was imported."),
              std::string::npos)
        << host_.messages[0].text;
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(session_.Arrays.GameData, data);
  }
  EXPECT_TRUE(refreshes_.empty());

  host_ = RecordingHost{};
  ImportCounts counts;
  {
    testing::DiskSyncFaults sync;
    ASSERT_EQ(Import(session_, file.string(), host_, nullptr, &counts), ImportOutcome::Completed);
    EXPECT_EQ(sync.file_syncs(), 2);  // the ".old" copy and the season file, once each
  }
  // One update of Lions, one of Jaguars, one delete and one insert: each kind of change counts as
  // one game.
  EXPECT_EQ(counts.games_changed, 4);
  EXPECT_EQ(*ReadFileBytes(Old()), before);  // the file before the import
  const std::vector<GameRecord> records = Records();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].HomeTeam, Lions);
  EXPECT_EQ(records[0].HomeScore, 21);
  // The insert follows Lions, the game updated last when its line is reached, and not Jaguars,
  // which is updated later. With Ravens gone and Vikings added, the file still has six records.
  EXPECT_EQ(records[1].HomeTeam, Vikings);
  EXPECT_EQ(records[2].HomeScore, 10);
  ExpectArraysOfAFreshLoad(folder_.path(), 1);
}

// A No that ends the import leaves the season as it was, lines before it
// included: the week is imported whole or not at all.
TEST_F(StatImportTest, ANoThatEndsTheImportWritesNothing) {
  std::vector<GameRecord> records = Records();
  // Gives the third line's game a result, so the question comes only after an update and an insert
  // have been worked out. Both have to be dropped on a No, and the ".old" copy that an insert
  // calls for must not appear.
  records[2].HomeScore = 7, records[2].AwayScore = 3;  // Jets at Jaguars is played
  WriteSeason(2001, records);
  LoadSeasons(2001, 1);
  const std::string before = Bytes();
  const std::vector<int16_t> data = session_.Arrays.GameData;
  host_.answers = {false};
  EXPECT_EQ(
      Run(StatFile(StatText(
          {{1, Lions, Falcons, 21, 17}, {1, Vikings, 30, 17, 13, 1}, {1, Jaguars, Jets, 10, 3}}))),
      ImportOutcome::Stopped);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].title, "Data present");
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(fs::exists(Old()));
  EXPECT_EQ(session_.Arrays.GameData, data);
  EXPECT_TRUE(host_.messages.empty());
}

// A folder that cannot be flushed after the season file was replaced is one
// warning for the whole import; the games are in the file and the arrays.
TEST_F(StatImportTest, AnUnflushedFolderIsOneWarningAndTheWeekIsKept) {
  testing::DiskSyncFaults sync;
  // Only flushing the folder fails, which happens after the new file has taken its place. It is
  // therefore too late to undo anything, and the import reports a warning and completes.
  sync.FailFolders(EIO);
  EXPECT_EQ(
      Run(StatFile(StatText(
          {{1, Lions, Falcons, 21, 17}, {1, Ravens, Bears, 24, 10}, {1, Jaguars, Jets, 10, 3}}))),
      ImportOutcome::Completed);
  EXPECT_TRUE(host_.questions.empty());
  ASSERT_EQ(host_.messages.size(), 2u);
  EXPECT_EQ(host_.messages[0].text.find("The import is saved, but not yet safe on disk: "), 0u)
      << host_.messages[0].text;
  EXPECT_NE(host_.messages[0].text.find("could not be flushed to disk"), std::string::npos);
  EXPECT_EQ(host_.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(LastMessage(), "Import of Week 1 Completed");
  EXPECT_EQ(Records()[1].HomeScore, 21);
  EXPECT_EQ(Records()[2].HomeScore, 10);
  EXPECT_EQ(Value(0, 1, SlotHomeScore), 21);
  EXPECT_EQ(refreshes_, std::vector<bool>{true});
}

// The ".old" copy is as private as the season file: it takes the file's
// permission bits, those of the file a link leads to too.
TEST_F(StatImportTest, TheOldCopyKeepsTheSeasonFilesPermissions) {
  const fs::path season = SeasonFilePath(folder_.path(), 2001);
  const std::string before = Bytes();
  for (const bool linked : {false, true}) {
    for (const unsigned mode : {0600u, 0640u}) {
      SCOPED_TRACE((linked ? "linked, mode " : "mode ") + std::to_string(mode));
      // Clears the copy of the round before, so its permissions cannot be taken for those of a new
      // one. Removing the season path takes away the link itself and works even when its target
      // went with the earlier temporary folder.
      fs::remove(Old());
      fs::remove(season);
      TempFolder elsewhere;
      // In the linked rounds the real file lies in another folder and the season path only points
      // to it. The ".old" copy is still expected beside the link, and the link has to survive the
      // rewrite instead of being replaced by a plain file.
      const fs::path target = linked ? elsewhere.path() / "2001.nfl" : season;
      ASSERT_EQ(WriteFileAtomically(target, before, nullptr, mode), "");
      if (linked) fs::create_symlink(target, season);
      ASSERT_EQ(*FilePermissions(target), mode);
      LoadSeasons(2001, 1);
      ASSERT_EQ(Run(StatFile(StatText({{1, Lions, Falcons, 0, 0, -1}}))), ImportOutcome::Completed);
      EXPECT_EQ(*ReadFileBytes(Old()), before);
      EXPECT_EQ(*FilePermissions(Old()), mode);
      EXPECT_EQ(*FilePermissions(target), mode);
      EXPECT_EQ(fs::is_symlink(season), linked);
      EXPECT_EQ(Records().size(), 5u);
    }
  }
}

TEST_F(StatImportTest, AnInsertGoesAfterTheGameLastUpdated) {
  const fs::path file = StatFile(StatText(
      {{1, Ravens, Bears, 24, 10}, {1, Vikings, 30, 17, 13, 1, 2.5, 40}, {1, 31, 1, 9, 6, 1}}));
  ASSERT_EQ(Run(file), ImportOutcome::Completed);
  const std::vector<GameRecord> records = Records();
  ASSERT_EQ(records.size(), 8u);
  // Consecutive inserts land in reverse order after the same game.
  const int expected_home[] = {Ravens, 31, Vikings, Lions, Jaguars, Bears, Falcons, Ravens};
  for (int r = 0; r < 8; ++r)
    EXPECT_EQ(records[r].HomeTeam, expected_home[r]) << "record " << r + 1;
  EXPECT_EQ(records[2].Week, 1);
  EXPECT_EQ(records[2].AwayScore, 13);
  EXPECT_EQ(records[2].Comment, std::string(75, ' '));
  // The copy holds the file before the import.
  SeasonFileContents old;
  std::string error;
  ASSERT_TRUE(ReadSeasonFile(Old(), old, error));
  EXPECT_EQ(old.records.size(), 6u);
  // Slots and lines follow the file.
  for (int g = 0; g < 5; ++g)
    EXPECT_EQ(Value(0, g, SlotHomeTeam), expected_home[g]) << "slot " << g;
  EXPECT_EQ(Value(0, 2, SlotAwayTop), 25 * 60 + 26);
  EXPECT_EQ(Spread(0, 2), 2.5f);
  EXPECT_EQ(Total(0, 2), 40.0f);
  EXPECT_EQ(Value(1, 0, SlotHomeTeam), Bears);
  ExpectArraysOfAFreshLoad(folder_.path(), 1);
}

TEST_F(StatImportTest, AnInsertAfterADeleteStillFollowsTheGameLastUpdated) {
  ASSERT_EQ(
      Run(StatFile(StatText(
          {{1, Lions, Falcons, 21, 17}, {1, Ravens, Bears, 0, 0, -1}, {1, Vikings, 30, 6, 3, 1}}))),
      ImportOutcome::Completed);
  const std::vector<GameRecord> records = Records();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].HomeTeam, Lions);
  EXPECT_EQ(records[1].HomeTeam, Vikings);
  EXPECT_EQ(records[2].HomeTeam, Jaguars);
  EXPECT_EQ(Value(0, 1, SlotHomeTeam), Vikings);
  EXPECT_EQ(Value(0, 2, SlotHomeTeam), Jaguars);
}

TEST_F(StatImportTest, AFirstInsertStaysInTheLinesOwnWeek) {
  // No line before the insert updates a game, so its place depends on the week box. If the line's
  // own week is selected it goes behind that week's first game, otherwise at the end of the week:
  // week 1 has three games, so the new one becomes record 4, slot 3.
  const struct {
    int selected;  // week box line, from 1 (0: none)
    int week;      // of the line
    int record;    // where the new game lands, from 1
    int slot;      // its slot in the line's week; -1 when the week is not loaded
  } cases[] = {
      {1, 1, 2, 1},                 // the selected week: after its first game
      {3, 1, 4, 3},                 // another week selected: at the end of the line's week
      {1, 2, 6, 2},  {0, 2, 6, 2},  // nothing selected
      {1, 4, 7, -1},                // a week the file does not hold yet, after the last week
  };
  const std::string before = Bytes();
  for (const auto& c : cases) {
    ASSERT_EQ(WriteFileAtomically(SeasonFilePath(folder_.path(), 2001), before), "");
    LoadSeasons(2001, 1);
    SelectWeek(c.selected);
    const std::vector<int16_t> data = session_.Arrays.GameData;
    ASSERT_EQ(Run(StatFile(StatText({{c.week, Vikings, 30, 0, 0, 1}}))), ImportOutcome::Completed);
    const std::vector<GameRecord> records = Records();
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[c.record - 1].HomeTeam, Vikings) << "week " << c.week;
    EXPECT_EQ(records[c.record - 1].Week, c.week);
    EXPECT_EQ(records[0], Scheduled(2001, 1, Ravens, Bears));
    for (size_t r = 1; r < records.size(); ++r)
      EXPECT_LE(records[r - 1].Week, records[r].Week) << "record " << r + 1;
    if (c.slot >= 0) {
      EXPECT_EQ(Value(c.week - 1, c.slot, SlotHomeTeam), Vikings);
    } else {
      // Week 4 is not among the loaded weeks. The game goes into the file, but there is no slot
      // for it and the arrays must not change.
      EXPECT_EQ(session_.Arrays.GameData, data);
    }
  }
}

TEST_F(StatImportTest, AnInsertIntoAnEmptySeasonFileStartsIt) {
  WriteSeason(2001, {});
  // There is no game to insert behind and no week to add to. The first insert becomes the only
  // record and the second lands after it, in the order of the lines.
  ASSERT_EQ(Run(StatFile(StatText({{1, Vikings, 30, 0, 0, 1}, {1, Lions, Falcons, 0, 0, 1}}))),
            ImportOutcome::Completed);
  const std::vector<GameRecord> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].HomeTeam, Vikings);
  EXPECT_EQ(records[1].HomeTeam, Lions);
}

TEST_F(StatImportTest, AFullWeekRefusesAnInsert) {
  std::vector<GameRecord> records;
  // Fills week 1 to its limit of 15 games, with home teams 1 to 15 and away teams 16 to 30. A
  // sixteenth would run into the slots of week 2, which is why the test ends by looking at the
  // first game there.
  for (int g = 0; g < 15; ++g)
    records.push_back(Scheduled(2001, 1, 1 + g, 16 + g));
  records.push_back(Scheduled(2001, 2, Bears, Lions));
  WriteSeason(2001, records);
  LoadSeasons(2001, 1);
  const std::string before = Bytes();
  // The refused game costs one warning and does not stop the import, so a second message reports
  // completion.
  ASSERT_EQ(Run(StatFile(StatText({{1, 31, 30, 0, 0, 1}}))), ImportOutcome::Completed);
  ASSERT_EQ(host_.messages.size(), 2u);
  EXPECT_EQ(
      host_.messages[0].text,
      "Wk 1 of 2001 already holds 15 games, so the game on line 1 of the file was not added.");
  EXPECT_EQ(host_.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(fs::exists(Old()));
  EXPECT_EQ(Value(1, 0, SlotHomeTeam), Bears);
}

TEST_F(StatImportTest, AnOlderLoadedSeasonIsMirroredInItsOwnWeeks) {
  WriteSeason(2000, {Scheduled(2000, 1, Lions, Falcons), Scheduled(2000, 2, Ravens, Bears),
                     Scheduled(2000, 2, Jaguars, Jets)});
  LoadSeasons(2001, 2);
  ASSERT_EQ(session_.Arrays.WeekLabels[1], "Wk 2 of 2000");
  SelectWeek(3);  // Wk 1 of 2001
  // With both seasons loaded, the two weeks of 2000 come first and 2001 starts at the third. The
  // import writes to 2000 while a week of 2001 is selected, and this part has to stay as it is.
  const std::vector<int16_t> data_2001(session_.Arrays.GameData.begin() + 2 * kWeekSize,
                                       session_.Arrays.GameData.end());
  // Week 2 of 2000 starts as Ravens, Jaguars. Jaguars is updated, Vikings goes in behind it and
  // Ravens is deleted, which leaves Jaguars and Vikings in slots 0 and 1 and an empty slot 2.
  ASSERT_EQ(Run(StatFile(StatText({{2, Jaguars, Jets, 20, 10, 0, -3, 44.5, 2000},
                                   {2, Vikings, 30, 6, 3, 1, -3, 44.5, 2000},
                                   {2, Ravens, Bears, 0, 0, -1, -3, 44.5, 2000}}))),
            ImportOutcome::Completed);
  ASSERT_EQ(Records(2000).size(), 3u);
  EXPECT_EQ(Records(2000)[2].HomeTeam, Vikings);
  EXPECT_EQ(Value(1, 0, SlotHomeTeam), Jaguars);
  EXPECT_EQ(Value(1, 0, SlotHomeScore), 20);
  EXPECT_EQ(Value(1, 1, SlotHomeTeam), Vikings);
  EXPECT_EQ(Value(1, 2, SlotHomeTeam), 0);
  EXPECT_EQ(std::vector<int16_t>(session_.Arrays.GameData.begin() + 2 * kWeekSize,
                                 session_.Arrays.GameData.end()),
            data_2001);
}

// Killed just before each change of the disk while it imports a week, the
// season file holds the season before the import or after it, never a week
// half imported; the next start's clean-up removes what the kill left, so
// the folder holds nothing more than before (and the ".old" copy).
TEST_F(StatImportTest, AKillAtAnyWriteLeavesTheSeasonBeforeOrAfterTheWholeWeek) {
  const fs::path source = testing::TestDataFolder() / "import-2001";
  const fs::path season = SeasonFilePath(folder_.path(), 2001);
  const std::string made_up = Bytes();
  const struct {
    const char* what;
    std::string season_bytes;
    fs::path stat_file;
  } cases[] = {
      // Week 5 of 2001 into its schedule: every game of the week changes.
      {"a week of updates", *ReadFileBytes(source / "2001.nfl"), source / "wk05.01"},
      // Updates, a delete and inserts: the ".old" copy is written too.
      {"updates, a delete and inserts", made_up,
       StatFile(StatText({{1, Lions, Falcons, 21, 17},
                          {1, Ravens, Bears, 0, 0, -1},
                          {1, Vikings, 30, 17, 13, 1},
                          {1, 31, 1, 9, 6, 1},
                          {1, Jaguars, Jets, 10, 3}}))},
  };
  const auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = c.season_bytes;
    // Writes the starting bytes straight to the file and removes the copy, so each round starts
    // from the same disk. The list of expected names is taken after a reset and so never contains
    // the ".old" file.
    const auto reset = [&] {
      fs::remove(Old());
      std::ofstream(season, std::ios::binary | std::ios::trunc) << before;
    };
    reset();
    LoadSeasons(2001, 1);
    const std::vector<std::string> files = names();
    // Runs in a child process, so a kill does not end the test and the changes to session_ stay in
    // the child. Every round therefore starts with the arrays loaded above and needs no new load.
    const auto import = [&] {
      RecordingHost host;
      Import(session_, c.stat_file.string(), host, nullptr);
    };
    // The season after the whole import, as a run that is not killed leaves it.
    ASSERT_EQ(testing::RunKilledAtWrite(1 << 30, import), testing::ChildEnd::Finished);
    const std::string after = Bytes();
    ASSERT_NE(after, before);

    int kills = 0, found_before = 0, found_after = 0;
    // Kills before change 1, then 2, and so on until a run finishes because it makes fewer than n
    // changes. The bound of 500 keeps a run that never finishes from looping for good.
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 500) << "the import never finished";
      reset();
      const testing::ChildEnd end = testing::RunKilledAtWrite(n, import);
      ASSERT_NE(end, testing::ChildEnd::Failed) << "change " << n;
      const std::string bytes = Bytes();
      EXPECT_TRUE(bytes == before || bytes == after) << "killed before change " << n;
      found_before += bytes == before;
      found_after += bytes == after;
      // What the next start sweeps away.
      RemoveStaleTemporaryFiles(folder_.path(), std::chrono::seconds(0));
      std::vector<std::string> left = names();
      // The copy may or may not exist, depending on where the kill fell, so it is taken off the
      // list before the comparison.
      std::erase(left, "2001.nfl.old");
      EXPECT_EQ(left, files) << "killed before change " << n;
      if (end == testing::ChildEnd::Finished) break;
      ++kills;
    }
    EXPECT_GT(kills, 6);
    EXPECT_GT(found_before, 0);
    EXPECT_GT(found_after, 0);
  }
}

// The 2001 season imported week by week into its schedule gives the bundled
// season, and the arrays that a load of it gives.
TEST_F(StatImportTest, TheWholeSeason2001) {
  const fs::path source = testing::TestDataFolder() / "import-2001";
  // The fixture has already written its own 2001 file under this name, so the copy has to be
  // allowed to replace it.
  fs::copy_file(source / "2001.nfl", SeasonFilePath(folder_.path(), 2001),
                fs::copy_options::overwrite_existing);
  testing::CopySeasons(folder_.path(), {2000});
  LoadSeasons(2001, 2);
  SelectWeek(22);
  for (int week = 1; week <= 21; ++week) {
    const std::string name = testing::StatFileName(week);
    // The messages are cleared every week but refreshes_ is not, so its size at the end counts one
    // refresh for each of the 21 imports.
    host_ = RecordingHost{};
    ASSERT_EQ(Run(source / name), ImportOutcome::Completed) << name;
    EXPECT_TRUE(host_.questions.empty()) << name;
    ASSERT_EQ(host_.messages.size(), 1u) << name;
    EXPECT_EQ(host_.messages[0].text, "Import of Week " + std::to_string(week) + " Completed");
  }
  EXPECT_EQ(refreshes_.size(), 21u);
  // Compares byte for byte with the bundled season, so fields that no array shows are covered too.
  // No ".old" file appears, as updates alone make no copy.
  EXPECT_EQ(Bytes(), *ReadFileBytes(testing::SeasonDataFolder() / "2001.nfl"));
  EXPECT_FALSE(fs::exists(Old()));

  // The bundled seasons get a folder of their own, so the fresh load reads them and not the file
  // that was just imported.
  TempFolder bundled;
  testing::CopySeasons(bundled.path(), {2000, 2001});
  ExpectArraysOfAFreshLoad(bundled.path(), 2);
}

}  // namespace
}  // namespace tavex
