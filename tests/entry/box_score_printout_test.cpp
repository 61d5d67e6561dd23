#include "entry/box_score_printout.h"

#include <gtest/gtest.h>

#include "entry/entry_fixture.h"

namespace tavex {
namespace {

using testing::EntryTest;

// The texts of a line, blanks around numbers removed.
std::vector<std::string> Texts(const PrintoutLine& line) {
  std::vector<std::string> texts;
  for (const PrintoutCell& cell : line.cells) {
    const size_t first = cell.text.find_first_not_of(' ');
    const size_t last = cell.text.find_last_not_of(' ');
    texts.push_back(first == std::string::npos ? "" : cell.text.substr(first, last - first + 1));
  }
  return texts;
}

class PrintoutTest : public EntryTest {
 protected:
  explicit PrintoutTest(int year = 2001) : EntryTest(year, 2) {}

  // The printout of the selected week, from the file through the editor.
  std::vector<PrintoutLine> Print(int year, int week_number) {
    const SeasonWeek week = Week(year, week_number);
    std::vector<GameRecord> games;
    EXPECT_EQ(editor().ReadWeek(week, games), "");
    return WeekBoxScorePrintout(games, week.year, session().CityNames, week.label());
  }
};

TEST_F(PrintoutTest, AWeekOfFourteenGames) {
  const std::vector<PrintoutLine> lines = Print(2001, 2);
  ASSERT_EQ(lines.size(), 4u + 42u);
  EXPECT_EQ(lines[0].font_size, 14);
  EXPECT_TRUE(lines[0].centered);
  EXPECT_EQ(Texts(lines[0]), std::vector<std::string>{"Tavex Statistics"});
  EXPECT_EQ(lines[1].font_size, 10);
  EXPECT_TRUE(lines[1].centered);
  EXPECT_EQ(Texts(lines[1]), std::vector<std::string>{"Boxscores for Wk 2 of 2001"});
  EXPECT_TRUE(lines[2].cells.empty());

  const PrintoutLine& heading = lines[3];
  EXPECT_TRUE(heading.bold);
  EXPECT_FALSE(heading.centered);
  EXPECT_EQ(Texts(heading),
            (std::vector<std::string>{"Team", "OU/PL", "Score", "F.D.", "RY", "RA", "PY", "PA",
                                      "PC", "INT", "RET.Y", "FUM", "FUM.L", "SACK", "SK.Y", "PEN",
                                      "PEN.Y", "T.O.P."}));
  const std::vector<int> columns = {18, 26, 34, 41, 47,  53,  59,  64,  69,
                                    75, 83, 90, 98, 105, 111, 117, 125, 0};
  for (size_t i = 0; i < heading.cells.size(); ++i)
    EXPECT_EQ(heading.cells[i].column, columns[i]) << heading.cells[i].text;

  // Two rows a game, at the heading's columns, then an empty line.
  for (size_t g = 0; g < 14; ++g) {
    const PrintoutLine& away = lines[4 + 3 * g];
    const PrintoutLine& home = lines[5 + 3 * g];
    ASSERT_EQ(away.cells.size(), 18u);
    ASSERT_EQ(home.cells.size(), 18u);
    EXPECT_FALSE(away.bold);
    for (size_t i = 0; i < away.cells.size(); ++i) {
      EXPECT_EQ(away.cells[i].column, columns[i]);
      EXPECT_EQ(home.cells[i].column, columns[i]);
    }
    EXPECT_TRUE(lines[6 + 3 * g].cells.empty());
  }
}

TEST_F(PrintoutTest, TheSuperBowlRows) {
  const std::vector<PrintoutLine> lines = Print(2001, 21);
  ASSERT_EQ(lines.size(), 4u + 3u);
  EXPECT_EQ(Texts(lines[4]),
            (std::vector<std::string>{"St.Louis", "53", "17", "26", "90", "22", "337", "44", "28",
                                      "2", "88", "2", "1", "3", "28", "6", "39", "33:30"}));
  EXPECT_EQ(Texts(lines[5]),
            (std::vector<std::string>{"New England", "14", "20", "15", "133", "25", "134", "27",
                                      "16", "0", "181", "0", "0", "2", "11", "5", "31", "26:30"}));
  // Numbers print as a list prints them; lines and totals plain.
  EXPECT_EQ(lines[4].cells[1].text, "53");
  EXPECT_EQ(lines[4].cells[2].text, " 17 ");
  EXPECT_EQ(lines[4].cells[17].text, "33:30");
}

TEST(PrintoutRowsTest, UnplayedGamesNegativeNumbersAndShortTimes) {
  GameRecord r;
  r.HomeTeam = 8;
  r.AwayTeam = 1;
  r.Spread = -35000;
  r.Total = 415000;
  r.AwaySackYards = -3;
  r.AwayTopMin = 28;
  r.AwayTopSec = 7;
  const std::vector<PrintoutLine> lines = WeekBoxScorePrintout({r}, 2001, false, "Wk 1 of 2001");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(Texts(lines[4])[0], "Cardinals");
  EXPECT_EQ(lines[4].cells[1].text, "41.5");
  EXPECT_EQ(lines[4].cells[2].text, " 0 ");
  EXPECT_EQ(lines[4].cells[14].text, "-3 ");
  EXPECT_EQ(lines[4].cells[17].text, "28:07");
  EXPECT_EQ(Texts(lines[5])[0], "Cowboys");
  EXPECT_EQ(lines[5].cells[1].text, "-3.5");
  EXPECT_EQ(lines[5].cells[17].text, "0:00");

  // A week without games: the titles and the heading only.
  EXPECT_EQ(WeekBoxScorePrintout({}, 2001, true, "Wk 1 of 2001").size(), 4u);
}

class OlderSeasonPrintoutTest : public PrintoutTest {
 protected:
  OlderSeasonPrintoutTest() : PrintoutTest(1997) {}
};

TEST_F(OlderSeasonPrintoutTest, AWeekOf1996NamesItsTeamsAs1996Did) {
  // Team 12 played as Houston in 1996 and as Tennessee in 1997.
  bool found = false;
  for (const PrintoutLine& line : Print(1996, 1))
    if (!line.cells.empty() && line.cells[0].text == "Houston") found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(Texts(Print(1996, 1)[1]), std::vector<std::string>{"Boxscores for Wk 1 of 1996"});
  for (const PrintoutLine& line : Print(1997, 1))
    EXPECT_TRUE(line.cells.empty() || line.cells[0].text != "Houston");
}

}  // namespace
}  // namespace tavex
