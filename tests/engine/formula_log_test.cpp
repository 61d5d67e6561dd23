/*
 * Checks the text and rules behind the formula log: its lines, header and footer, the Good or Bad
 * choice for saving, file numbering, and the weekly breakdown. Expected strings are compared
 * almost wholly byte for byte, so padding, zero-filling and CRLF endings are part of the contract.
 * The tests share no state; records, times and criteria are passed in by hand, and only the
 * numbering test touches the disk, in a temporary folder.
 */
#include "engine/formula_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace tavex {
namespace {

// std::tm counts years from 1900 and months from 0, so callers can pass calendar values: 2001 and
// 9 become 101 and 8.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(FormulaLog, LogLinesLineUpUnderTheHeading) {
  // The last column is wins minus 1.1 times losses, with ties ignored: 6 - 4.4 = 1.60. Name,
  // record and percentage are padded to 15, 10 and 10 characters.
  EXPECT_EQ(LogLine("Good0.fla", 6, 4, 1, 0.6f), "Good0.fla      6-4-1     60.0 %    1.60\r\n");
  // "#.0" has no leading zero.
  EXPECT_EQ(LogLine("Bad12.fla", 0, 5, 0, 0), "Bad12.fla      0-5-0     .0 %      -5.50\r\n");
  EXPECT_EQ(LogLine("Good100.fla", 120, 98, 5, static_cast<float>(120.0 / 218)),
            "Good100.fla    120-98-5  55.0 %    12.20\r\n");
}

TEST(FormulaLog, HeaderAndFooter) {
  LogHeaderInputs in;
  in.From[fpRollingAverage] = 4;
  in.To[fpRollingAverage] = 6;
  in.From[fpMultiplier] = 0.8f;
  in.To[fpMultiplier] = 1.2f;
  in.From[fpOffensePct] = 40;
  in.To[fpOffensePct] = 120;
  in.From[fpPowerRatings] = 1;
  in.From[fpNoLine] = 1;
  in.FormulaParams[fpHomeOnly] = 1;
  in.FormulaParams[fpUnderdogsOnly] = 1;
  // The first pair bounds the units and the second the win percentage. The fifth value, 10, does
  // not appear in the expected header.
  in.Criteria = {0, 100, 55, 100, 10};
  in.FirstWeek = "Wk 3 of 2001";
  in.LastWeek = "Wk 17 of 2001";
  in.Now = Time(2001, 9, 4, 17, 5, 9);
  const std::string eq55(55, '='), eq52(52, '=');
  EXPECT_EQ(LogHeader(in),
            eq55 + "\r\n" + "https://tavex.example - The following formula list was \r\n" +
                std::string(19, ' ') + "started on 09-04-2001 at 17:05:09\r\n" + eq55 + "\r\n" +
                "These Formulas were generated for Sides\r\n"
                "with the 'Home only' checkbox selected\r\n"
                "and with the 'Underdog only' checkbox selected\r\n" +
                eq52 + "\r\n" +
                "Formula Ranges used were as follows:\r\n"
                "Run from Wk 3 of 2001 to Wk 17 of 2001\r\n"
                "Rolling Average:4 - 6\r\n"
                "Min. Point Diff.:0 - 0\r\n"
                "Max. Point Diff.:0 - 0\r\n"
                "Home Field Adv.:0 - 0\r\n"
                "% Offense:40 - 120\r\n"
                "% Defense:0 - 0\r\n"
                "% Rushing:0 - 0\r\n"
                "% Passing:0 - 0\r\n"
                "Turnovers:0 - 0\r\n"
                "Multiplier:0.8 - 1.2\r\n"
                "Power Ratings were ON\r\n"
                "No Line option was ON\r\n"
                "\r\n"
                "Unit win rate between 0 - 100\r\n"
                "Win percentage between 55 - 100\r\n"
                "\r\n"
                "Formula        W-L-T     Winning%  Unit Win\r\n");

  // Totals, and a week outside the week box: no "Run from" line.
  in.From[fpTotalsMode] = 1;
  // The home and underdog flags are still set from above, yet the expected text runs straight from
  // the Unders line to the rule, so totals mode leaves them out.
  in.FormulaParams[fpUndersOnly] = 1;
  // FirstWeek is still set; one absent end is enough to drop the line.
  in.LastWeek.reset();
  const std::string totals = LogHeader(in);
  EXPECT_NE(totals.find("for Over/Unders\r\nwith the Unders Only checkbox selected.\r\n" + eq52),
            std::string::npos);
  EXPECT_EQ(totals.find("Run from"), std::string::npos);

  EXPECT_EQ(LogFooter(Time(2001, 12, 31, 9, 0, 0)),
            eq52 + "\r\nFormula list was completed on 12-31-2001 at 09:00:00\r\n" + eq52 + "\r\n");
}

