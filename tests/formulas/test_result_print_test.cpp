/*
 * Prints sample results onto a recording printer and checks the texts, positions, fonts, rules and
 * pages it kept. GridPage fills a TestResultPage, a test alters what its case needs,
 * PrintTestResultPage draws it, and RecordingPrinter is then searched by text or by x position.
 * The range test uses no printer and looks at the page that SetTestedRanges fills. Positions are
 * compared as exact numbers, so a change of font size or column in the layout shows up here.
 */
#include "formulas/test_result_print.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/recording_printer.h"

namespace tavex {
namespace {

using testing::RecordingPrinter;

// The result of the benchmark grid ranked on "Win %", weeks 3 to 17 of 2001.
TestResultPage GridPage(int weeks) {
  // Ranges use rows 1 to 9, so element 0 of both arrays is a placeholder that the loop skips. The
  // result boxes count from 0: box 9 holds win-loss-tie, 10 the percentage, 11 the units and 12
  // the rolling average.
  TestResultPage page;
  page.year = 2001;
  page.start_week = "Wk 3 of 2001";
  page.end_week = "Wk 17 of 2001";
  const char* low[10] = {"", "0", "7", "0", "40", "60", "40", "60", "0", "0.8"};
  const char* high[10] = {"", "3", "14", "5", "60", "40", "60", "40", "3", "1.2"};
  for (int row = 1; row <= 9; ++row) {
    page.low[row] = low[row];
    page.high[row] = high[row];
  }
  page.best = {"3", "7", "2", "40", "60", "40", "60", "2", "1.1", "65-27-2", "70.7%", "35.25", "6"};
  page.worst = {"0", "14",  "5",       "60",    "40",   "60", "40",
                "0", "0.8", "27-44-5", "38.0%", "14.3", "3"};
  page.breakdown =
      "            Weekly            Season\r\nWeek        W-L-T  Win%       W-L-T"
      "      Win%\r\n\r\n";
  // Each week ends in a line break, so splitting the text at the breaks leaves one empty piece
  // after the last week.
  for (int w = 1; w <= weeks; ++w)
    page.breakdown += std::to_string(w) + " of 2001   1-0-0  100.00%    1-0-0      100.00%\r\n";
  return page;
}

TEST(TestResultPrint, TheGridResultOnOnePage) {
  RecordingPrinter printer;
  PrintTestResultPage(printer, GridPage(15), '.');
  EXPECT_EQ(printer.page, 0);

  // The title is centred on the sample year's width, whatever year it shows.
  const auto* title = printer.Find("Tavex Formulas for - 2001");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->size, 14);
  // Centred on 5500, half of the 11000 that a rule spans: 25 characters of 14 points at 12 twips a
  // point are 4200 wide, so x is 3400.
  EXPECT_DOUBLE_EQ(title->x, 5500 - 25 * 14 * 12 / 2.0);
  const auto* weeks = printer.Find("(for Wk 3 of 2001 thru Wk 17 of 2001)");
  ASSERT_TRUE(weeks);
  EXPECT_DOUBLE_EQ(weeks->x, 5500 - 37 * 12 * 12 / 2.0);

  // The ranges from column 31, between two rules.
  const auto* min_range = printer.Find("Minimum Point Differential - 0 To 3");
  ASSERT_TRUE(min_range);
  EXPECT_DOUBLE_EQ(min_range->x, 30 * 120);
  ASSERT_TRUE(printer.Find("Predicted Score Multiplier - 0.8 To 1.2"));
  // Two rules enclose the ranges and the third opens the worst section. The count is asserted
  // because the checks below index the list.
  ASSERT_EQ(printer.rules.size(), 3u);
  EXPECT_LT(printer.rules[0].y, min_range->y);
  EXPECT_GT(printer.rules[1].y, min_range->y);
  EXPECT_DOUBLE_EQ(printer.rules[0].dx, 11000);

  // The best formula on the left, the weekly column beside it from its top.
  const auto* best = printer.Find("The Best Formula was:");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->x, 0);
  ASSERT_TRUE(printer.Find("Minimum Point Differential - 3"));
  // Box 11 holds 35.25, and the half rounds away from zero; rounding to even would print 35.2.
  ASSERT_TRUE(printer.Find("The Unit Win would be      - 35.3"));
  const auto* heading = printer.Find("Best Formula Win - Loss by Week");
  ASSERT_TRUE(heading);
  EXPECT_DOUBLE_EQ(heading->y, best->y);
  EXPECT_DOUBLE_EQ(heading->x, 32 * 144);
  int weekly_rows = 0;
  double last_weekly = 0;
  // Weekly rows are recognised by their x of 4560 alone. Their heading stands at 4608 and is not
  // counted.
  for (const auto& t : printer.texts)
    if (t.x == 38 * 120) {
      ++weekly_rows;
      last_weekly = t.y;
    }
  EXPECT_EQ(weekly_rows, 3 + 15 + 1);  // heading lines, weeks, the empty rest
  ASSERT_TRUE(printer.Find("15 of 2001   1-0-0  100.00%    1-0-0      100.00%"));

