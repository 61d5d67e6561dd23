#include "entry/game_entry.h"

#include <gtest/gtest.h>

#include "entry/entry_fixture.h"
#include "platform/locale_numbers.h"
#include "season/team_tables.h"

namespace tavex {
namespace {

using testing::EntryTest;

// Boxes of the Input Stats window used below.
constexpr int kAwayScore = 3;
constexpr int kAwaySacks = 14;
constexpr int kAwayTopMin = 18;
constexpr int kAwayTopSec = 19;
constexpr int kHomeScore = 20;
constexpr int kHomeRushYards = 23;
constexpr int kHomeFumbles = 29;
constexpr int kHomeFumblesLost = 30;
constexpr int kHomeTopMin = 35;
constexpr int kHomeTopSec = 36;

class GameEntryTest : public EntryTest {
 protected:
  explicit GameEntryTest(int year = 2001, int seasons = 2) : EntryTest(year, seasons) {}

  // What the window shows of a game, read through the editor.
  GameEntry Shown(const GameHandle& handle, bool city = true) {
    GameRecord record;
    EXPECT_EQ(editor().ReadGame(handle, record), "");
    return ShowGameEntry(record, handle.year, city);
  }
  // Shows every game of every week of a season and saves it untouched.
  void SaveEverySeasonGameUntouched(int year, int weeks, bool city) {
    session().CityNames = city;
    for (int w = 1; w <= weeks; ++w) {
      const SeasonWeek week = Week(year, w);
      ASSERT_GT(week.games(), 0) << week.label();
      for (int g = 0; g < week.games(); ++g) {
        const GameHandle handle = *SeasonFileEditor::Handle(week, g);
        const EntryRefusal refusal = SaveGameEntry(editor(), handle, Shown(handle, city), city);
        ASSERT_FALSE(refusal.refused()) << week.label() << " game " << g << ": " << refusal.text;
      }
    }
  }
};

TEST_F(GameEntryTest, ShowsTheSuperBowl) {
  const GameEntry e = Shown(Game(2001, 21, 0));
  EXPECT_EQ(e.away.text, "St.Louis");
  EXPECT_EQ(e.away.team, 25);
  EXPECT_EQ(e.home.text, "New England");
  EXPECT_EQ(e.home.team, 18);
  EXPECT_EQ(e.surface_text, "Dome");
  EXPECT_EQ(e.boxes[kDateBox], "2/3/2002");
  EXPECT_EQ(e.boxes[kLineBox], "14");
  EXPECT_EQ(e.boxes[kTotalBox], "53");
  EXPECT_EQ(e.boxes[kAwayScore], "17");
  EXPECT_EQ(e.boxes[kHomeScore], "20");
  EXPECT_EQ(e.boxes[kAwayTopMin], "33");
  EXPECT_EQ(e.boxes[kAwayTopSec], "30");
  EXPECT_EQ(e.boxes[kHomeTopMin], "26");
  EXPECT_EQ(e.boxes[kHomeTopSec], "30");
  EXPECT_EQ(e.boxes[kHomeRushYards], "133");

  GameRecord r;
  r.AwayTopMin = 31;
  r.AwayTopSec = 5;
  r.HomeTopSec = 0;
  r.Spread = -35000;
  r.Total = 415000;
  r.Surface = 7;
  const GameEntry made = ShowGameEntry(r, 2001, false);
  EXPECT_EQ(made.boxes[kAwayTopMin], "31");
  EXPECT_EQ(made.boxes[kAwayTopSec], "05");
  EXPECT_EQ(made.boxes[kHomeTopSec], "00");
  EXPECT_EQ(made.boxes[kLineBox], "-3.5");
  EXPECT_EQ(made.boxes[kTotalBox], "41.5");
  EXPECT_EQ(made.surface_text, "???");
  EXPECT_EQ(made.surface, 7);
}

TEST_F(GameEntryTest, UntouchedSavesOfEvery2001GameLeaveTheFileAsItWas) {
  SaveEverySeasonGameUntouched(2001, 21, true);
  EXPECT_EQ(Bytes(2001), BundledBytes(2001));
  ExpectArraysEqualFreshLoad();
}

class LosAngelesTest : public GameEntryTest {
 protected:
  LosAngelesTest() : GameEntryTest(1994, 2) {}
};

TEST_F(LosAngelesTest, CityNamesKeepTheRaidersAndTheRams) {
  // Record 14: the Los Angeles Raiders (22) at San Francisco.
  const GameHandle handle = Game(1994, 1, 13);
  ASSERT_EQ(handle.record, 14);
  const GameEntry shown = Shown(handle, true);
  EXPECT_EQ(shown.away.text, "Los Angeles");
  EXPECT_EQ(shown.away.team, 22);

  SaveEverySeasonGameUntouched(1994, 21, true);
  EXPECT_EQ(Bytes(1994), BundledBytes(1994));
  ExpectArraysEqualFreshLoad();
  GameRecord record;
  ASSERT_EQ(editor().ReadGame(handle, record), "");
  EXPECT_EQ(record.AwayTeam, 22);

  // Typing the same name back keeps the shown team; picking the other
  // "Los Angeles" of the list stores the Rams.
  GameEntry typed = shown;
  typed.away = {"Los Angeles", kTyped};
  typed.boxes[kAwayScore] = "21";
  ASSERT_FALSE(SaveGameEntry(editor(), handle, typed, true).refused());
  ASSERT_EQ(editor().ReadGame(handle, record), "");
  EXPECT_EQ(record.AwayTeam, 22);
  const std::vector<ListTeam> list = TeamList(1994, true);
  ASSERT_EQ(list.size(), 31u);
  EXPECT_EQ(list[21].name, "Los Angeles");
  EXPECT_EQ(list[24].name, "Los Angeles");
  GameEntry picked = shown;
  picked.away = {list[24].name, list[24].team};
  ASSERT_FALSE(SaveGameEntry(editor(), handle, picked, true).refused());
  ASSERT_EQ(editor().ReadGame(handle, record), "");
  EXPECT_EQ(record.AwayTeam, 25);
  ExpectArraysEqualFreshLoad();
}

TEST_F(GameEntryTest, SuperBowlEditsReachTheirBytesAndSlots) {
  const GameHandle handle = Game(2001, 21, 0);
  const size_t base = SeasonArrays::SlotIndex(41, 0);
  const size_t line = SeasonArrays::LineIndex(41, 0);

  // 7 away sacks: byte 67 and slot 22, nothing else.
  std::string before = Bytes(2001);
  std::vector<int16_t> data = session().Arrays.GameData;
  GameEntry e = Shown(handle);
  e.boxes[kAwaySacks] = "7";
  ASSERT_FALSE(SaveGameEntry(editor(), handle, e, true).refused());
  EXPECT_EQ(Differences(before, Bytes(2001)), std::vector<size_t>{At(259, 67)});
  EXPECT_EQ(Bytes(2001)[At(259, 67)], 7);
  EXPECT_EQ(DataDifferences(data), std::vector<size_t>{base + SlotAwaySacks});
  ExpectArraysEqualFreshLoad();

  // Home fumbles 3, lost 1: both in the file, the fumbles lost in slot 13.
  e = Shown(handle);
  e.boxes[kHomeFumbles] = "3";
  e.boxes[kHomeFumblesLost] = "1";
  ASSERT_FALSE(SaveGameEntry(editor(), handle, e, true).refused());
  GameRecord r;
  ASSERT_EQ(editor().ReadGame(handle, r), "");
  EXPECT_EQ(r.HomeFumbles, 3);
  EXPECT_EQ(r.HomeFumblesLost, 1);
  EXPECT_EQ(session().Arrays.GameData[base + SlotHomeFumbles], 1);
  ExpectArraysEqualFreshLoad();

  // A new time of possession reaches slots 5 and 6.
  e = Shown(handle);
  e.boxes[kAwayTopMin] = "31";
  e.boxes[kAwayTopSec] = "05";
  e.boxes[kHomeTopMin] = "28";
  e.boxes[kHomeTopSec] = "55";
  ASSERT_FALSE(SaveGameEntry(editor(), handle, e, true).refused());
  EXPECT_EQ(session().Arrays.GameData[base + SlotAwayTop], 31 * 60 + 5);
  EXPECT_EQ(session().Arrays.GameData[base + SlotHomeTop], 28 * 60 + 55);
  ExpectArraysEqualFreshLoad();

  // Scores 0 and 0: a game not played, -1 and -1 in the slots.
  e = Shown(handle);
  e.boxes[kAwayScore] = "0";
  e.boxes[kHomeScore] = "0";
  ASSERT_FALSE(SaveGameEntry(editor(), handle, e, true).refused());
  EXPECT_EQ(session().Arrays.GameData[base + SlotAwayScore], -1);
  EXPECT_EQ(session().Arrays.GameData[base + SlotHomeScore], -1);
  ExpectArraysEqualFreshLoad();

  // Line -3.5, then an empty line.
  e = Shown(handle);
  e.boxes[kLineBox] = "-3.5";
  ASSERT_FALSE(SaveGameEntry(editor(), handle, e, true).refused());
  ASSERT_EQ(editor().ReadGame(handle, r), "");
  EXPECT_EQ(r.Spread, -35000);
  EXPECT_EQ(session().Arrays.GameLines[line], -3.5f);
  e.boxes[kLineBox] = "";
  ASSERT_FALSE(SaveGameEntry(editor(), handle, e, true).refused());
  ASSERT_EQ(editor().ReadGame(handle, r), "");
  EXPECT_EQ(r.Spread, 0);
  EXPECT_EQ(session().Arrays.GameLines[line], 0.0f);
  ExpectArraysEqualFreshLoad();
}

TEST_F(GameEntryTest, OtherFactorsAndCommentSurviveSaves) {
  const GameHandle handle = Game(2001, 21, 0);
  ASSERT_EQ(editor().SetFactor(handle, Factor::Injuries, -3), "");
  ASSERT_EQ(editor().SetFactor(handle, Factor::Weather, 6), "");
  ASSERT_EQ(editor().SetComment(handle, "Snow"), "");
  for (const char* score : {"21", "24", "17"}) {
    GameEntry e = Shown(handle);
    e.boxes[kAwayScore] = score;
    ASSERT_FALSE(SaveGameEntry(editor(), handle, e, true).refused());
  }
  GameRecord r;
  ASSERT_EQ(editor().ReadGame(handle, r), "");
  EXPECT_EQ(r.Injuries, -3);
  EXPECT_EQ(r.Weather, 6);
  EXPECT_EQ(r.Comment, "Snow" + std::string(71, ' '));
  EXPECT_EQ(r.AwayScore, 17);
  ExpectArraysEqualFreshLoad();
}

TEST_F(GameEntryTest, ValuesThatCannotBeStoredAreRefusedAloud) {
  struct Case {
    const char* what;
    int control;
    std::string text;
    std::string message;
    int team = kTyped;  // a team picked from the list rather than typed
  } cases[] = {
      // A box holds one number: "3-1" is no score of 3.
      {"a sum in a byte box", kAwayScore, "3-1",
       "Away Score must be a whole number from 0 to 255, not \"3-1\"."},
      {"a sum in a 16-bit box", kHomeRushYards, "120+12",
       "Home Rushing Yards must be a whole number from -32768 to 32767, not \"120+12\"."},
      {"a number and a word", kTotalBox, "41 points",
       "Total must be a number from 0 to 200, not \"41 points\"."},
      // A date of another season.
      {"a date long before", kDateBox, "01/01/1800",
       "Date must fall in the 2001 season, 07/01/2001 to 06/30/2002, not \"01/01/1800\"."},
      {"a date of the next season", kDateBox, "9/8/2002",
       "Date must fall in the 2001 season, 07/01/2001 to 06/30/2002, not \"9/8/2002\"."},
      // A name the team bore in other seasons only.
      {"a former city", kAwayTeamControl, "Houston",
       "Away Team \"Houston\" names no team of 2001; pick one from the list."},
      {"a former nickname", kHomeTeamControl, "Oilers",
       "Home Team \"Oilers\" names no team of 2001; pick one from the list."},
      {"a name with a blank before it", kAwayTeamControl, " Chicago",
       "Away Team \" Chicago\" names no team of 2001; pick one from the list."},
      // A paste of 200 KB: the message quotes one short line of it.
      {"a huge paste", kAwayTeamControl, std::string(200000, 'x'),
       "Away Team \"" + std::string(60, 'x') +
           "\u2026\" names no team of 2001; pick one from the list."},
      {"a paste of lines", kAwayScore, "12\r\n" + std::string(5000, '7'),
       "Away Score must be a whole number from 0 to 255, not \"12\u2026\"."},
      {"byte above 255", kAwayScore, "256",
       "Away Score must be a whole number from 0 to 255, not \"256\"."},
      {"byte below 0", kAwaySacks, "-1",
       "Away Sacks must be a whole number from 0 to 255, not \"-1\"."},
      {"byte rounding past 255", kAwayScore, "255.5",
       "Away Score must be a whole number from 0 to 255, not \"255.5\"."},
      // A fraction in a whole-number box is refused, never rounded: "3,5"
      // sacks are not 4, and the message names no decimal separator.
      {"a fraction of sacks", kAwaySacks, "3.5",
       "Away Sacks must be a whole number from 0 to 255, not \"3.5\"."},
      {"a fraction with the other separator", kAwaySacks, "3,5",
       "Away Sacks must be a whole number from 0 to 255, not \"3,5\"."},
      {"a fraction of rushing yards", kHomeRushYards, "1.5",
       "Home Rushing Yards must be a whole number from -32768 to 32767, not \"1.5\"."},
      {"a fraction of a second", kAwayTopSec, "30.5",
       "Away Possession Seconds must be a whole number from 0 to 255, not \"30.5\"."},
      {"a lone minus", kAwayScore, "-",
       "Away Score must be a whole number from 0 to 255, not \"-\"."},
      {"16-bit above 32767", kHomeRushYards, "40000",
       "Home Rushing Yards must be a whole number from -32768 to 32767, not \"40000\"."},
      {"line beyond currency", kLineBox, "99999999999999999999",
       "Line must be a number from -100 to 100, not \"99999999999999999999\"."},
      {"line beyond the stat file's", kLineBox, "99999",
       "Line must be a number from -100 to 100, not \"99999\"."},
      {"line just below", kLineBox, "-100.5",
       "Line must be a number from -100 to 100, not \"-100.5\"."},
      {"negative total", kTotalBox, "-1", "Total must be a number from 0 to 200, not \"-1\"."},
      {"total just above", kTotalBox, "200.0001",
       "Total must be a number from 0 to 200, not \"200.0001\"."},
      {"home team picked as the away team", kHomeTeamControl, "St.Louis",
       "Home Team \"St.Louis\" is the away team too: a team cannot play itself.", 25},
      {"away team typed as the home team", kAwayTeamControl, "New England",
       "Away Team \"New England\" is the home team too: a team cannot play itself."},
      {"no date", kDateBox, "9/2001", "Date must be in the format MM/DD/YYYY"},
      {"empty date", kDateBox, "", "Date must be in the format MM/DD/YYYY"},
      // In the format, but no day of the calendar: said so.
      {"no such day", kDateBox, "2/30/2002",
       "Date \"2/30/2002\" does not exist: February 2002 has 28 days."},
      {"day 0", kDateBox, "9/0/2001", "Date \"9/0/2001\" does not exist: there is no day 0."},
      {"no such month", kDateBox, "13/45/2001",
       "Date \"13/45/2001\" does not exist: there is no month 13; the format is MM/DD/YYYY."},
      {"unknown club", kAwayTeamControl, "Boston",
       "Away Team \"Boston\" names no team of 2001; pick one from the list."},
      {"no club", kHomeTeamControl, "",
       "Home Team \"\" names no team of 2001; pick one from the list."},
      {"unknown surface", kSurfaceControl, "Sand",
       "Surface must be Grass, Turf, Dome or ???, not \"Sand\"."},
  };
  const GameHandle handle = Game(2001, 21, 0);
  const std::string before = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;
  const std::vector<float> lines = session().Arrays.GameLines;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameEntry e = Shown(handle);
    e.boxes[kAwayScore] = "30";  // a good change that must not be written either
    if (c.control == kAwayTeamControl)
      e.away = {c.text, c.team};
    else if (c.control == kHomeTeamControl)
      e.home = {c.text, c.team};
    else if (c.control == kSurfaceControl)
      e.surface_text = c.text, e.surface = kTyped;
    else
      e.boxes[c.control] = c.text;
    const EntryRefusal refusal = SaveGameEntry(editor(), handle, e, true);
    EXPECT_EQ(refusal.text, c.message);
    EXPECT_EQ(refusal.control, c.control);
    EXPECT_EQ(Bytes(2001), before);
    EXPECT_EQ(session().Arrays.GameData, data);
    EXPECT_EQ(session().Arrays.GameLines, lines);
  }