TEST(FormulaLog, GoodAndBadSelection) {
  struct Case {
    SaveCriteria c;
    int wins, losses;
    SavedFormula expected;
  };
  const SaveCriteria usual = {0, 100, 55, 100, 0};
  const SaveCriteria wide = {-100, 100, 0, 100, 0};
  // Bad means the reversed record meets the criteria. For 9-1 under the wide limits that is 1-9,
  // 10 % and -8.9 units, which fits. For 5-0 the reversed 0 % sits on the exclusive low end, so
  // the Good test decides.
  const Case cases[] = {
      {usual, 6, 4, SavedFormula::Good},
      {usual, 3, 7, SavedFormula::Bad},  // 70 % against, 3.7 units
      {usual, 5, 5, SavedFormula::None},
      {wide, 9, 1, SavedFormula::Bad},  // the Bad test comes first
      {wide, 5, 0, SavedFormula::Good},
      {{0, 100, 60, 100, 0}, 6, 4, SavedFormula::None},  // low ends are exclusive
      {{0, 100, 50, 60, 0}, 6, 4, SavedFormula::Good},   // high ends inclusive
      {{1.6f, 100, 0, 100, 0}, 6, 4, SavedFormula::None},
      {{0, 1.6f, 50, 100, 0}, 6, 4, SavedFormula::Good},
      {{0, 5, 50, 100, 0}, 0, 5, SavedFormula::Bad},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ChooseSavedFormula(k.c, k.wins, k.losses), k.expected)
        << k.wins << "-" << k.losses << " criteria " << k.c[0] << " " << k.c[1] << " " << k.c[2]
        << " " << k.c[3];
  }
}

TEST(FormulaLog, NumberingContinuesAfterTheFolder) {
  testing::TempFolder folder;
  EXPECT_EQ(NextFormulaFileNumber(folder.path()), 0);
  for (const char* name : {"Good3.fla", "Bad7.fla", "Bad12.txt", "Good.fla", "good40.fla",
                           "Good2x.fla", "default.fla"})
    std::ofstream(folder.path() / name) << "x";
  // Good and Bad share one sequence: the highest number that counts is 7, from Bad7.fla. Accepting
  // Bad12.txt or good40.fla would give 13 or 41 instead.
  EXPECT_EQ(NextFormulaFileNumber(folder.path()), 8);
  EXPECT_EQ(SavedFormulaName(SavedFormula::Bad, 8), "Bad8.fla");
  EXPECT_EQ(NextFormulaFileNumber(folder.path() / "missing"), 0);
}

TEST(FormulaLog, BreakdownRows) {
  EXPECT_EQ(BreakdownHeading(),
            std::string(12, ' ') + "Weekly" + std::string(12, ' ') +
                "Season\r\nWeek        W-L-T  Win%       W-L-T      Win%\r\n\r\n");
  // The label loses its "Wk " prefix, and ties stay out of the percentage: 5-3-1 gives 5/8, or
  // 62.50%.
  EXPECT_EQ(BreakdownRow("Wk 3 of 2001", 2, 1, 0, 5, 3, 1),
            "3 of 2001   2-1-0  66.67%     5-3-1      62.50%\r\n");
  EXPECT_EQ(BreakdownRow("Wk 12 of 2001", 0, 4, 1, 10, 10, 2),
            "12 of 2001  0-4-1  0.00%      10-10-2    50.00%\r\n");
  EXPECT_EQ(BreakdownRow("Wk 21 of 2001", 1, 0, 0, 100, 50, 0),
            "21 of 2001  1-0-0  100.00%    100-50-0   66.67%\r\n");
}

TEST(FormulaLog, BreakdownTextFromItsRows) {
  Breakdown b;
  EXPECT_EQ(b.Text(), "");
  b.Started = true;  // a week passed but had no label: the heading alone
  EXPECT_EQ(b.Text(), BreakdownHeading());
  // Season figures come ready-made in each row. The second week has no decided games and must
  // print 0.00% rather than divide by zero.
  b.Rows = {{"Wk 3 of 2001", 2, 1, 0, 2, 1, 0}, {"Wk 4 of 2001", 0, 0, 0, 2, 1, 0}};
  EXPECT_EQ(b.Text(), BreakdownHeading() + "3 of 2001   2-1-0  66.67%     2-1-0      66.67%\r\n" +
                          "4 of 2001   0-0-0  0.00%      2-1-0      66.67%\r\n");
}

}  // namespace
}  // namespace tavex
