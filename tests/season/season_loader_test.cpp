/*
 * Exercises the path from season files on disk to the arrays the program works with: LoadArray
 * reads the selected year and the years before it, puts each accepted game into a slot of its
 * week, and labels the weeks from the oldest season to the newest. Tests build a folder from
 * bundled or made-up seasons, call Load, then look at the arrays and at what the recording host
 * was told. Later tests check which week is selected after a load and which records of the file
 * belong to it. The selected week counts from 1, whereas the arrays and labels count from 0.
 */
#include "season/season_loader.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <random>

#include "platform/profile_file.h"
#include "season/season_file.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace tavex {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

// A day outside 2001 and 2002, the years in which the clock picks the week. With it the selected
// week depends on the earlier selection and the loaded seasons, not on the day the tests run.
const rt::CivilDate kToday2026{2026, 12, 12};

// A record of a made-up season: week, teams and scores; other fields zero.
GameRecord Game(int year, int week, int home, int away, int home_score, int away_score) {
  GameRecord r;
  r.Year = static_cast<int16_t>(year);
  r.Week = static_cast<uint8_t>(week);
  r.HomeTeam = static_cast<uint8_t>(home);
  r.AwayTeam = static_cast<uint8_t>(away);
  r.HomeScore = static_cast<uint8_t>(home_score);
  r.AwayScore = static_cast<uint8_t>(away_score);
  return r;
}

// Each test gets its own folder, session and recording host. Within a test the host keeps adding
// up messages and progress, so tests that load several times replace it before a load whose
// messages they count.
class SeasonLoaderTest : public ::testing::Test {
 protected:
  SeasonLoaderTest() { session_.ProgramFolder = folder_.path(); }