  // A pick from a team list saves the whole game: an unreadable date stops it.
  GameEntry e = Shown(handle);
  e.boxes[kDateBox] = "9/2001";
  e.away = {"Arizona", 1};
  const EntryRefusal refusal = SaveGameEntry(editor(), handle, e, true);
  EXPECT_EQ(refusal.text, DateFormatMessage());
  EXPECT_EQ(refusal.control, kDateBox);
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameData, data);
}

TEST(GameEntryConversionTest, WholeNumbersAreStoredAsTyped) {
  struct Case {
    int box;
    std::string text;
    int expected;
  } cases[] = {
      {kAwayScore, "24", 24},
      {kAwayScore, "255", 255},
      {kAwayScore, "", 0},
      {kAwayScore, " 12 ", 12},
      {kAwayScore, "-0", 0},
      {kAwayScore, "24.0", 24},
      {kHomeRushYards, "-12", -12},
      {kHomeRushYards, "-32768", -32768},
      {kHomeRushYards, "32767", 32767},
      {kAwayTopSec, "05", 5},
  };
  for (const Case& c : cases) {
    GameRecord r;
    r.HomeTeam = 3, r.AwayTeam = 4;
    GameEntry e = ShowGameEntry(r, 2001, true);
    e.boxes[c.box] = c.text;
    ASSERT_FALSE(ApplyGameEntry(e, 2001, true, r).refused()) << c.text;
    const int stored = c.box == kAwayScore    ? r.AwayScore
                       : c.box == kAwayTopSec ? r.AwayTopSec
                                              : r.HomeRushYards;
    EXPECT_EQ(stored, c.expected) << EntryBoxName(c.box) << " \"" << c.text << "\"";
  }

  // Lines to four decimals; dates by the short date rules; picked surfaces.
  GameRecord r;
  r.HomeTeam = 3, r.AwayTeam = 4;
  GameEntry e = ShowGameEntry(r, 2001, true);
  e.boxes[kLineBox] = "-.5";
  e.boxes[kTotalBox] = "41.25";
  e.boxes[kDateBox] = "9/9/2001";
  e.surface = 1;
  ASSERT_FALSE(ApplyGameEntry(e, 2001, true, r).refused());
  EXPECT_EQ(r.Spread, -5000);
  EXPECT_EQ(r.Total, 412500);
  EXPECT_EQ(rt::DateText(r.GameDate), "9/9/2001");
  EXPECT_EQ(r.Surface, 1);
  // A stored surface code above 3 shows "???" and stays unless one is picked.
  r.Surface = 9;
  e = ShowGameEntry(r, 2001, true);
  e.surface = kTyped;
  ASSERT_FALSE(ApplyGameEntry(e, 2001, true, r).refused());
  EXPECT_EQ(r.Surface, 9);
  e.surface_text = "Turf";
  ASSERT_FALSE(ApplyGameEntry(e, 2001, true, r).refused());
  EXPECT_EQ(r.Surface, 1);
}

