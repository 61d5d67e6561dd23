#include "entry/box_score_printout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "entry/entry_fixture.h"
#include "support/recording_printer.h"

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
  // Under a decimal comma the line and the total take it.
  const std::vector<PrintoutLine> comma =
      WeekBoxScorePrintout({r}, 2001, false, "Wk 1 of 2001", ',');
  EXPECT_EQ(comma[4].cells[1].text, "41,5");
  EXPECT_EQ(comma[5].cells[1].text, "-3,5");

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

// Checks the table of a printout printed at `size` points on the recording
// printer (one blank is a character): every text stands at its heading's
// position and ends at least three blanks before the next heading; a column
// starts at its tab column (counted from the first column's) or, when the
// widest text before it reaches further, three blanks after that text; the
// table stands in the middle of the page.
void ExpectTable(const testing::RecordingPrinter& printer, double size) {
  const double character = size * 12;
  std::vector<const testing::RecordingPrinter::Text*> heading;
  std::map<std::pair<int, double>, std::vector<const testing::RecordingPrinter::Text*>> rows;
  for (const auto& text : printer.texts)
    if (text.bold && !text.text.empty()) heading.push_back(&text);
  ASSERT_EQ(heading.size(), 18u);
  // The rows: the plain texts below the heading (line ends left out).
  for (const auto& text : printer.texts)
    if (!text.bold && !text.text.empty() && (text.page > 0 || text.y > heading[0]->y))
      rows[{text.page, text.y}].push_back(&text);
  ASSERT_FALSE(rows.empty());
  const std::vector<int> tabs = {18, 26, 34, 41, 47,  53,  59,  64,  69,
                                 75, 83, 90, 98, 105, 111, 117, 125, 0};
  const double left = heading[0]->x;
  double end = 0;  // where the widest text of the column before ends
  for (size_t k = 0; k < heading.size(); ++k) {
    const double x = heading[k]->x;
    const double tab = tabs[k] > 0 ? left + (tabs[k] - tabs[0]) * character : 0;
    EXPECT_GE(x, tab) << heading[k]->text;
    if (k > 0) {
      EXPECT_GE(x, end + 3 * character - 1e-6) << heading[k]->text;
      EXPECT_TRUE(std::abs(x - tab) < 1e-6 || std::abs(x - (end + 3 * character)) < 1e-6)
          << heading[k]->text;
    }
    end = x + heading[k]->text.size() * character;
    for (const auto& [at, texts] : rows) {
      ASSERT_EQ(texts.size(), 18u);
      EXPECT_DOUBLE_EQ(texts[k]->x, x) << texts[k]->text;
      end = std::max(end, x + texts[k]->text.size() * character);
    }
  }
  EXPECT_NEAR(left + end, printer.ScaleWidth(), 1e-6) << "from " << left << " to " << end;
}

TEST_F(PrintoutTest, PrintedAtTheColumnsInTheLinesFontsAndWeights) {
  const std::vector<PrintoutLine> lines = Print(2001, 21);
  // A page wide enough for the rows at 10 points: 120 twips a character.
  testing::RecordingPrinter printer(15000, 20000);
  PrintPrintout(printer, lines);
  EXPECT_EQ(printer.page, 0);

  // The titles centred in their sizes; 14 points are 168 twips a character.
  const auto* title = printer.Find("Tavex Statistics");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->size, 14);
  EXPECT_DOUBLE_EQ(title->x, 10000 - 16 * 168 / 2.0);
  const auto* week = printer.Find("Boxscores for Wk 21 of 2001");
  ASSERT_TRUE(week);
  EXPECT_EQ(week->size, 10);
  EXPECT_DOUBLE_EQ(week->x, 10000 - 27 * 120 / 2.0);

  // The heading row bold at its columns, on the line after the empty one.
  const auto* team = printer.Find("Team");
  ASSERT_TRUE(team);
  EXPECT_TRUE(team->bold);
  EXPECT_DOUBLE_EQ(team->y, 308 + 220 + 220);
  ExpectTable(printer, 10);
  // "New England" pushes the lines three blanks past it.
  const auto* line = printer.Find("OU/PL");
  ASSERT_TRUE(line);
  EXPECT_DOUBLE_EQ(line->x, team->x + 11 * 120 + 360);

  // The rows plain; the time under its heading, three blanks past the penalty yards.
  const auto* rams = printer.Find("St.Louis");
  ASSERT_TRUE(rams);
  EXPECT_FALSE(rams->bold);
  EXPECT_DOUBLE_EQ(rams->y, team->y + 220);
  const auto* top = printer.Find("T.O.P.");
  const auto* time = printer.Find("33:30");
  const auto* penalty_yards = printer.Find("PEN.Y");
  ASSERT_TRUE(top && time && penalty_yards);
  EXPECT_EQ(top->y, team->y);
  EXPECT_DOUBLE_EQ(time->x, top->x);
  EXPECT_DOUBLE_EQ(top->x, penalty_yards->x + 5 * 120 + 360);
  const auto* patriots = printer.Find("New England");
  ASSERT_TRUE(patriots);
  EXPECT_DOUBLE_EQ(patriots->y, team->y + 440);
}