  // CurrentYear has to be set first, because LoadArray takes the selected year from the session
  // and gets just the number of seasons as an argument. The result is how many seasons were
  // loaded, which can be fewer than asked for.
  int Load(int year, int years, const rt::CivilDate& today = kToday2026) {
    session_.Arrays.CurrentYear = static_cast<int16_t>(year);
    return LoadArray(session_, static_cast<int16_t>(years), host_, today);
  }
  // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
  // without the file.
  void WriteSeason(int year, const std::vector<GameRecord>& records) {
    ASSERT_EQ(WriteSeasonFile(SeasonFilePath(folder_.path(), year), records), "");
  }
  // The week and slot count from 0 and include the weeks of older seasons: with two seasons of 21
  // weeks, week 21 is the first week of the newer one.
  int16_t Value(int w, int g, int k) const {
    return session_.Arrays.GameData[SeasonArrays::SlotIndex(w, g) + k];
  }
  // Every week of the axis belongs to the season that its label names.
  void ExpectEveryWeekNamesItsSeason() const {
    // Two sources have to agree: the year written in the label and the year worked out from where
    // each season starts. A wrong season start would make them differ from that week on.
    const auto& labels = session_.Arrays.WeekLabels;
    for (size_t w = 0; w < labels.size(); ++w)
      EXPECT_TRUE(labels[w].ends_with(
          " of " + std::to_string(SeasonYearOfWeek(session_.Arrays, static_cast<int>(w)))))
          << labels[w];
  }
  // A socket where a file should be: it exists, but cannot be read.
  void MakeSocket(const std::string& path) {
    // Binding a Unix socket creates an entry in the file system that open() refuses, even for a
    // user who may read any file, which changed permissions would not achieve. The descriptor is
    // stored before the checks, so the destructor closes it even if one of them fails.
    sockets_.push_back(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path has to fit with its closing zero byte, hence less than and not equal. The copy
    // below does no check of its own.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(sockets_.back(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~SeasonLoaderTest() override {
    for (int fd : sockets_)
      ::close(fd);
  }

  TempFolder folder_;
  std::vector<int> sockets_;
  Session session_;
  RecordingHost host_;
};

// Two seasons of 21 weeks give 42 weeks. GameData has room for one week more, the spare that a
// season of 22 weeks can use.
TEST_F(SeasonLoaderTest, LoadsTwoRealSeasonsOldestFirst) {
  testing::CopySeasons(folder_.path(), {2000, 2001});
  EXPECT_EQ(Load(2001, 2), 2);
  const SeasonArrays& a = session_.Arrays;
  EXPECT_EQ(a.WeeksLoaded, 42);
  EXPECT_EQ(a.GameData.size(), 42u * 420 + 420);
  EXPECT_EQ(a.GameLines.size(), 42u * 30 + 394);
  ASSERT_EQ(a.WeekLabels.size(), 42u);
  EXPECT_EQ(a.WeekLabels[0], "Wk 1 of 2000");
  EXPECT_EQ(a.WeekLabels[20], "Wk 21 of 2000");
  EXPECT_EQ(a.WeekLabels[21], "Wk 1 of 2001");
  EXPECT_EQ(a.WeekLabels[41], "Wk 21 of 2001");
  ASSERT_EQ(a.YearFirstWeek.size(), 3u);
  // The index is the number of years back from the selected one: 2001 starts at week 21 and 2000
  // at week 0. The list has one entry more than the seasons asked for.
  EXPECT_EQ(a.YearFirstWeek[0], 21);
  EXPECT_EQ(a.YearFirstWeek[1], 0);
  EXPECT_EQ(a.YearFirstWeek[2], 0);
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(host_.progress_ended, 1);

  // The Super Bowl: slot 0 of "Wk 21 of 2001", New England at home.
  EXPECT_EQ(Value(41, 0, SlotWeek), 21);
  EXPECT_EQ(Value(41, 0, SlotHomeTeam), 18);
  EXPECT_EQ(Value(41, 0, SlotAwayTeam), 25);
  EXPECT_EQ(Value(41, 0, SlotHomeScore), 20);
  EXPECT_EQ(Value(41, 0, SlotAwayScore), 17);
  EXPECT_EQ(a.GameLines[SeasonArrays::LineIndex(41, 0)], 14.0f);
  EXPECT_EQ(a.GameLines[SeasonArrays::LineIndex(41, 0) + 1], 53.0f);
  EXPECT_EQ(Value(41, 1, SlotHomeTeam), 0);  // the only game of the week
  // The first week of a season can be asked for from any of its weeks: 41 and 21 both lead to 21,
  // while 20 is the last week of 2000 and leads to 0.
  EXPECT_EQ(SeasonFirstWeek(a, 41), 21);
  EXPECT_EQ(SeasonFirstWeek(a, 21), 21);
  EXPECT_EQ(SeasonFirstWeek(a, 20), 0);
  EXPECT_EQ(SeasonYearOfWeek(a, 20), 2000);
  EXPECT_EQ(SeasonYearOfWeek(a, 21), 2001);
}

// Every bundled season belongs whole to its file: each load takes every game.
TEST_F(SeasonLoaderTest, EveryBundledSeasonLoadsWhole) {
  for (int year = 1984; year <= 2001; ++year)
    testing::CopySeasons(folder_.path(), {year});
  for (int year = 1985; year <= 2001; ++year) {
    host_ = RecordingHost{};
    ASSERT_EQ(Load(year, 2), 2) << year;
    // The text is read only when the expectation fails, so an empty message list is not indexed.
    EXPECT_TRUE(host_.messages.empty()) << year << ": " << host_.messages[0].text;
    int games = 0;
    // A filled slot has a home team other than 0. Comparing the count with the records of both
    // files shows a game that was dropped or overwritten even if no message was given.
    for (int16_t w = 0; w < static_cast<int>(session_.Arrays.WeekLabels.size()); ++w)
      for (int g = 0; g < kSlotsPerWeek; ++g)
        games += Value(w, g, SlotHomeTeam) != 0;
    EXPECT_EQ(games, SeasonRecordCount(SeasonFilePath(folder_.path(), year)) +
                         SeasonRecordCount(SeasonFilePath(folder_.path(), year - 1)))
        << year;
    ExpectEveryWeekNamesItsSeason();
  }
}

// The values are chosen to tell neighbouring fields apart, since a slot has a different order from
// the record: the away team and score come before those of the home team, and weather comes before
// the psychological value. Times become seconds, 31 * 60 + 5 = 1865 and 28 * 60 + 55 = 1735. Of
// the fumbles the slot takes those lost, 3 and 1, and not the totals 4 and 2.
TEST_F(SeasonLoaderTest, SlotsMirrorTheRecordsFieldByField) {
  GameRecord r = Game(2001, 1, 7, 9, 0, 0);
  r.HomeTopMin = 31, r.HomeTopSec = 5, r.AwayTopMin = 28, r.AwayTopSec = 55;
  r.HomeRushYards = 101, r.HomePassYards = 202, r.HomeRushAtt = 30, r.HomePassAtt = 31;
  r.HomePassComp = 20, r.HomeInt = 2, r.HomeFumbles = 4, r.HomeFumblesLost = 3, r.HomeSacks = 5;
  r.AwayRushYards = 111, r.AwayPassYards = 222, r.AwayRushAtt = 25, r.AwayPassAtt = 35;
  r.AwayPassComp = 22, r.AwayInt = 1, r.AwayFumbles = 2, r.AwayFumblesLost = 1, r.AwaySacks = 6;
  r.Injuries = 3, r.Weather = -2, r.Psychological = 7, r.Situation = -7, r.Surface = 2;
  r.HomeScore = 24, r.AwayScore = 10;
  r.Spread = CurrencyFromValue(-6.5), r.Total = CurrencyFromValue(44.5);
  WriteSeason(2001, {r});
  ASSERT_EQ(Load(2001, 1), 1);
  const int16_t expected[28] = {1, 9,   7,   10, 24, 1865, 1735, 101, 202, 30, 31, 20, 2,  3,
                                5, 111, 222, 25, 35, 22,   1,    1,   6,   3,  -2, 7,  -7, 2};
  for (int k = 0; k < 28; ++k)
    EXPECT_EQ(Value(0, 0, k), expected[k]) << "value " << k;
  EXPECT_EQ(session_.Arrays.GameLines[0], -6.5f);
  EXPECT_EQ(session_.Arrays.GameLines[1], 44.5f);
}

// 1993 fills weeks 0 to 21, so 1994 starts at 22 instead of 21 and its last week lands in the
// spare week, index 42. WeeksLoaded stays at 2 * 21 = 42, so the number of labels, 43, is the one
// that tells how many weeks there are.
TEST_F(SeasonLoaderTest, ASeasonOf22WeeksUsesTheSpareWeek) {
  testing::CopySeasons(folder_.path(), {1993, 1994});
  EXPECT_EQ(Load(1994, 2), 2);
  const SeasonArrays& a = session_.Arrays;
  EXPECT_EQ(a.WeeksLoaded, 42);
  ASSERT_EQ(a.WeekLabels.size(), 43u);
  EXPECT_EQ(a.WeekLabels[21], "Wk 22 of 1993");
  EXPECT_EQ(a.WeekLabels[42], "Wk 21 of 1994");
  EXPECT_EQ(a.YearFirstWeek[0], 22);
  EXPECT_NE(Value(42, 0, SlotHomeTeam), 0);
  EXPECT_TRUE(host_.messages.empty());
}

// Seasons have to follow each other without a break. With 2000 missing, 1999 is left out although
// its file is there; once 2000 is copied in, the same call loads three seasons, starting at weeks
// 42, 21 and 0 from newest to oldest.
TEST_F(SeasonLoaderTest, AGapDropsEveryOlderSeason) {
  testing::CopySeasons(folder_.path(), {1999, 2001});
  EXPECT_EQ(Load(2001, 3), 1);
  EXPECT_EQ(session_.Arrays.WeeksLoaded, 21);
  EXPECT_EQ(session_.Arrays.WeekLabels.front(), "Wk 1 of 2001");
  EXPECT_EQ(session_.Arrays.YearFirstWeek, (std::vector<int16_t>{0, 0, 0, 0}));

  testing::CopySeasons(folder_.path(), {2000});
  EXPECT_EQ(Load(2001, 3), 3);
  EXPECT_EQ(session_.Arrays.WeeksLoaded, 63);
  EXPECT_EQ(session_.Arrays.YearFirstWeek, (std::vector<int16_t>{42, 21, 0, 0}));
}

TEST_F(SeasonLoaderTest, NoFileForTheSelectedYearClearsTheArraysAndSaysSo) {
  testing::CopySeasons(folder_.path(), {2001});
  ASSERT_EQ(Load(2001, 2), 1);
  // The file of 2001 is still there and within the two years asked for, but without the selected
  // year nothing is loaded. The games of the load before have to go as well, leaving the spare
  // week of zeros.
  EXPECT_EQ(Load(2002, 2), 0);
  EXPECT_EQ(session_.Arrays.WeeksLoaded, 0);
  EXPECT_TRUE(session_.Arrays.WeekLabels.empty());
  EXPECT_EQ(session_.Arrays.GameData.size(), 420u);
  EXPECT_TRUE(std::all_of(session_.Arrays.GameData.begin(), session_.Arrays.GameData.end(),
                          [](int16_t v) { return v == 0; }));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.find("2002"), std::string::npos);
  EXPECT_NE(host_.messages[0].text.find(folder_.path().string()), std::string::npos);
  EXPECT_EQ(host_.progress_shown, 1);  // only the first load showed the splash
}