// The boxes under a decimal comma and day.month.year dates, as in Germany:
// shown and read with them, stored as the same numbers and days.
TEST(GameEntryConversionTest, TheLocalesSeparatorsAreShownAndRead) {
  const EntrySeparators german{',', {rt::DateOrder::DayMonthYear, '.'}};
  GameRecord r;
  r.HomeTeam = 3, r.AwayTeam = 4;
  r.Spread = -35000;
  r.Total = 412500;
  r.GameDate = *rt::ParseDate("9/9/2001");
  GameEntry e = ShowGameEntry(r, 2001, true, german);
  EXPECT_EQ(e.boxes[kLineBox], "-3,5");
  EXPECT_EQ(e.boxes[kTotalBox], "41,25");
  EXPECT_EQ(e.boxes[kDateBox], "09.09.2001");
  // What is shown is kept as it is.
  GameRecord kept = r;
  ASSERT_FALSE(ApplyGameEntry(e, 2001, true, kept, german).refused());
  EXPECT_EQ(EncodeGameRecord(kept), EncodeGameRecord(r));

  e.boxes[kLineBox] = "3,5";
  e.boxes[kTotalBox] = "44";
  e.boxes[kDateBox] = "3.2.2002";
  e.boxes[kAwayScore] = "24";
  ASSERT_FALSE(ApplyGameEntry(e, 2001, true, r, german).refused());
  EXPECT_EQ(r.Spread, 35000);
  EXPECT_EQ(r.Total, 440000);
  EXPECT_EQ(rt::DateText(r.GameDate), "2/3/2002");  // the 3rd of February
  EXPECT_EQ(r.AwayScore, 24);
  EXPECT_EQ(ShowGameEntry(r, 2001, true, german).boxes[kDateBox], "03.02.2002");
  // A date in another form is refused naming the form shown, as is a date
  // of another season, in that form.
  const struct {
    const char* text;
    const char* message;
  } dates[] = {
      {"2/3/2002", "Date must be in the format DD.MM.YYYY"},
      {"12.30.2001",
       "Date \"12.30.2001\" does not exist: there is no month 30; the format is DD.MM.YYYY."},
      {"31.02.2002", "Date \"31.02.2002\" does not exist: February 2002 has 28 days."},
      {"31.4.2002", "Date \"31.4.2002\" does not exist: April 2002 has 30 days."},
      {"3.2.2003",
       "Date must fall in the 2001 season, 01.07.2001 to 30.06.2002, not \"3.2.2003\"."},
  };
  for (const auto& d : dates) {
    GameRecord unchanged = r;
    e = ShowGameEntry(r, 2001, true, german);
    e.boxes[kDateBox] = d.text;
    const EntryRefusal refusal = ApplyGameEntry(e, 2001, true, unchanged, german);
    EXPECT_EQ(refusal.text, d.message);
    EXPECT_EQ(refusal.control, kDateBox);
    EXPECT_EQ(EncodeGameRecord(unchanged), EncodeGameRecord(r)) << d.text;
  }
  // A period is no decimal point under a comma: "3.5" is refused, naming the
  // box and the separator it takes, never read as 35 or 3.
  const GameRecord stored = r;
  const struct {
    int box;
    const char* text;
    const char* message;
  } periods[] = {
      {kLineBox, "3.5",
       "Line must be a number from -100 to 100 typed with the decimal separator \",\", not "
       "\"3.5\"."},
      {kLineBox, "-7.5",
       "Line must be a number from -100 to 100 typed with the decimal separator \",\", not "
       "\"-7.5\"."},
      {kTotalBox, "44.5",
       "Total must be a number from 0 to 200 typed with the decimal separator \",\", not "
       "\"44.5\"."},
      // A whole-number box names no separator: it takes none.
      {kAwayScore, "24.0", "Away Score must be a whole number from 0 to 255, not \"24.0\"."},
      {kAwayScore, "24,5", "Away Score must be a whole number from 0 to 255, not \"24,5\"."},
  };
  for (const auto& p : periods) {
    e = ShowGameEntry(r, 2001, true, german);
    e.boxes[p.box] = p.text;
    const EntryRefusal refusal = ApplyGameEntry(e, 2001, true, r, german);
    EXPECT_EQ(refusal.text, p.message);
    EXPECT_EQ(refusal.control, p.box);
    EXPECT_EQ(EncodeGameRecord(r), EncodeGameRecord(stored)) << p.text;
  }
  // And a comma under a decimal point.
  GameRecord plain = r;
  e = ShowGameEntry(plain, 2001, true);
  e.boxes[kLineBox] = "3,5";
  EXPECT_EQ(ApplyGameEntry(e, 2001, true, plain).text,
            "Line must be a number from -100 to 100 typed with the decimal separator \".\", not "
            "\"3,5\".");
  // The refusal quotes the range with the comma too.
  e = ShowGameEntry(r, 2001, true, german);
  e.boxes[kTotalBox] = "200,5";
  EXPECT_EQ(ApplyGameEntry(e, 2001, true, r, german).text,
            "Total must be a number from 0 to 200, not \"200,5\".");
}

