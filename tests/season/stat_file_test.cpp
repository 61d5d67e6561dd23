#include "season/stat_file.h"

#include <gtest/gtest.h>

#include "platform/dates.h"
#include "support/test_data.h"

namespace tavex {
namespace {

// A game line of 43 values: the first ten as given, the 32 box-score values
// numbered 11 to 42 by their position, then the action.
std::string GameLine(const std::string& first_ten, const std::string& action = "0") {
  std::string line = first_ten;
  for (int v = 11; v <= 42; ++v)
    line.append(",").append(std::to_string(v));
  return line.append(",").append(action);
}

const std::string kGame = R"(2001,3,"09/23/2001",1,6,3,-2.5,41,10,24)";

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
  ASSERT_TRUE(ParseStatFile(GameLine(kGame, "-1") + "\r\n", lines, error)) << error;
  ASSERT_EQ(lines.size(), 1u);
  const GameRecord& r = lines[0].record;
  EXPECT_EQ(lines[0].action, -1);
  EXPECT_EQ(lines[0].line_number, 1);
  EXPECT_EQ(r.Year, 2001);
  EXPECT_EQ(r.Week, 3);
  EXPECT_EQ(r.GameDate, rt::DateSerial(2001, 9, 23));
  EXPECT_EQ(r.Surface, 1);
  EXPECT_EQ(r.AwayTeam, 6);
  EXPECT_EQ(r.HomeTeam, 3);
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
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(away[i], 11 + i) << "away value " << 11 + i;
    EXPECT_EQ(home[i], 27 + i) << "home value " << 27 + i;
  }
  EXPECT_EQ(r.Comment, std::string(75, ' '));
  EXPECT_EQ(r.Injuries + r.Psychological + r.Situation + r.Weather, 0);
}

TEST(ParseStatFile, LineEndsAndBlankLines) {
  const std::string game = GameLine(kGame);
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
  ASSERT_TRUE(ReadStatFile(testing::TestDataFolder() / "import-2001" / "wk21.01", lines, error));
  ASSERT_EQ(lines.size(), 1u);
  const GameRecord& r = lines[0].record;
  EXPECT_EQ(r.Week, 21);
  EXPECT_EQ(r.GameDate, rt::DateSerial(2002, 2, 3));
  EXPECT_EQ(r.HomeTeam, 18);
  EXPECT_EQ(r.AwayTeam, 25);
  EXPECT_EQ(r.Spread, 140000);
  EXPECT_EQ(r.HomeScore, 20);
  EXPECT_EQ(r.AwayScore, 17);
}

TEST(ParseStatFile, RejectsTheWholeFileAtItsFirstFault) {
  const std::string good = GameLine(kGame);
  const struct {
    std::string second_line;
    std::string error;
  } cases[] = {
      {GameLine(kGame) + ",5", "Line 2 holds 44 values; a game is 43 values."},
      {kGame + ",1,2,3", "Line 2 holds 13 values; a game is 43 values."},
      {GameLine(R"(2001,3,"09/23/2001",1,6,3,-2.5,41,ten,24)"),
       "Line 2, value 9 (away score): \"ten\" is not a number."},
      {GameLine(R"(2001,3,"09/23/2001",1,6,3,-2.5,41,,24)"),
       "Line 2, value 9 (away score): it is empty, not a number."},
      {GameLine(R"(2001,3,"09/23/2001",256,6,3,-2.5,41,10,24)"),
       "Line 2, value 4 (surface): 256 is outside 0 to 255."},
      {GameLine(R"(2001,3,"09/23/2001",1,6,-1,-2.5,41,10,24)"),
       "Line 2, value 6 (home team): -1 is not a team index (0 to 31)."},
      {GameLine(R"(2001,3,"09/23/2001",1,32,3,-2.5,41,10,24)"),
       "Line 2, value 5 (away team): 32 is not a team index (0 to 31)."},
      {GameLine(R"(2001,3,"09/31/2001",1,6,3,-2.5,41,10,24)"),
       "Line 2, value 3 (date): \"09/31/2001\" is not a date."},
      {GameLine(R"(2001,3,"",1,6,3,-2.5,41,10,24)"), "Line 2, value 3 (date): \"\" is not a date."},
      {GameLine(R"(2001,3,"09/23/2001",1,6,3,-2.5,41,10,24)", "40000"),
       "Line 2, value 43 (action): 40000 is outside -32768 to 32767."},
      {GameLine(R"(2000,3,"09/23/2001",1,6,3,-2.5,41,10,24)"),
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