// A season file that holds no game to load counts as missing: no week of an
// older season is taken for one of the selected season's.
TEST_F(SeasonLoaderTest, ANewestSeasonWithoutGamesIsNotLoadedAndTheMessageSaysWhy) {
  const std::string path = SeasonFilePath(folder_.path(), 2001).string();
  // Each case makes the file unusable in its own way and gives the reason that opens the message.
  // The last two files can be read in full; what they lack is a record that is a game of 2001 in a
  // valid week.
  const struct {
    std::string name;
    std::function<void()> make;
    std::string why;
  } cases[] = {
      {"empty", [&] { WriteSeason(2001, {}); }, path + " is empty"},
      {"short", [&] { std::ofstream(path, std::ios::binary) << std::string(100, 'x'); },
       path + " is 100 bytes long, shorter than one game record (157 bytes)"},
      {"unreadable", [&] { MakeSocket(path); },
       "Cannot read " + path + ": No such device or address"},
      {"other season",
       [&] {
         WriteSeason(2001, {Game(2000, 1, 1, 2, 7, 3), Game(2000, 2, 3, 4, 0, 0)});
       },
       "None of the 2 records of " + path +
           " is a game of 2001 (record 1: it is a game of 2000, not of 2001)"},
      {"one record out of its season", [&] { WriteSeason(2001, {Game(2001, 0, 1, 2, 7, 3)}); },
       "The one record of " + path + " is no game of 2001 (its week is 0, not 1 to 22)"},
  };
  testing::CopySeasons(folder_.path(), {2000});
  for (const auto& c : cases) {
    // The path may hold a socket or the file of the case before, so it is cleared before the next
    // one is made.
    std::filesystem::remove(path);
    c.make();
    host_ = RecordingHost{};
    // A good file for 2000 is in the folder throughout, so a result of 0 shows that it does not
    // stand in for the selected season.
    EXPECT_EQ(Load(2001, 2), 0) << c.name;
    EXPECT_TRUE(session_.Arrays.WeekLabels.empty()) << c.name;
    EXPECT_EQ(session_.Arrays.WeeksLoaded, 0);
    ASSERT_EQ(host_.messages.size(), 1u) << c.name;
    EXPECT_EQ(host_.messages[0].text, c.why + ", so no season was loaded.");
    EXPECT_EQ(host_.messages[0].icon, MsgIcon::Exclamation);
  }
}