// Games the import would refuse are refused here too, and a placeholder of
// the schedule (home team = away team) keeps its other boxes editable.
TEST(GameEntryConversionTest, TeamsOfTheSeasonAndPlaceholders) {
  // Team 31 plays from 1999 on.
  GameRecord r;
  r.HomeTeam = 3, r.AwayTeam = 4;
  GameEntry e = ShowGameEntry(r, 1998, true);
  e.away = {TeamNameOf(31, 1998, true), 31};
  const EntryRefusal late = ApplyGameEntry(e, 1998, true, r);
  EXPECT_EQ(late.control, kAwayTeamControl);
  EXPECT_NE(late.text.find("did not play in 1998"), std::string::npos) << late.text;
  EXPECT_EQ(r.AwayTeam, 4);
  ASSERT_FALSE(ApplyGameEntry(e, 1999, true, r).refused());
  EXPECT_EQ(r.AwayTeam, 31);

  // A typed name is the team that bore it that season.
  const struct {
    const char* name;
    int year;
    int team;  // -1: refused
  } names[] = {
      {"Houston", 1996, 12},  {"Houston", 1997, -1},     {"Houston", 2001, -1},
      {"Oilers", 1998, 12},   {"Oilers", 1999, -1},      {"Titans", 1999, 12},
      {"Phoenix", 1990, 1},   {"Phoenix", 1995, -1},     {"St.Louis", 1986, 1},
      {"St.Louis", 1990, -1}, {"St.Louis", 1996, 25},    {"Baltimore", 1990, -1},
      {"Baltimore", 1996, 3}, {"Los Angeles", 1990, 25}, {"Browns", 1990, 3},
  };
  for (const auto& n : names) {
    GameRecord game;
    game.HomeTeam = 4, game.AwayTeam = 6;
    GameEntry typed = ShowGameEntry(game, n.year, true);
    typed.away = {n.name, kTyped};
    const EntryRefusal refusal = ApplyGameEntry(typed, n.year, true, game);
    if (n.team < 0) {
      EXPECT_EQ(refusal.text, std::string("Away Team \"") + n.name + "\" names no team of " +
                                  std::to_string(n.year) + "; pick one from the list.");
      EXPECT_EQ(game.AwayTeam, 6);
    } else {
      EXPECT_FALSE(refusal.refused()) << n.name << " " << n.year << ": " << refusal.text;
      EXPECT_EQ(game.AwayTeam, n.team) << n.name << " " << n.year;
    }
  }

  // A name holding a character that does not show is refused with the
  // character shown by its code: an invisible mark is no longer invisible,
  // and a reversing mark cannot turn the message.
  const std::pair<const char*, const char*> disguised[] = {
      {"\u200FSt.Louis", "<U+200F>St.Louis"},
      {"St.\u200BLouis", "St.<U+200B>Louis"},
      {"Rams\u202E is fine", "Rams<U+202E> is fine"},
  };
  for (const auto& [name, shown] : disguised) {
    GameRecord game;
    game.HomeTeam = 4, game.AwayTeam = 6;
    GameEntry typed = ShowGameEntry(game, 1996, true);
    typed.home = {name, kTyped};
    EXPECT_EQ(
        ApplyGameEntry(typed, 1996, true, game).text,
        std::string("Home Team \"") + shown + "\" names no team of 1996; pick one from the list.");
    EXPECT_EQ(game.HomeTeam, 4);
  }

  GameRecord placeholder;
  placeholder.HomeTeam = placeholder.AwayTeam = 0;
  e = ShowGameEntry(placeholder, 2001, true);
  e.boxes[kDateBox] = "1/13/2002";
  ASSERT_FALSE(ApplyGameEntry(e, 2001, true, placeholder).refused());
  e = ShowGameEntry(placeholder, 2001, true);
  e.boxes[kHomeScore] = "21";
  const EntryRefusal score = ApplyGameEntry(e, 2001, true, placeholder);
  EXPECT_EQ(score.control, kHomeScore);
  EXPECT_NE(score.text.find("placeholder"), std::string::npos) << score.text;
  EXPECT_EQ(placeholder.HomeScore, 0);
  // The box named is the score that is not 0, however the 0 was typed.
  for (const char* zero : {"00", " 0", "0.0"}) {
    e.boxes[kAwayScore] = zero;
    EXPECT_EQ(ApplyGameEntry(e, 2001, true, placeholder).control, kHomeScore) << zero;
  }
  e.boxes[kAwayScore] = "7";
  EXPECT_EQ(ApplyGameEntry(e, 2001, true, placeholder).control, kAwayScore);
  e.boxes[kAwayScore] = "0";
  // Its teams picked, it takes the score.
  e.away = {TeamNameOf(7, 2001, true), 7};
  e.home = {TeamNameOf(9, 2001, true), 9};
  ASSERT_FALSE(ApplyGameEntry(e, 2001, true, placeholder).refused());
  EXPECT_EQ(placeholder.HomeScore, 21);
}