  // The worst formula from 8600 twips, below the weekly column.
  EXPECT_DOUBLE_EQ(printer.rules[2].y, kWorstSectionTop);
  EXPECT_LT(last_weekly, kWorstSectionTop);
  for (const char* line :
       {"The Worst Formula was:", "Maximum Point Differential - 14",
        "Win/Loss/Lie               - 27-44-5", "Losing Percenatge          - 38.0%",
        "Units won betting against  - 14.3"}) {
    const auto* t = printer.Find(line);
    ASSERT_TRUE(t) << line;
    EXPECT_GT(t->y, kWorstSectionTop) << line;
  }
}

TEST(TestResultPrint, LinesPaddedWithBlanksAreInTheFixedPitchFont) {
  RecordingPrinter printer;
  printer.SetFontBold(true);  // left over from an earlier print
  PrintTestResultPage(printer, GridPage(15), '.');
  const struct {
    const char* text;
    bool fixed;
  } cases[] = {
      {"Tavex Formulas for - 2001", false},
      {"(for Wk 3 of 2001 thru Wk 17 of 2001)", false},
      {"For the following Range of Values:", false},
      {"Minimum Point Differential - 0 To 3", true},
      {"Predicted Score Multiplier - 0.8 To 1.2", true},
      {"The Best Formula was:", false},
      {"Home Field Advantage       - 2", true},
      {"The Unit Win would be      - 35.3", true},
      {"Best Formula Win - Loss by Week", false},
      {"Week        W-L-T  Win%       W-L-T      Win%", true},
      {"15 of 2001   1-0-0  100.00%    1-0-0      100.00%", true},
      {"The Worst Formula was:", false},
      {"Turnover Value             - 0", true},
      {"Units won betting against  - 14.3", true},
  };
  for (const auto& c : cases) {
    const auto* t = printer.Find(c.text);
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(t->fixed, c.fixed) << c.text;
  }
  // The bold set before printing must be gone from each text, so the printing has to set the
  // weight itself instead of taking the printer as it finds it.
  for (const auto& t : printer.texts)
    EXPECT_FALSE(t.bold) << t.text;
}

TEST(TestResultPrint, ALongWeeklyColumnPushesTheWorstSectionDownAndOnToANewPage) {
  // Forty-two weeks make 46 rows with the three heading lines and the empty rest. The height of
  // 9000 ends just 400 twips below the usual top of the worst section, so the breaks fall
  // elsewhere than at 15000.
  for (double height : {15000.0, 9000.0}) {
    RecordingPrinter printer(height);
    PrintTestResultPage(printer, GridPage(42), '.');
    // Every weekly row is printed, none past the printable height, and the
    // worst section starts after the last of them.
    const auto* last_week = printer.Find("42 of 2001   1-0-0  100.00%    1-0-0      100.00%");
    ASSERT_TRUE(last_week) << height;
    const auto& worst_rule = printer.rules.back();
    // y starts over on a new page, so two positions compare only within one page and the page
    // number has to decide first.
    EXPECT_TRUE(worst_rule.page > last_week->page ||
                (worst_rule.page == last_week->page && worst_rule.y > last_week->y))
        << height;
    // A text is taken to need 22 twips a point below its y: one of 10 points needs 220 and may
    // start no lower than 8780 on the 9000 page.
    for (const auto& t : printer.texts)
      EXPECT_LE(t.y + t.size * 22, height) << t.text;
    EXPECT_GE(printer.page, 1) << height;
    const auto* units = printer.Find("Units won betting against  - 14.3");
    ASSERT_TRUE(units);
    // The worst formula's units are on the page where the printer ended, so no further page is
    // begun after them.
    EXPECT_EQ(units->page, printer.page);
  }
}

TEST(TestResultPrint, EmptyBreakdownAndNoWorstFormula) {
  TestResultPage page = GridPage(0);
  page.breakdown.clear();
  // The empty win-loss-tie box alone marks that there is no worst formula; the other worst boxes
  // are still filled here.
  page.worst[9].clear();
  RecordingPrinter printer;
  PrintTestResultPage(printer, page, '.');
  std::vector<std::string> weekly;
  for (const auto& t : printer.texts)
    if (t.x == 38 * 120) weekly.push_back(t.text);
  // An empty breakdown still gives one empty row, the same rest that follows the last week of a
  // filled one.
  EXPECT_EQ(weekly, std::vector<std::string>{""});
  EXPECT_EQ(printer.rules.size(), 2u);
  EXPECT_FALSE(printer.Find("The Worst Formula was:"));
  EXPECT_EQ(printer.texts.back().x, 38 * 120);
}