// An empty file ends the run just as a missing one does, so 1999 is not loaded either. The newest
// season is kept, and the message names 2000 as the first year left out.
TEST_F(SeasonLoaderTest, AnOlderSeasonWithoutGamesEndsTheRunOfSeasons) {
  testing::CopySeasons(folder_.path(), {1999, 2001});
  WriteSeason(2000, {});
  EXPECT_EQ(Load(2001, 3), 1);
  EXPECT_EQ(session_.Arrays.WeekLabels.size(), 21u);
  EXPECT_EQ(session_.Arrays.YearFirstWeek, (std::vector<int16_t>{0, 0, 0, 0}));
  ExpectEveryWeekNamesItsSeason();
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text,
            SeasonFilePath(folder_.path(), 2000).string() +
                " is empty, so 2000 and the seasons before it were not loaded.");
}

// Records that do not belong to their file are passed over; every other game
// keeps its place, and one message names the first record passed over.
TEST_F(SeasonLoaderTest, RecordsThatDoNotBelongArePassedOver) {
  // Year, week and home team are all out of range here, yet the expected reason is the year, so
  // that check has to come first.
  GameRecord random_bytes;
  random_bytes.Year = 22573, random_bytes.Week = 212, random_bytes.HomeTeam = 201;
  const struct {
    GameRecord bad;
    std::string reason;
  } cases[] = {
      {Game(2000, 1, 5, 6, 21, 3), "it is a game of 2000, not of 2001"},
      {random_bytes, "it is a game of 22573, not of 2001"},
      {Game(2001, 0, 5, 6, 21, 3), "its week is 0, not 1 to 22"},
      {Game(2001, 23, 5, 6, 21, 3), "its week is 23, not 1 to 22"},
      {Game(2001, 1, 32, 6, 21, 3), "its teams are 32 and 6, not teams 1 to 31"},
      {Game(2001, 1, 5, 0, 0, 0), "its teams are 5 and 0, not teams 1 to 31"},
      {Game(2001, 1, 5, 5, 21, 3), "it has a score, but its home team is its away team (5)"},
  };
  for (const auto& c : cases) {
    // The bad record sits between two games of week 1. These have to take slots 0 and 1, so a
    // record passed over leaves no empty slot, and the message counts it as record 2 of the file.
    WriteSeason(2001, {Game(2001, 1, 1, 2, 7, 3), c.bad, Game(2001, 1, 3, 4, 10, 0),
                       Game(2001, 2, 7, 8, 0, 0)});
    host_ = RecordingHost{};
    ASSERT_EQ(Load(2001, 1), 1) << c.reason;
    EXPECT_EQ(session_.Arrays.WeekLabels,
              (std::vector<std::string>{"Wk 1 of 2001", "Wk 2 of 2001"}));
    EXPECT_EQ(Value(0, 0, SlotHomeTeam), 1);
    EXPECT_EQ(Value(0, 1, SlotHomeTeam), 3);
    EXPECT_EQ(Value(0, 2, SlotHomeTeam), 0);
    EXPECT_EQ(Value(1, 0, SlotHomeTeam), 7);
    ASSERT_EQ(host_.messages.size(), 1u) << c.reason;
    EXPECT_EQ(host_.messages[0].text, "1 of 4 records of " +
                                          SeasonFilePath(folder_.path(), 2001).string() +
                                          " was not loaded: record 2, " + c.reason + ".");
  }
  // A placeholder of the schedule without a score is a game of its week.
  WriteSeason(2001, {Game(2001, 1, 1, 2, 7, 3), Game(2001, 1, 0, 0, 0, 0)});
  host_ = RecordingHost{};
  Load(2001, 1);
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(Value(0, 1, SlotHomeScore), -1);
}