TEST(GameEntryKeysTest, KeysEachBoxTakes) {
  struct Case {
    int box;
    char key;
    bool passes;
  } cases[] = {
      {kAwayScore, '7', true},  {kAwayScore, '.', true},  {kAwayScore, '-', true},
      {kAwayScore, '/', false}, {kAwayScore, 'a', false}, {kAwayScore, ' ', false},
      {kAwayScore, ',', true},  {kDateBox, '/', true},    {kDateBox, 'x', false},
      {kLineBox, '\b', true},   {kLineBox, '\r', true},   {kLineBox, '+', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EntryKeyPasses(c.box, c.key), c.passes) << c.box << " '" << c.key << "'";

  // Under a decimal comma and a date period.
  const EntrySeparators german{',', {rt::DateOrder::DayMonthYear, '.'}};
  const Case german_cases[] = {
      {kLineBox, ',', true}, {kAwayScore, ',', true}, {kDateBox, '.', true},
      {kDateBox, '/', true}, {kAwayScore, '.', true}, {kLineBox, '/', false},
      {kLineBox, '.', true},
  };
  for (const Case& c : german_cases)
    EXPECT_EQ(EntryKeyPasses(c.box, c.key, german), c.passes) << c.box << " '" << c.key << "'";
}

TEST(LinesCellTest, CellsConvertOrAreRefused) {
  struct Case {
    std::string text;
    std::optional<int64_t> value;
  } cases[] = {
      {"", 0},
      {"-3.5", -35000},
      {"7", 70000},
      {"0", 0},
      {"-.5", -5000},
      {"41.", 410000},
      {"47.25", 472500},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"5-3", std::nullopt},
      {"--3", std::nullopt},
      {"3 ", 30000},
      {"1e3", 10000000},
      {"3,5", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LinesCellValue(c.text), c.value) << "\"" << c.text << "\"";

  // Under a decimal comma the comma is the separator, and the period is not.
  EXPECT_EQ(LinesCellValue("-3,5", ','), -35000);
  EXPECT_EQ(LinesCellValue("-3.5", ','), std::nullopt);
  EXPECT_EQ(LineText(-35000, ','), "-3,5");

  // A typed key starts the editor alone; Enter, Tab or no key keep the cell.
  EXPECT_EQ(LinesEditorText('7', "3"), "7");
  EXPECT_EQ(LinesEditorText('-', "-3"), "-");
  EXPECT_EQ(LinesEditorText(0, "-3"), "-3");
  EXPECT_EQ(LinesEditorText(13, "-3"), "-3");
  EXPECT_EQ(LinesEditorText(9, "-3"), "-3");
}

class EnterLinesTest : public GameEntryTest {
 protected:
  std::vector<LinesTexts> Texts(const SeasonWeek& week) {
    std::vector<GameRecord> games;
    EXPECT_EQ(editor().ReadWeek(week, games), "");
    std::vector<LinesTexts> texts;
    for (const LinesRow& row : LinesRows(games, week.year, true))
      texts.push_back({row.line, row.total});
    return texts;
  }
};

TEST_F(EnterLinesTest, Week17RowsAreItsFifteenRecords) {
  const SeasonWeek week = Week(2001, 17);
  EXPECT_EQ(week.first_record, 234);
  std::vector<GameRecord> games;
  ASSERT_EQ(editor().ReadWeek(week, games), "");
  const std::vector<LinesRow> rows = LinesRows(games, 2001, true);
  ASSERT_EQ(rows.size(), 15u);
  // Lines and totals as stored: record 234 and record 248.
  EXPECT_EQ(rows[0].home, "Carolina");
  EXPECT_EQ(rows[0].away, "New England");
  EXPECT_EQ(rows[0].line, "6.5");
  EXPECT_EQ(rows[0].total, "36");
  EXPECT_EQ(rows[14].line, "-10");
  EXPECT_EQ(rows[14].total, "37.5");
  EXPECT_EQ(LinesRows(games, 2001, false)[14].home, "Ravens");
}

TEST_F(EnterLinesTest, EnterWritesTheWeekInOneRewrite) {
  const SeasonWeek week = Week(2001, 17);
  std::vector<LinesTexts> texts = Texts(week);
  const std::string before = Bytes(2001);
  const std::vector<float> lines = session().Arrays.GameLines;

  // Untouched: the file stays byte for byte.
  ASSERT_EQ(SaveWeekLines(editor(), week, texts), "");
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameLines, lines);

  // "-3.5" on row 3: record 236's Spread and its line only.
  texts[2].line = "-3.5";
  ASSERT_EQ(SaveWeekLines(editor(), week, texts), "");
  GameRecord r;
  ASSERT_EQ(editor().ReadGame(*SeasonFileEditor::Handle(week, 2), r), "");
  EXPECT_EQ(r.Spread, -35000);
  for (size_t at : Differences(before, Bytes(2001))) {
    EXPECT_GE(at, At(236, 14));
    EXPECT_LT(at, At(236, 22));
  }
  const size_t line = SeasonArrays::LineIndex(37, 2);
  EXPECT_EQ(session().Arrays.GameLines[line], -3.5f);
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != line) {
      EXPECT_EQ(session().Arrays.GameLines[i], lines[i]) << i;
    }
  ExpectArraysEqualFreshLoad();

  // An empty line stores 0.
  texts[4].line = "";
  ASSERT_EQ(SaveWeekLines(editor(), week, texts), "");
  ASSERT_EQ(editor().ReadGame(*SeasonFileEditor::Handle(week, 4), r), "");
  EXPECT_EQ(r.Spread, 0);
  ExpectArraysEqualFreshLoad();
}