TEST(TestResultPrint, ARunThatRankedNoFormulaSaysSoInPlaceOfTheBestFormula) {
  TestResultPage page = GridPage(0);
  page.breakdown.clear();
  page.best = NoResultBoxes();
  page.worst = ResultBoxes{};
  // The sentence in no_result replaces the rows of the best formula, whose boxes are empty here
  // except for "None" in box 9.
  page.no_result = NoResultOf(0).line;
  RecordingPrinter printer;
  PrintTestResultPage(printer, page, '.');
  const auto* heading = printer.Find("The Best Formula was:");
  const auto* none = printer.Find("No formula was graded.");
  ASSERT_TRUE(heading);
  ASSERT_TRUE(none);
  EXPECT_GT(none->y, heading->y);
  EXPECT_EQ(none->x, 0);
  // No row of a formula, no unit win, no worst formula; the ranges stay.
  EXPECT_TRUE(printer.Find("Home Field Advantage       - 0 To 5"));
  for (const auto& t : printer.texts) {
    // rfind from position 0 can match only at the start, so it tests for a prefix. The check after
    // it also needs y, because the ranges above the heading have a row with the same label.
    EXPECT_NE(t.text.rfind("The Unit Win", 0), 0u) << t.text;
    EXPECT_FALSE(t.y > heading->y && t.text.rfind("Home Field Advantage", 0) == 0) << t.text;
  }
  EXPECT_FALSE(printer.Find("The Worst Formula was:"));
}

TEST(TestResultPrint, TheRangesAreThoseTheTestRanOverInTheLocalesForm) {
  // The low and high arrays of a test as its controls were mapped, each row
  // from its element (defence and passing from their own elements).
  FormulaArray low{}, high{};
  // Low may exceed high, as for defence (60 to 40) and passing (65 to 55), so the two ends must be
  // copied as they stand and not sorted.
  low[fpMinPointDiff] = 0, high[fpMinPointDiff] = 3;
  low[fpMaxPointDiff] = 7, high[fpMaxPointDiff] = 14;
  low[fpHomeFieldAdv] = 1, high[fpHomeFieldAdv] = 5;
  low[fpOffensePct] = 40, high[fpOffensePct] = 60;
  low[fpDefensePct] = 60, high[fpDefensePct] = 40;
  low[fpRushingPct] = 35, high[fpRushingPct] = 45;
  low[fpPassingPct] = 65, high[fpPassingPct] = 55;
  low[fpTurnoverValue] = 2.5f, high[fpTurnoverValue] = 2.5f;
  // 0.8 and 1.2 have no exact float, so the text must be the short form and not the stored digits.
  low[fpMultiplier] = 0.8f, high[fpMultiplier] = 1.2f;
  const struct {
    char separator;
    std::array<const char*, 10> low, high;
  } cases[] = {
      {'.',
       {"", "0", "7", "1", "40", "60", "35", "65", "2.5", "0.8"},
       {"", "3", "14", "5", "60", "40", "45", "55", "2.5", "1.2"}},
      {',',
       {"", "0", "7", "1", "40", "60", "35", "65", "2,5", "0,8"},
       {"", "3", "14", "5", "60", "40", "45", "55", "2,5", "1,2"}},
  };
  for (const auto& c : cases) {
    TestResultPage page;
    SetTestedRanges(low, high, c.separator, page);
    for (int row = 1; row <= 9; ++row) {
      EXPECT_EQ(page.low[row], c.low[row]) << c.separator << row;
      EXPECT_EQ(page.high[row], c.high[row]) << c.separator << row;
    }
  }
}

TEST(TestResultPrint, UnitWinIsShownWithOneDecimalInTheLocalesForm) {
  TestResultPage page = GridPage(1);
  // The text is read and written with the same separator, so 35,25 becomes 35,3. One that is no
  // number, such as n/a below, is printed as it stands.
  page.best[11] = "35,25";
  RecordingPrinter printer;
  PrintTestResultPage(printer, page, ',');
  EXPECT_TRUE(printer.Find("The Unit Win would be      - 35,3"));
  page.best[11] = "n/a";
  RecordingPrinter other;
  PrintTestResultPage(other, page, '.');
  EXPECT_TRUE(other.Find("The Unit Win would be      - n/a"));
}

}  // namespace
}  // namespace tavex