// The file has its weeks in the order 2, 1, 1, 2, 1, 1. Weeks are placed by number, and within a
// week the games keep the order of the file, which gives home teams 1, 3, 5, 7 in week 1 and 9, 11
// in week 2.
TEST_F(SeasonLoaderTest, GamesGoIntoTheirOwnWeeksWhateverTheFileOrder) {
  testing::CopySeasons(folder_.path(), {2000});
  WriteSeason(2001,
              {Game(2001, 2, 9, 10, 0, 0), Game(2001, 1, 1, 2, 7, 3), Game(2001, 1, 3, 4, 7, 3),
               Game(2001, 2, 11, 12, 0, 0), Game(2001, 1, 5, 6, 7, 3), Game(2001, 1, 7, 8, 7, 3)});
  ASSERT_EQ(Load(2001, 2), 2);
  EXPECT_TRUE(host_.messages.empty());
  const auto& labels = session_.Arrays.WeekLabels;
  // 21 weeks of 2000 and the two weeks of 2001 that have games.
  ASSERT_EQ(labels.size(), 23u);
  EXPECT_EQ(labels[21], "Wk 1 of 2001");
  EXPECT_EQ(labels[22], "Wk 2 of 2001");
  EXPECT_EQ(session_.Arrays.YearFirstWeek[0], 21);
  ExpectEveryWeekNamesItsSeason();
  const int week1[] = {1, 3, 5, 7, 0};
  for (int g = 0; g < 5; ++g)
    EXPECT_EQ(Value(21, g, SlotHomeTeam), week1[g]) << "slot " << g;
  EXPECT_EQ(Value(22, 0, SlotHomeTeam), 9);
  EXPECT_EQ(Value(22, 1, SlotHomeTeam), 11);
  EXPECT_EQ(Value(22, 2, SlotHomeTeam), 0);
}

// A week has 15 slots, so records 1 to 15 fit and 259 - 15 = 244 do not. The teams run from 1 to
// 15 and from 16 to 30, so each record is valid by itself and the full week is the sole reason for
// passing it over.
TEST_F(SeasonLoaderTest, AFileWithManyRecordsPassedOverGivesOneMessage) {
  std::vector<GameRecord> records;
  for (int i = 0; i < 259; ++i)
    records.push_back(Game(2001, 1, 1 + i % 15, 16 + i % 15, 7, 3));
  WriteSeason(2001, records);
  Load(2001, 1);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text, "244 of 259 records of " +
                                        SeasonFilePath(folder_.path(), 2001).string() +
                                        " were not loaded. The first is record 16: Wk 1 of 2001 "
                                        "holds more than 15 games.");
}

// Random bytes after a real game: only the game loads, and nothing of the
// bytes reaches the progress captions or the week box.
TEST_F(SeasonLoaderTest, RandomBytesLoadNothingButTheGamesAmongThem) {
  // The seed is fixed and the standard defines the sequence of this generator, so each run tests
  // the same bytes.
  std::mt19937 random(15);
  std::string bytes(40 * kGameRecordSize, '\0');
  for (char& b : bytes)
    b = static_cast<char>(random());
  const GameRecordBytes game = EncodeGameRecord(Game(2001, 3, 1, 2, 7, 3));
  bytes.append(reinterpret_cast<const char*>(game.data()), game.size());
  std::ofstream(SeasonFilePath(folder_.path(), 2001), std::ios::binary) << bytes;
  host_.progress_visible = true;
  ASSERT_EQ(Load(2001, 1), 1);
  // Week 3 is the only week with a game and takes position 0; weeks 1 and 2 get no empty places
  // before it.
  EXPECT_EQ(session_.Arrays.WeekLabels, std::vector<std::string>{"Wk 3 of 2001"});
  EXPECT_EQ(Value(0, 0, SlotHomeScore), 7);
  // One step for each tenth record: 10, 20, 30 and 40 of 41. The year in the captions has to be
  // the one that was asked for, not one read from a record.
  ASSERT_EQ(host_.progress.size(), 4u);
  for (const auto& step : host_.progress)
    EXPECT_TRUE(step.caption.starts_with("Loading Data for 2001...")) << step.caption;
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_TRUE(host_.messages[0].text.starts_with("40 of 41 records of " +
                                                 SeasonFilePath(folder_.path(), 2001).string() +
                                                 " were not loaded. The first is record 1: "))
      << host_.messages[0].text;
}