TEST_F(EnterLinesTest, ARowThatDoesNotConvertKeepsItsRecordWhole) {
  const SeasonWeek week = Week(2001, 17);
  std::vector<LinesTexts> texts = Texts(week);
  const std::string before = Bytes(2001);
  texts[2] = {"-", "40"};     // the total is good, the line is not: neither is written
  texts[5].total = "1.2.3";   // likewise the other way round
  texts[9] = {"-7", "44.5"};  // a good row is written
  const std::string refusals = SaveWeekLines(editor(), week, texts);
  EXPECT_EQ(refusals,
            "Row 3: Line must be a number from -100 to 100, not \"-\".\r\n"
            "Row 6: O / U must be a number from 0 to 200, not \"1.2.3\".");
  std::vector<size_t> changed = Differences(before, Bytes(2001));
  ASSERT_FALSE(changed.empty());
  for (size_t at : changed) {
    EXPECT_GE(at, At(243, 14));
    EXPECT_LT(at, At(243, 30));
  }
  ExpectArraysEqualFreshLoad();
}

// Lines and totals the stat-file import would refuse are refused by the grid
// too, quoting the import's ranges; nothing of the week is written.
TEST_F(EnterLinesTest, LinesAndTotalsOutsideTheStatFilesRangesAreRefused) {
  const SeasonWeek week = Week(2001, 17);
  const struct {
    LinesTexts row;
    const char* refusal;
  } cases[] = {
      {{"99999", "40"}, "Row 4: Line must be a number from -100 to 100, not \"99999\"."},
      {{"-100.5", "40"}, "Row 4: Line must be a number from -100 to 100, not \"-100.5\"."},
      {{"3", "200.5"}, "Row 4: O / U must be a number from 0 to 200, not \"200.5\"."},
      {{"3", "-1"}, "Row 4: O / U must be a number from 0 to 200, not \"-1\"."},
      // Past the end as typed, though it rounds onto it: the import refuses it too.
      {{"100.00004", "40"}, "Row 4: Line must be a number from -100 to 100, not \"100.00004\"."},
      {{"3", "200.00001"}, "Row 4: O / U must be a number from 0 to 200, not \"200.00001\"."},
  };
  const std::string before = Bytes(2001);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    std::vector<LinesTexts> texts = Texts(week);
    texts[3] = c.row;
    EXPECT_EQ(SaveWeekLines(editor(), week, texts), c.refusal);
    EXPECT_EQ(Bytes(2001), before);
    ExpectArraysEqualFreshLoad();
  }
  // The separator the grid does not take is refused by name: "3.5" under a
  // decimal comma is neither 35 nor 3.
  const struct {
    LinesTexts row;
    char separator;
    const char* refusal;
  } separators[] = {
      {{"3.5", "40"},
       ',',
       "Row 4: Line must be a number from -100 to 100 typed with the decimal separator \",\", "
       "not \"3.5\"."},
      {{"3", "44.5"},
       ',',
       "Row 4: O / U must be a number from 0 to 200 typed with the decimal separator \",\", "
       "not \"44.5\"."},
      {{"-7,5", "40"},
       '.',
       "Row 4: Line must be a number from -100 to 100 typed with the decimal separator \".\", "
       "not \"-7,5\"."},
  };
  for (const auto& c : separators) {
    SCOPED_TRACE(c.refusal);
    std::vector<LinesTexts> texts = Texts(week);
    for (LinesTexts& row : texts)
      row.line = rt::WithSeparator(row.line, c.separator),
      row.total = rt::WithSeparator(row.total, c.separator);
    texts[3] = c.row;
    EXPECT_EQ(SaveWeekLines(editor(), week, texts, c.separator), c.refusal);
    EXPECT_EQ(Bytes(2001), before);
  }
  // The ends of the ranges are stored.
  std::vector<LinesTexts> texts = Texts(week);
  texts[3] = {"-100", "200"};
  ASSERT_EQ(SaveWeekLines(editor(), week, texts), "");
  GameRecord r;
  ASSERT_EQ(editor().ReadGame(*SeasonFileEditor::Handle(week, 3), r), "");
  EXPECT_EQ(r.Spread, -1000000);
  EXPECT_EQ(r.Total, 2000000);
  ExpectArraysEqualFreshLoad();
}