TEST_F(PrintoutTest, RowsTooWideForThePageTakeASmallerFontThatFits) {
  const std::vector<PrintoutLine> lines = Print(2001, 2);
  testing::RecordingPrinter printer(15000, 11000);
  PrintPrintout(printer, lines);
  const auto* title = printer.Find("Tavex Statistics");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->size, 14);
  const auto* week = printer.Find("Boxscores for Wk 2 of 2001");
  ASSERT_TRUE(week);
  EXPECT_EQ(week->size, 10);
  // Every other text in one smaller size, within the page, in its column.
  const auto* team = printer.Find("Team");
  ASSERT_TRUE(team);
  EXPECT_LT(team->size, 10);
  EXPECT_GT(team->size, 6);
  double right = 0;
  for (const auto& text : printer.texts) {
    right = std::max(right, text.x + text.text.size() * text.size * 12);
    if (&text != title && &text != week) {
      EXPECT_DOUBLE_EQ(text.size, team->size) << text.text;
    }
  }
  EXPECT_LE(right, 11000);
  EXPECT_GT(right, 11000 * 0.98);  // no smaller than it must be
  ExpectTable(printer, team->size);
}

TEST(PrintoutPrintTest, ALongNameMovesItsColumnAndTheNextPastIt) {
  GameRecord r;
  r.HomeTeam = 27;  // San Francisco: 13 characters, past column 26
  r.AwayTeam = 1;   // Arizona
  r.Total = 405000;
  testing::RecordingPrinter printer(15000, 20000);
  PrintPrintout(printer, WeekBoxScorePrintout({r}, 2001, true, "Wk 1 of 2001"));
  ExpectTable(printer, 10);
  // The total of the away row stands over the home row's line, three blanks
  // past the name.
  const auto* name = printer.Find("San Francisco");
  const auto* total = printer.Find("40.5");
  ASSERT_TRUE(name && total);
  EXPECT_DOUBLE_EQ(total->x, name->x + 13 * 120 + 360);
  // Short names leave every column at its tab.
  r.HomeTeam = 6;   // Bears
  r.AwayTeam = 10;  // Lions
  testing::RecordingPrinter short_names(15000, 20000);
  PrintPrintout(short_names, WeekBoxScorePrintout({r}, 2001, false, "Wk 1 of 2001"));
  ASSERT_TRUE(short_names.Find("Bears") && short_names.Find("Lions"));
  ExpectTable(short_names, 10);
  const auto* team = short_names.Find("Team");
  const auto* line = short_names.Find("40.5");
  ASSERT_TRUE(team && line);
  EXPECT_DOUBLE_EQ(line->x, team->x + 8 * 120);
  const auto* score = short_names.Find("Score");
  ASSERT_TRUE(score);
  EXPECT_DOUBLE_EQ(score->x, team->x + 16 * 120);
}

TEST_F(PrintoutTest, ALineThatWouldPassThePageFootStartsANewPage) {
  const std::vector<PrintoutLine> lines = Print(2001, 2);
  // Room for 20 lines of 10 points after the title.
  const double height = 308 + 20 * 220 + 100;
  testing::RecordingPrinter printer(height, 20000);
  PrintPrintout(printer, lines);
  EXPECT_EQ(printer.page, 2);
  // The lines of each page, by where they stand.
  std::vector<std::set<double>> lines_on_page(3);
  int headings = 0;
  for (const auto& text : printer.texts) {
    EXPECT_LE(text.y + text.size * 22, height) << text.text;
    if (text.text == "Team") ++headings;
    lines_on_page[text.page].insert(text.y);
  }
  // Every line printed once: 21 lines fill a page; the heading only once.
  EXPECT_EQ(headings, 1);
  EXPECT_EQ(lines_on_page[0].size(), 21u);
  EXPECT_EQ(lines_on_page[1].size(), 21u);
  EXPECT_EQ(lines_on_page[2].size(), 46u - 42u);
  EXPECT_EQ(printer.texts.back().page, 2);
  int first_on_second_page = -1;
  for (size_t i = 0; i < printer.texts.size(); ++i)
    if (printer.texts[i].page == 1) {
      first_on_second_page = static_cast<int>(i);
      break;
    }
  ASSERT_GE(first_on_second_page, 0);
  EXPECT_EQ(printer.texts[first_on_second_page].y, 0);
}

}  // namespace
}  // namespace tavex