// One score above 0 makes a game played, so 0 to 3 keeps its 0. A score of -1 marks a game still
// to be played and differs from the 0 of an empty slot.
TEST_F(SeasonLoaderTest, UnplayedGamesHoldMinusOneAndANoticeFollowsEachRunOfThem) {
  WriteSeason(2001,
              {Game(2001, 1, 1, 2, 10, 3), Game(2001, 2, 3, 4, 0, 0), Game(2001, 2, 5, 6, 0, 0),
               Game(2001, 3, 7, 8, 0, 3), Game(2001, 3, 9, 10, 7, 0), Game(2001, 4, 11, 12, 0, 0)});
  ASSERT_EQ(Load(2001, 1), 1);
  EXPECT_EQ(Value(1, 0, SlotAwayScore), -1);
  EXPECT_EQ(Value(1, 1, SlotHomeScore), -1);
  EXPECT_EQ(Value(2, 0, SlotAwayScore), 3);  // 0 to 3 is played
  EXPECT_EQ(Value(2, 0, SlotHomeScore), 0);
  EXPECT_EQ(Value(3, 0, SlotHomeScore), -1);
  EXPECT_EQ(Value(3, 1, SlotHomeScore), 0);  // an empty slot
  // The two unplayed games of week 2 form one run, ended by the played game of week 3, and give
  // one notice that names week 3. The unplayed game of week 4 has no played game after it and
  // gives none.
  ASSERT_EQ(host_.notices.size(), 1u);
  EXPECT_EQ(host_.notices[0].title, "Missing Stats");
  EXPECT_EQ(host_.notices[0].text,
            "There appears to be missing stats for Wk 3 of 2001\r\n"
            "You should re-import the stats for this week\r\n"
            "Click this message to close or it will disappear automatically soon");
  EXPECT_EQ(host_.notice_seconds, 6);
}

// Records 10 and 20 of 25 give 40 and 80 percent; the last five do not reach another tenth. The
// host is pumped once per step, and a splash that is already visible is not shown again.
TEST_F(SeasonLoaderTest, ProgressEveryTenthRecordWhileTheSplashIsVisible) {
  std::vector<GameRecord> records;
  for (int i = 0; i < 25; ++i)
    records.push_back(Game(2001, 1 + i / 10, 1, 2, 0, 0));
  WriteSeason(2001, records);
  host_.progress_visible = true;
  Load(2001, 1);
  ASSERT_EQ(host_.progress.size(), 2u);
  EXPECT_EQ(host_.progress[0].value, 40);
  EXPECT_EQ(host_.progress[0].caption, "Loading Data for 2001...40%");
  EXPECT_EQ(host_.progress[1].value, 80);
  EXPECT_EQ(host_.progress[1].caption, "Loading Data for 2001...80%");
  EXPECT_EQ(host_.pumps, 2);
  EXPECT_EQ(host_.progress_shown, 0);
}

TEST_F(SeasonLoaderTest, ProgressSpansAllFilesAndShowsTheSplashAtEachFirstRecord) {
  testing::CopySeasons(folder_.path(), {2000, 2001});
  // With the splash still hidden, the first record of the second file asks for it again, which
  // makes two requests. When showing works, the second file finds it visible and one request is
  // enough.
  host_.show_makes_visible = false;  // as if the user closed it at once
  Load(2001, 2);
  EXPECT_EQ(host_.progress_shown, 2);
  host_.show_makes_visible = true;
  host_.progress_shown = 0;
  Load(2001, 2);
  EXPECT_EQ(host_.progress_shown, 1);
  ASSERT_FALSE(host_.progress.empty());
  // The caption counts within one file and the value over both, each rounded down. Record 10 of
  // 259 is 3.9 percent and reads 3%; at the end 250 of 259 reads 96% while 509 of 518 gives 98.
  EXPECT_EQ(host_.progress.front().caption, "Loading Data for 2000...3%");
  EXPECT_EQ(host_.progress.back().value, 98);  // record 250 of 259 in 2001, 509 of 518 in all
  EXPECT_EQ(host_.progress.back().caption, "Loading Data for 2001...96%");
}

// Slot 14 still holds the fifteenth game. A sixteenth written without a check would land in slot 0
// of the next week, which is why week 2 is looked at as well.
TEST_F(SeasonLoaderTest, ASixteenthGameOfAWeekIsReportedAndSkipped) {
  std::vector<GameRecord> records;
  for (int i = 0; i < 16; ++i)
    records.push_back(Game(2001, 1, 1 + i, 17 + i % 15, 7, 3));
  records.push_back(Game(2001, 2, 4, 5, 21, 14));
  WriteSeason(2001, records);
  Load(2001, 1);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.find("more than 15 games"), std::string::npos);
  EXPECT_EQ(Value(0, 14, SlotHomeTeam), 15);
  EXPECT_EQ(Value(1, 0, SlotHomeTeam), 4);  // the next week is untouched
  EXPECT_EQ(Value(1, 1, SlotHomeTeam), 0);
}