TEST_F(EnterLinesTest, LinesReachTheWeekTheGridShows) {
  // The week menu selects Wk 5; then the formula editor's refresh brings
  // back the week box's Wk 17. The grid still shows Wk 5 and writes there.
  session().Formula.FormulaParams[fpCurrentWeek] = LinesMenuWeek(session().Arrays, 5);
  SeasonWeek week5;
  ASSERT_EQ(editor().OpenWeekRecords(week5), "");
  EXPECT_EQ(week5.label(), "Wk 5 of 2001");
  EXPECT_EQ(
      session()
          .Arrays.WeekLabels[static_cast<int>(session().Formula.FormulaParams[fpCurrentWeek]) - 1],
      "Wk 5 of 2001");
  std::vector<LinesTexts> texts = Texts(week5);
  seasons_->Select(2001, 17);
  const std::string before = Bytes(2001);
  texts[0].total = "51";
  ASSERT_EQ(SaveWeekLines(editor(), week5, texts), "");
  for (size_t at : Differences(before, Bytes(2001))) {
    EXPECT_GE(at, At(week5.first_record, 22));
    EXPECT_LT(at, At(week5.first_record, 30));
  }
  EXPECT_EQ(session().Arrays.GameLines[SeasonArrays::LineIndex(25, 0) + 1], 51.0f);
  ExpectArraysEqualFreshLoad();

  // A grid that no longer matches its week writes nothing.
  texts.pop_back();
  const std::string now = Bytes(2001);
  EXPECT_NE(SaveWeekLines(editor(), week5, texts), "");
  EXPECT_EQ(Bytes(2001), now);
}

TEST_F(EnterLinesTest, AMissingSeasonFileIsNotCreated) {
  const SeasonWeek week = Week(2001, 17);
  const std::vector<LinesTexts> texts = Texts(week);
  std::filesystem::remove(File(2001));
  const std::vector<float> lines = session().Arrays.GameLines;
  SeasonWeek found;
  EXPECT_NE(editor().OpenWeekRecords(found).find("is missing"), std::string::npos);
  EXPECT_NE(SaveWeekLines(editor(), week, texts).find("is missing"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(File(2001)));
  EXPECT_EQ(session().Arrays.GameLines, lines);
}

}  // namespace
}  // namespace tavex
