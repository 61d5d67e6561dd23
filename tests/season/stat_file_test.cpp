/*
 * Holds the stat-file reader to its behaviour on text built in memory and on two week files from
 * the test data. Text goes into ParseStatFile, which either returns true and fills a vector of
 * StatLine (record, action and starting line number) or returns false with a message and an empty
 * vector. Values are cut at commas and line ends, and each run of 43 makes a game, so the expected
 * messages count both lines and values. GameLine and kGame supply a valid game, and the refusal
 * tests spoil one thing in it so that the message can have only one cause.
 */
#include "season/stat_file.h"

#include <gtest/gtest.h>

#include "platform/dates.h"
#include "platform/file_io.h"
#include "season/record_checks.h"
#include "support/test_data.h"

namespace tavex {
namespace {

// A game line of 43 values: the first ten as given, the 32 box-score values
// numbered 11 to 42 by their position, then the action.
std::string GameLine(const std::string& first_ten, const std::string& action = "0") {
  // The result carries no line end, so a caller can join lines with CR LF, LF or nothing.
  // Numbering the box scores by position makes a swapped field show up as a wrong number: value 20
  // holds 20, so a field that reads 21 took its neighbour's value.
  std::string line = first_ten;
  for (int v = 11; v <= 42; ++v)
    line.append(",").append(std::to_string(v));
  return line.append(",").append(action);
}

// Values 1 to 10 of a valid game: season 2001, week 3, surface 1, team 6 away at team 3, spread
// -2.5, total 41, score 10 to 24. It has no trailing comma because GameLine puts one before value
// 11; adding one here would insert an empty value and shift the rest.
const std::string kGame = R"(2001,3,"09/23/2001",1,6,3,-2.5,41,10,24)";

// Splitting works on one line and judges no value. Blanks around a value are dropped, a comma
// inside quotes is kept, text between a closing quote and the next comma is discarded, and a quote
// left open takes the rest of the line, comma included. An empty place still counts, so "1,2,"
// gives three values, the last one empty.
TEST(SplitStatValues, FollowsSequentialInput) {
  const struct {
    std::string line;
    std::vector<std::string> values;
  } cases[] = {
      {"1,2,3", {"1", "2", "3"}},
      {"  1 ,\t2  ,3", {"1", "2", "3"}},
      {R"(2001,"09/09/2001",0)", {"2001", "09/09/2001", "0"}},
      {R"("a,b" ,"c")", {"a,b", "c"}},
      {R"("abc"xyz,4)", {"abc", "4"}},
      {R"("open,5)", {"open,5"}},
      {"1,,3", {"1", "", "3"}},
      {"1,2,", {"1", "2", ""}},
      {"7", {"7"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SplitStatValues(c.line), c.values) << c.line;
}

TEST(ParseStatFile, ReadsEveryFieldInFileOrder) {
  std::vector<StatLine> lines;
  std::string error;
  // The CR LF follows value 43 directly, so the action reads as -1 only if the line end is cut off
  // first.
  ASSERT_TRUE(ParseStatFile(GameLine(kGame, "-1") + "\r\n", lines, error)) << error;
  ASSERT_EQ(lines.size(), 1u);
  const GameRecord& r = lines[0].record;
  EXPECT_EQ(lines[0].action, -1);
  EXPECT_EQ(lines[0].line_number, 1);
  EXPECT_EQ(r.Year, 2001);
  EXPECT_EQ(r.Week, 3);
  // The month comes first in the file's date text, while DateSerial takes year, month, day.
  EXPECT_EQ(r.GameDate, rt::DateSerial(2001, 9, 23));
  EXPECT_EQ(r.Surface, 1);
  EXPECT_EQ(r.AwayTeam, 6);
  EXPECT_EQ(r.HomeTeam, 3);
  // Spread and total are held as whole ten-thousandths: -2.5 becomes -25000 and 41 becomes 410000.
  // An expected value written in plain points would be wrong by that factor.
  EXPECT_EQ(r.Spread, -25000);
  EXPECT_EQ(r.Total, 410000);
  EXPECT_EQ(r.AwayScore, 10);
  EXPECT_EQ(r.HomeScore, 24);
  // The away block, then the home block, each in the file's own order.
  const int away[16] = {r.AwayRushYards, r.AwayRushAtt,      r.AwayPassComp,    r.AwayPassAtt,
                        r.AwayPassYards, r.AwayInt,          r.AwayFumbles,     r.AwayFumblesLost,
                        r.AwayPenalties, r.AwayPenaltyYards, r.AwayReturnYards, r.AwayFirstDowns,
                        r.AwaySacks,     r.AwaySackYards,    r.AwayTopMin,      r.AwayTopSec};
  const int home[16] = {r.HomeRushYards, r.HomeRushAtt,      r.HomePassComp,    r.HomePassAtt,
                        r.HomePassYards, r.HomeInt,          r.HomeFumbles,     r.HomeFumblesLost,
                        r.HomePenalties, r.HomePenaltyYards, r.HomeReturnYards, r.HomeFirstDowns,
                        r.HomeSacks,     r.HomeSackYards,    r.HomeTopMin,      r.HomeTopSec};
  // The away block covers values 11 to 26 and the home block 27 to 42, so element i must equal 11
  // + i or 27 + i. For example, AwayTopSec is away[15] and holds 26, and HomeRushYards is home[0]
  // and holds 27.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(away[i], 11 + i) << "away value " << 11 + i;
    EXPECT_EQ(home[i], 27 + i) << "home value " << 27 + i;
  }
  // A stat line has no value for the comment or the four ratings below: 10 + 32 + 1 values are
  // used up by the other fields. The record still needs definite contents, which are a comment of
  // 75 blanks and zeros.
  EXPECT_EQ(r.Comment, std::string(75, ' '));
  EXPECT_EQ(r.Injuries + r.Psychological + r.Situation + r.Weather, 0);
}

TEST(ParseStatFile, LineEndsAndBlankLines) {
  const std::string game = GameLine(kGame);
  // The three texts differ in line ends, in whether the last line has one, and in empty or
  // blank-only lines before, between and after the games. Each must give exactly two games, so a
  // blank line neither starts a game nor adds an empty value to one.
  const std::string texts[] = {
      game + "\r\n" + game + "\r\n",
      game + "\n" + game,
      "\r\n" + game + "\n  \n" + game + "\n\n",
  };
  for (const std::string& text : texts) {
    std::vector<StatLine> lines;
    std::string error;
    ASSERT_TRUE(ParseStatFile(text, lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].record, lines[1].record);
  }
}

TEST(ParseStatFile, RealWeekFile) {
  std::vector<StatLine> lines;
  std::string error;
  // Unlike the tests that pass text, this one goes through ReadStatFile, which takes a path.
  ASSERT_TRUE(ReadStatFile(testing::TestDataFolder() / "import-2001" / "wk21.01", lines, error));
  ASSERT_EQ(lines.size(), 1u);
  const GameRecord& r = lines[0].record;
  EXPECT_EQ(r.Week, 21);
  // A game of the 2001 season may fall in the next calendar year, so the year value and the date's
  // year differ here.
  EXPECT_EQ(r.GameDate, rt::DateSerial(2002, 2, 3));
  EXPECT_EQ(r.HomeTeam, 18);
  EXPECT_EQ(r.AwayTeam, 25);
  EXPECT_EQ(r.Spread, 140000);
  EXPECT_EQ(r.HomeScore, 20);
  EXPECT_EQ(r.AwayScore, 17);
}

// A file saved by an editor that starts UTF-8 text with a byte-order mark
// reads as the same games; a mark anywhere else is no number.
TEST(ParseStatFile, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string week = *ReadFileBytes(testing::TestDataFolder() / "import-2001" / "wk01.01");
  std::vector<StatLine> plain, marked;
  std::string error;
  ASSERT_TRUE(ParseStatFile(week, plain, error)) << error;
  ASSERT_TRUE(ParseStatFile(mark + week, marked, error)) << error;
  ASSERT_EQ(marked.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i)
    EXPECT_EQ(marked[i].record, plain[i].record) << i;
  EXPECT_FALSE(ParseStatFile(GameLine(kGame) + "\r\n" + mark + GameLine(kGame), marked, error));
  // Only the first 25 characters are compared, up to the opening quote, which leaves the quoted
  // mark bytes out of the expectation.
  EXPECT_EQ(error.substr(0, 25), "Line 2, value 1 (year): \"") << error;
}

// The spread and total ranges of a stat file are the ones the entry windows
// quote.
TEST(ParseStatFile, SpreadAndTotalRangesAreTheSharedOnes) {
  // These texts come from the shared range constants, and the cases below expect the same words
  // inside the parser's messages. Changing a range therefore has to change both together.
  EXPECT_EQ(RangeText(kSpreadRange), "-100 to 100");
  EXPECT_EQ(RangeText(kTotalRange), "0 to 200");
  const struct {
    std::string first_ten;
    std::string fault;
  } cases[] = {
      {R"(2001,3,"09/23/2001",1,6,3,100.5,41,10,24)",
       "value 7 (spread): 100.5 is outside -100 to 100"},
      {R"(2001,3,"09/23/2001",1,6,3,-2.5,200.5,10,24)",
       "value 8 (total): 200.5 is outside 0 to 200"},
  };
  for (const auto& c : cases) {
    std::vector<StatLine> lines;
    std::string error;
    EXPECT_FALSE(ParseStatFile(GameLine(c.first_ten), lines, error));
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

TEST(ParseStatFile, RejectsTheWholeFileAtItsFirstFault) {
  const std::string good = GameLine(kGame);
  const struct {
    std::string second_line;
    std::string error;
  } cases[] = {
      // Values may run on into a next game: a file that ends inside one is refused.
      {GameLine(kGame) + ",5",
       "The file ends inside the game that starts on line 2 (at its value 44): it has 1 value, "
       "and a game is 43 values."},
      {kGame + ",1,2,3",
       "The file ends inside the game that starts on line 2: it has 13 values, and a game is 43 "
       "values."},
      {GameLine(R"(2001,3,"09/23/2001",1,6,3,-2.5,41,ten,24)"),
       "Line 2, value 9 (away score): \"ten\" is not a number."},
      {GameLine(R"(2001,3,"09/23/2001",1,6,3,-2.5,41,,24)"),
       "Line 2, value 9 (away score): it is empty, not a number."},
      {GameLine(R"(2001,3,"09/23/2001",256,6,3,-2.5,41,10,24)"),
       "Line 2, value 4 (surface): 256 is outside 0 to 255."},
      {GameLine(R"(2001,3,"09/23/2001",1,6,-1,-2.5,41,10,24)"),
       "Line 2, value 6 (home team): -1 is not a team of 2001 (1 to 31)."},
      {GameLine(R"(2001,3,"09/23/2001",1,32,3,-2.5,41,10,24)"),
       "Line 2, value 5 (away team): 32 is not a team of 2001 (1 to 31)."},
      {GameLine(R"(2001,3,"09/31/2001",1,6,3,-2.5,41,10,24)"),
       "Line 2, value 3 (date): \"09/31/2001\" is not a date."},
      {GameLine(R"(2001,3,"",1,6,3,-2.5,41,10,24)"), "Line 2, value 3 (date): \"\" is not a date."},
      {GameLine(R"(2001,3,"09/23/2001",1,6,3,-2.5,41,10,24)", "40000"),
       "Line 2, value 43 (action): 40000 is outside -32768 to 32767."},
      {GameLine(R"(2001,3,"01/01/1800",1,6,3,-2.5,41,10,24)"),
       "Line 2, value 3 (date): \"01/01/1800\" is not a date of the 2001 season (07/01/2001 to "
       "06/30/2002)."},
      {GameLine(R"(2001,3,"09/23/2002",1,6,3,-2.5,41,10,24)"),
       "Line 2, value 3 (date): \"09/23/2002\" is not a date of the 2001 season (07/01/2001 to "
       "06/30/2002)."},
      {GameLine(R"(2000,3,"09/24/2000",1,6,3,-2.5,41,10,24)"),
       "Line 2 is a game of 2000, but the file's first game is of 2001; a stat file holds "
       "the games of one season."},
  };
  for (const auto& c : cases) {
    std::vector<StatLine> lines;
    std::string error;
    EXPECT_FALSE(ParseStatFile(good + "\r\n" + c.second_line + "\r\n", lines, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(lines.empty());
  }
}

// Values that no season file may hold refuse the whole file, naming the line,
// the value and its range; the values at the ends of each range are taken.
TEST(ParseStatFile, RefusesValuesOutsideWhatASeasonFileHolds) {
  // The cases stand in pairs around each limit. Team numbers depend on the season: 31 is refused
  // in 1998 but taken in 1999, and 14 is refused in 1994 but taken in 1995. Messages quote a
  // number as it was written, such as 9e14 or 1D400, and a value longer than 60 characters is cut
  // there and given an ellipsis.
  const struct {
    std::string first_ten;
    std::string box_value = "11";  // value 11, away rushing yards
    std::string error;             // "" when the line is taken
  } cases[] = {
      {R"(0,3,"09/23/2001",1,6,3,-2.5,41,10,24)", "11",
       "value 1 (year): 0 is outside 1984 to 2001."},
      {R"(-5,3,"09/23/2001",1,6,3,-2.5,41,10,24)", "11",
       "value 1 (year): -5 is outside 1984 to 2001."},
      {R"(1983,3,"09/23/1983",1,6,3,-2.5,41,10,24)", "11",
       "value 1 (year): 1983 is outside 1984 to 2001."},
      {R"(2002,3,"09/23/2002",1,6,3,-2.5,41,10,24)", "11",
       "value 1 (year): 2002 is outside 1984 to 2001."},
      {R"(1984,1,"09/02/1984",1,6,3,-2.5,41,10,24)", "11", ""},
      {R"(2001,0,"09/23/2001",1,6,3,-2.5,41,10,24)", "11", "value 2 (week): 0 is outside 1 to 22."},
      {R"(2001,99,"09/23/2001",1,6,3,-2.5,41,10,24)", "11",
       "value 2 (week): 99 is outside 1 to 22."},
      {R"(2001,23,"09/23/2001",1,6,3,-2.5,41,10,24)", "11",
       "value 2 (week): 23 is outside 1 to 22."},
      {R"(2001,22,"01/27/2002",1,6,3,-2.5,41,10,24)", "11", ""},
      {R"(2001,3,"09/23/2001",1,6,3,9e14,41,10,24)", "11",
       "value 7 (spread): 9e14 is outside -100 to 100."},
      {R"(2001,3,"09/23/2001",1,6,3,-100.5,41,10,24)", "11",
       "value 7 (spread): -100.5 is outside -100 to 100."},
      {R"(2001,3,"09/23/2001",1,6,3,-100,0,10,24)", "11", ""},
      {R"(2001,3,"09/23/2001",1,6,3,100,200,10,24)", "11", ""},
      {R"(2001,3,"09/23/2001",1,6,3,-2.5,-1,10,24)", "11",
       "value 8 (total): -1 is outside 0 to 200."},
      {R"(2001,3,"09/23/2001",1,6,3,-2.5,200.5,10,24)", "11",
       "value 8 (total): 200.5 is outside 0 to 200."},
      {R"(2001,3,"09/23/2001",1,0,3,-2.5,41,10,24)", "11",
       "value 5 (away team): 0 is not a team of 2001 (1 to 31)."},
      {R"(1998,3,"09/20/1998",1,31,3,-2.5,41,10,24)", "11",
       "value 5 (away team): 31 is not a team of 1998 (1 to 30)."},
      {R"(1999,3,"09/26/1999",1,31,3,-2.5,41,10,24)", "11", ""},
      {R"(1994,3,"09/18/1994",1,6,14,-2.5,41,10,24)", "11",
       "value 6 (home team): 14 is not a team of 1994 (1 to 30 except 5 and 14)."},
      {R"(1995,3,"09/17/1995",1,6,14,-2.5,41,10,24)", "11", ""},
      {R"(2001,3,"09/23/2001",1,6,6,-2.5,41,10,24)", "11",
       "value 6 (home team): 6 is the away team too."},
      {R"(2001,3,"09/23/2001",1,6,3,-2.5,41,10,24)", "40000",
       "value 11 (away rushing yards): 40000 is outside -32768 to 32767."},
      // Numbers too large for a Double, with an E or a D exponent.
      {R"(1e400,3,"09/23/2001",1,6,3,-2.5,41,10,24)", "11",
       "value 1 (year): 1e400 is too large a number."},
      {R"(2001,3,"09/23/2001",1,6,3,-2.5,41,10,24)", "1D400",
       "value 11 (away rushing yards): 1D400 is too large a number."},
      {R"(2001,3,"09/23/2001",1,6,3,-1e309,41,10,24)", "11",
       "value 7 (spread): -1e309 is too large a number."},
      // A long value is quoted as one short line.
      {R"(2001,3,"09/23/2001",1,6,3,-2.5,41,)" + std::string(400, '9') + ",24", "11",
       "value 9 (away score): " + std::string(60, '9') + "\u2026 is too large a number."},
      {R"(2001,3,"09/23/2001",1,6,3,-2.5,41,)" + std::string(3000, 'x') + ",24", "11",
       "value 9 (away score): \"" + std::string(60, 'x') + "\u2026\" is not a number."},
  };
  for (const auto& c : cases) {
    // GameLine cannot be used here because it always writes 11 as value 11. The line is built by
    // hand so that box_value can take that place, followed by 12 to 42 and an action of 0.
    std::string line = c.first_ten + "," + c.box_value;
    for (int v = 12; v <= 42; ++v)
      line.append(",").append(std::to_string(v));
    line.append(",0");
    std::vector<StatLine> lines;
    std::string error;
    const bool taken = ParseStatFile(line + "\r\n", lines, error);
    EXPECT_EQ(taken, c.error.empty()) << c.first_ten;
    EXPECT_EQ(error, c.error.empty() ? "" : "Line 1, " + c.error) << c.first_ten;
    EXPECT_EQ(lines.size(), taken ? 1u : 0u);
  }
}

// Values end at a comma or a line end, and every 43 make a game: a game may
// span lines or start inside one. A refusal names the line where the game's
// first value stands, that value's number on the line when the game starts
// inside it, and the value's number within the game, with its own line when
// that is a later one.
TEST(ParseStatFile, GamesSplitOverLines) {
  const std::string first_ten = kGame;  // values 1 to 10
  // This part starts without a comma, so a case can put a comma, a line end or both between values
  // 10 and 11. A comma just before a line end adds no empty value here, although SplitStatValues
  // gives one for "1,2,".
  std::string rest;                     // values 11 to 43
  for (int v = 11; v <= 42; ++v)
    rest.append(std::to_string(v)).append(",");
  rest.append("0");
  const std::string game = first_ten + "," + rest;  // one line
  const std::string second = R"(2001,3,"09/23/2001",1,4,7,3,38,14,20,)" + rest;
  const struct {
    const char* what;
    std::string text;
    std::vector<int> first_lines;  // of the games read; empty: refused
    std::string error;
  } cases[] = {
      {"one game a line", game + "\r\n" + second + "\r\n", {1, 2}, ""},
      {"split after a comma", first_ten + ",\r\n" + rest + "\r\n" + second, {1, 3}, ""},
      {"split without a comma", first_ten + "\n" + rest + "\n" + second + "\n", {1, 3}, ""},
      {"over three lines with a blank one",
       R"(2001,3,"09/23/2001")"
       "\r\n1,6,3,-2.5,41,10,24\r\n\r\n" +
           rest + "\r\n" + second,
       {1, 5},
       ""},
      {"two games on one line", game + "," + second + "\r\n", {1, 1}, ""},
      {"the second game starts inside a line",
       first_ten + "\r\n" + rest + "," + second,
       {1, 2},
       ""},
      // Refusals.
      {"a fault on the game's second line",
       first_ten + ",\r\n" + rest.substr(0, rest.find("20,")) + "x" +
           rest.substr(rest.find("20,") + 2),
       {},
       "Line 1, value 20 (away penalty yards, on line 2): \"x\" is not a number."},
      {"a fault in a game that starts inside a line",
       game + "," + "2020" + second.substr(4),
       {},
       "Line 1 (the game that starts at its value 44), value 1 (year): 2020 is outside 1984 to "
       "2001."},
      {"a value missing, so the next game starts late",
       game.substr(0, game.rfind(",0")) + "\r\n" + second + "\r\n",
       {},
       "The file ends inside the game that starts on line 2 (at its value 2): it has 42 values, "
       "and a game is 43 values."},
      {"a value missing, then a game whose year is no week",
       game.substr(0, game.rfind(",0")) + "\r\n" + second + "\r\n" + game + "\r\n",
       {},
       "Line 2 (the game that starts at its value 2), value 1 (year): 3 is outside 1984 to "
       "2001."},
      {"the file ends inside a game",
       game + "\r\n" + first_ten + "\r\n",
       {},
       "The file ends inside the game that starts on line 2: it has 10 values, and a game is 43 "
       "values."},
      {"one value left over",
       game + "\r\n7\r\n",
       {},
       "The file ends inside the game that starts on line 2: it has 1 value, and a game is 43 "
       "values."},
      // Line ends of a carriage return alone: named as the cause.
      {"lines that end in CR alone",
       game + "\r" + second + "\r",
       {},
       "Line 1 has a line end of a carriage return (CR) alone, after its " +
           std::to_string(game.size()) +
           " characters; a stat file's lines end in CR LF or LF, so its lines cannot be told "
           "apart. Save the file with CR LF line ends and import it again."},
      {"one line ending in CR alone",
       game + "\r\n" + first_ten + "\r" + rest + "\r\n",
       {},
       "Line 2 has a line end of a carriage return (CR) alone, after its " +
           std::to_string(first_ten.size()) +
           " characters; a stat file's lines end in CR LF or LF, so its lines cannot be told "
           "apart. Save the file with CR LF line ends and import it again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<StatLine> lines;
    std::string error;
    const bool read = ParseStatFile(c.text, lines, error);
    EXPECT_EQ(read, c.error.empty());
    if (!c.error.empty()) {
      // Only as much of the message as the case spells out is compared, so any text after it does
      // not fail the test.
      EXPECT_EQ(error.substr(0, c.error.size()), c.error);
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), c.first_lines.size()) << error;
    for (size_t g = 0; g < lines.size(); ++g)
      EXPECT_EQ(lines[g].line_number, c.first_lines[g]) << "game " << g + 1;
    // Every game reads as it does on a line of its own.
    std::vector<StatLine> alone;
    // The same two games are read again with one on each line and serve as the reference. Records
    // are compared but line numbers are not, since those depend on the layout and were checked
    // against first_lines above.
    ASSERT_TRUE(ParseStatFile(game + "\r\n" + second, alone, error)) << error;
    EXPECT_EQ(lines[0].record, alone[0].record);
    EXPECT_EQ(lines[1].record, alone[1].record);
    EXPECT_EQ(lines[1].action, 0);
  }
}

TEST(ParseStatFile, ALineTooLongIsRefusedBeforeItIsSplit) {
  const std::string good = GameLine(kGame);
  // Ten million characters of "1,1,1," would split into more than five million values. The
  // expected message speaks of the length and not of a value or an unfinished game, which shows
  // that the length is checked first.
  std::string huge(10 * 1024 * 1024, ',');
  for (size_t i = 0; i < huge.size(); i += 2)
    huge[i] = '1';
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {huge, "Line 2 is 10485760 characters long; a game line is at most 4096."},
      {good + std::string(4096 - good.size() + 1, ' '),
       "Line 2 is 4097 characters long; a game line is at most 4096."},
  };
  // The length counts the characters before the line end. A good line has 137, so 3960 blanks make
  // 4097, one too many, and the CR LF added here is not counted.
  for (const auto& c : cases) {
    std::vector<StatLine> lines;
    std::string error;
    EXPECT_FALSE(ParseStatFile(good + "\r\n" + c.line + "\r\n", lines, error));
    EXPECT_EQ(error, c.error);
  }
  // Trailing blanks up to the limit are no fault.
  std::vector<StatLine> lines;
  std::string error;
  // With 3959 blanks the line is exactly 4096 characters, the longest allowed, and the blanks
  // after the action do not spoil its value.
  EXPECT_TRUE(ParseStatFile(good + std::string(4096 - good.size(), ' '), lines, error)) << error;
}

// Halves go to the even neighbour: 1.5 becomes 2 and 2.5 also becomes 2. The total is rounded at
// four decimals in the same way, so 41.00005 is 410000.5 ten-thousandths and becomes 410000. The
// spread stands in quotes and still reads as a number, giving -22500.
TEST(ParseStatFile, NumbersRoundAsTheRunTimeConvertsThem) {
  std::vector<StatLine> lines;
  std::string error;
  ASSERT_TRUE(ParseStatFile(GameLine(R"(2001,3,"09/23/2001",1.5,6,3,"-2.25",41.00005,2.5,255.4)"),
                            lines, error))
      << error;
  EXPECT_EQ(lines[0].record.Surface, 2);
  EXPECT_EQ(lines[0].record.Spread, -22500);
  EXPECT_EQ(lines[0].record.Total, 410000);
  EXPECT_EQ(lines[0].record.AwayScore, 2);
  EXPECT_EQ(lines[0].record.HomeScore, 255);
}

// Text that is empty or holds only blanks and line ends is a refusal with its own message, not a
// success with zero games, so a caller that gets true has at least one game.
TEST(ParseStatFile, AFileWithoutGamesIsRefused) {
  for (const std::string text : {"", "\r\n", "  \n\n"}) {
    std::vector<StatLine> lines;
    std::string error;
    EXPECT_FALSE(ParseStatFile(text, lines, error));
    EXPECT_EQ(error, "The file holds no games.");
  }
}

}  // namespace
}  // namespace tavex