TEST_F(SeasonLoaderTest, WeeksBeyondTheArraysAreReportedAndSkipped) {
  // Two seasons of 22 weeks: 42 weeks and the spare have room for 43.
  for (int year : {2000, 2001}) {
    std::vector<GameRecord> records;
    for (int week = 1; week <= 22; ++week)
      records.push_back(Game(year, week, 1, 2, 7, 3));
    WriteSeason(year, records);
  }
  Load(2001, 2);
  // 2000 takes positions 0 to 21 and weeks 1 to 21 of 2001 take 22 to 42, which fills the axis.
  // Week 22 of 2001 would need position 43.
  EXPECT_EQ(session_.Arrays.WeekLabels.size(), 43u);
  EXPECT_EQ(session_.Arrays.WeekLabels.back(), "Wk 21 of 2001");
  ExpectEveryWeekNamesItsSeason();
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text, "1 of 22 records of " +
                                        SeasonFilePath(folder_.path(), 2001).string() +
                                        " was not loaded: record 22, Wk 22 of 2001 does not fit "
                                        "in the weeks the loaded seasons have room for.");
}

TEST_F(SeasonLoaderTest, ATrailingPartialRecordIsIgnoredAndReported) {
  // The file holds 157 + 100 bytes: the whole record loads, and the rest is mentioned in the
  // message by its length.
  WriteSeason(2001, {Game(2001, 1, 1, 2, 7, 3)});
  std::ofstream(SeasonFilePath(folder_.path(), 2001), std::ios::binary | std::ios::app)
      << std::string(100, 'x');
  Load(2001, 1);
  EXPECT_EQ(session_.Arrays.WeekLabels.size(), 1u);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.find("100 bytes"), std::string::npos);
}

TEST_F(SeasonLoaderTest, DefaultWeekFollowsTheClockIn2001And2002) {
  testing::CopySeasons(folder_.path(), {2000, 2001});
  // With two seasons loaded, the first week of 2001 is number 21 + 1 = 22. In autumn the number
  // moves on each Tuesday, so 10 September is still 22 and 11 September is 23; from mid-January it
  // stays at 42, the last week there is.
  const struct {
    rt::CivilDate today;
    int year;
    float week;
  } cases[] = {
      {{2001, 8, 29}, 2001, 21},  // before the season: the last week of 2000
      {{2001, 8, 29}, 2000, 21},  // year box 2000: the last loaded week
      {{2001, 8, 30}, 2001, 22},  {{2001, 9, 10}, 2001, 22},  {{2001, 9, 11}, 2001, 23},
      {{2001, 12, 24}, 2001, 37}, {{2001, 12, 25}, 2001, 38}, {{2001, 12, 31}, 2001, 38},
      {{2002, 1, 7}, 2001, 40},   {{2002, 1, 8}, 2001, 41},   {{2002, 1, 15}, 2001, 42},
      {{2002, 6, 1}, 2001, 42},
  };
  for (const auto& c : cases) {
    // An earlier selection that no case expects, so a load that left the week alone would fail.
    session_.Formula.FormulaParams[fpCurrentWeek] = 5;
    Load(c.year, 2, c.today);
    EXPECT_EQ(session_.Formula.FormulaParams[fpCurrentWeek], c.week)
        << c.today.month << "/" << c.today.day << "/" << c.today.year << " year " << c.year;
  }
}

TEST_F(SeasonLoaderTest, InOtherYearsTheSameWeekOfTheSelectedSeasonIsChosen) {
  testing::CopySeasons(folder_.path(), {1986, 1987, 1993, 1994, 2000, 2001});
  // Each load in turn: the week selected before it (0: leave it), and after it.
  const struct {
    int year;
    int years;
    float selected_before;
    const char* selected;
  } cases[] = {
      {2001, 2, 0, "Wk 21 of 2001"},   // no week yet: the season's last
      {2001, 2, 38, "Wk 17 of 2001"},  // the same season again
      {1994, 2, 0, "Wk 17 of 1994"},   // "Wk 17 of 2001" becomes "Wk 17 of 1994"
      {1993, 1, 0, "Wk 17 of 1993"},  {1993, 1, 22, "Wk 22 of 1993"},  // 1993's 22nd week ...
      {1994, 1, 0, "Wk 21 of 1994"},   // ... is past 1994's 21: its last
      {1987, 2, 3, "Wk 3 of 1987"},    // from "Wk 3 of 1994"
      {1987, 1, 20, "Wk 19 of 1987"},  // from "Wk 20 of 1986": 1987 has 19 weeks
  };
  session_.Formula.FormulaParams[fpCurrentWeek] = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    if (c.selected_before > 0) session_.Formula.FormulaParams[fpCurrentWeek] = c.selected_before;
    Load(c.year, c.years, kToday2026);
    // The parameter counts from 1 and the labels from 0. Both bounds are asserted before the label
    // is read.
    const int w = static_cast<int>(session_.Formula.FormulaParams[fpCurrentWeek]) - 1;
    ASSERT_GE(w, 0);
    ASSERT_LT(w, static_cast<int>(session_.Arrays.WeekLabels.size()));
    EXPECT_EQ(session_.Arrays.WeekLabels[w], c.selected);
  }
}

// The clock can ask for a week that was not loaded. Week 17 is cut down to 2, the last of this
// short season, and a date before the season, which would select the last week of the year before,
// gives 1 because no older season is there.
TEST_F(SeasonLoaderTest, ASelectedWeekIsKeptOnTheAxis) {
  WriteSeason(2001, {Game(2001, 1, 1, 2, 7, 3), Game(2001, 2, 1, 2, 0, 0)});
  session_.Formula.FormulaParams[fpCurrentWeek] = 0;
  Load(2001, 1, {2001, 12, 31});  // week 17 of a two-week season
  EXPECT_EQ(session_.Formula.FormulaParams[fpCurrentWeek], 2);
  Load(2001, 2, {2001, 8, 1});  // one season loaded: no week of the season before
  EXPECT_EQ(session_.Formula.FormulaParams[fpCurrentWeek], 1);
}

TEST_F(SeasonLoaderTest, OpenWeekRecordsFindsTheSelectedWeek) {
  WriteSeason(2000,
              {Game(2000, 1, 1, 2, 7, 3), Game(2000, 1, 3, 4, 7, 3), Game(2000, 2, 1, 2, 7, 3)});
  WriteSeason(2001,
              {Game(2001, 1, 1, 2, 7, 3), Game(2001, 1, 3, 4, 7, 3), Game(2001, 3, 5, 6, 7, 3),
               Game(2001, 4, 5, 6, 7, 3), Game(2001, 4, 7, 8, 0, 0)});
  Load(2001, 2);
  // The last record is one past the final record of the week, so 1 and 3 stand for records 1 and
  // 2. A selected 5 less the two weeks of 2000 is week 3 of 2001, whose one record is number 3,
  // giving 3 and 4.
  const struct {
    float selected;
    int first;
    int last;
    int year;
  } cases[] = {
      {1, 1, 3, 2000},  // week 1 of 2000
      {2, 3, 4, 2000},  // the last week of a file: count + 1
      {3, 1, 3, 2001},  // week 1 of 2001
      {5, 3, 4, 2001},  // week 3 of 2001
      {6, 4, 6, 2001},  // week 4, the last
  };
  for (const auto& c : cases) {
    session_.Formula.FormulaParams[fpCurrentWeek] = c.selected;
    // Any value but 0 would do; it shows that opening a week resets the current game.
    session_.Records.CurrentGame = 9;
    const auto path = OpenWeekRecords(session_);
    EXPECT_EQ(session_.Records.WeekFirstRecord, c.first) << c.selected;
    EXPECT_EQ(session_.Records.WeekLastRecord, c.last) << c.selected;
    EXPECT_EQ(session_.Records.CurrentGame, 0);
    EXPECT_EQ(path, SeasonFilePath(folder_.path(), c.year));
  }
}

// Equal numbers mean an empty range at the place where the next week begins, here record 2, the
// game of week 3. When no later week exists there is no such place, and both are 0.
TEST_F(SeasonLoaderTest, OpenWeekRecordsOfAWeekWithoutRecords) {
  WriteSeason(2001, {Game(2001, 1, 1, 2, 7, 3), Game(2001, 3, 5, 6, 7, 3)});
  Load(2001, 1);
  // The axis has weeks 1 and 3; week position 2 of the season has no records
  // and a later week exists, so first and last are equal.
  session_.Formula.FormulaParams[fpCurrentWeek] = 2;
  OpenWeekRecords(session_);
  EXPECT_EQ(session_.Records.WeekFirstRecord, 2);
  EXPECT_EQ(session_.Records.WeekLastRecord, 2);
  // No later week: both 0.
  session_.Formula.FormulaParams[fpCurrentWeek] = 7;
  OpenWeekRecords(session_);
  EXPECT_EQ(session_.Records.WeekFirstRecord, 0);
  EXPECT_EQ(session_.Records.WeekLastRecord, 0);
}

TEST(YearsToLoad, ReadsTavexIni) {
  const struct {
    const char* ini;  // nullptr: no file
    // Values that give no positive number, and a missing file, fall back to 2. A trailing blank
    // does no harm, and "123" counts as 12.
    int years;
  } cases[] = {{nullptr, 2}, {"0", 2},  {"abc", 2}, {"5", 5},   {"1", 1},
               {"-3", 2},    {"3 ", 3}, {"10", 10}, {"123", 12}};
  for (const auto& c : cases) {
    // A new folder for each case, so the case without a file does not find one written by another.
    TempFolder folder;
    if (c.ini) WriteProfileString(folder.path() / "Tavex.ini", "Tavex", "Year to Load", c.ini);
    EXPECT_EQ(GetYearsToLoad(folder.path()), c.years) << (c.ini ? c.ini : "(none)");
  }
}

}  // namespace
}  // namespace tavex
