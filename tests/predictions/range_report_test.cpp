/*
 * Checks the range report, which turns each predicted score into the span of betting lines that
 * would lead to a play. The tests first pin the arithmetic and wording on fixed numbers. They then
 * run real weeks of 2001 through the HTML, text and print forms, which read the formula files of
 * the mode's consensus folder. One test compares the ranges with the picks of an ordinary run, so
 * the two calculations cannot drift apart. Session and prediction state carries over between steps
 * within a test, so the order of mode switches, runs and reports matters.
 */
#include "predictions/range_report.h"

#include "predictions_fixture.h"
#include "report_html.h"

namespace tavex {
namespace {

using testing::ReportLines;
using testing::ReportTablesOf;

TEST(RangeValues, TheLineBoundsOfBothModes) {
  // Predicted 24.25 to 17 (d = -7.25), window 2 to 10: away -9.3 to -17.2,
  // home -5.2 to 2.7.
  RangeRow sides{};
  sides[0] = sides[3] = 99;  // values 0 and 3 are not touched
  // The first score is the home team's, so d is away minus home. Home is played while line + 7.25
  // lies between 2 and 10, a line from -5.25 to 2.75; away while -7.25 - line does, from -17.25 to
  // -9.25. The expected values are the one-decimal numbers just inside those limits: 2.75 must
  // become 2.7, not 2.8.
  RangeValues(sides, 24.25f, 17, 2, 10, false);
  EXPECT_EQ(sides, (RangeRow{99, -9.3f, -17.2f, 99, -5.2f, 2.7f}));
  // The same scores (total 41.25), window 3 to 8: UNDER 44.3 to 49.2, OVER
  // 33.3 to 38.2.
  RangeRow totals{};
  RangeValues(totals, 24.25f, 17, 3, 8, true);
  // UNDER needs line - 41.25 between 3 and 8, OVER needs 41.25 - line there. Elements 1 and 4 come
  // from the minimum difference, 2 and 5 from the maximum, so OVER is stored high bound first,
  // while the sentence prints the low one first.
  EXPECT_EQ(totals, (RangeRow{0, 44.3f, 49.2f, 0, 38.2f, 33.3f}));
  EXPECT_EQ(RangeSentence(sides, "Dallas", "Miami", false),
            "If the line is -9.3 to -17.2 then play Dallas if it's -5.2 to 2.7 then play Miami");
  EXPECT_EQ(RangeSentence(totals, "Dallas", "Miami", true),
            "In Dallas/Miami play UNDER between 44.3 and 49.2 and play OVER between 33.3 and 38.2");
  // Under a decimal comma the numbers take it, the names keep their periods.
  EXPECT_EQ(
      RangeSentence(sides, "St.Louis", "N.Y. Jets", false, ','),
      "If the line is -9,3 to -17,2 then play St.Louis if it's -5,2 to 2,7 then play N.Y. Jets");
  EXPECT_EQ(
      RangeSentence(totals, "St.Louis", "Miami", true, ','),
      "In St.Louis/Miami play UNDER between 44,3 and 49,2 and play OVER between 33,3 and 38,2");
}

class RangeTest : public testing::PredictionsTest {
 protected:
  void SetUp() override {
    Load(2001, 2);
    Select(2001, 17);
  }
  // Writes the same formula under each name, so every block of a report shows the same figures and
  // only the names tell them apart.
  void Consensus(bool totals, std::initializer_list<const char*> names) {
    for (const char* name : names)
      WriteFormula(ConsensusFolder(session_.ProgramFolder, totals) / name, testing::kFormulaF);
  }
  // Takes the bounds in either order, because a range may be stored high to low, as in 2.8 to
  // -6.1. Both ends count as inside.
  static bool Between(float line, float a, float b) {
    return std::min(a, b) <= line && line <= std::max(a, b);
  }
};

TEST_F(RangeTest, PageOfBothModesForWeek17) {
  Consensus(false, {"F.fla"});
  Consensus(true, {"F.fla", "G.fla"});
  // The list starts with a foreign folder and entry to show that the report refills it from the
  // folder of the current mode.
  FormulaList list{"elsewhere", {"X.fla"}};
  ReportResult r = RangeReportHTML(*predictions_, list);
  ASSERT_EQ(r.Error, "");
  EXPECT_EQ(r.File, folder_.path() / "RangeReport.htm");
  EXPECT_EQ(list.Folder, ConsensusFolder(session_.ProgramFolder, false));
  EXPECT_EQ(list.Entries, (std::vector<std::string>{"F.fla"}));
  auto tables = ReportTablesOf(r.File);
  // One heading table, then a name table and a games table per formula: 3 for one formula, 5 for
  // two.
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0][0][0], "Tavex Range Report for Wk 17 of 2001 - 01-05-2002");
  EXPECT_EQ(tables[1][0][0], "F.fla");
  const testing::HtmlTable& games = tables[2];
  ASSERT_EQ(games.size(), 1u + 2 * 15);
  EXPECT_EQ(games[0], (testing::HtmlRow{"Game", "Line Between", "Play"}));
  // The predicted margin is about 3.9 for New England (23.3 to 19.4). With the window 1 to 10,
  // Carolina is played from about 3.9 + 1 to 3.9 + 10, New England from 3.9 - 1 down to 3.9 - 10.
  EXPECT_EQ(games[1], (testing::HtmlRow{"New England@Carolina", "2.8 to -6.1", "New England"}));
  EXPECT_EQ(games[2], (testing::HtmlRow{" ", "4.9 to 13.8", "Carolina"}));

  // The flag and the formula element are set together by hand; a run needs both to agree on the
  // mode.
  predictions_->OverUnder = true;
  session_.Formula.FormulaParams[fpTotalsMode] = 1;
  r = RangeReportHTML(*predictions_, list);
  EXPECT_EQ(r.File, folder_.path() / "OURangeReport.htm");
  EXPECT_EQ(list.Folder, ConsensusFolder(session_.ProgramFolder, true));
  tables = ReportTablesOf(r.File);
  ASSERT_EQ(tables.size(), 5u);
  EXPECT_EQ(tables[3][0][0], "G.fla");
  EXPECT_EQ(tables[2][1], (testing::HtmlRow{"New England@Carolina", "43.8 to 52.7", "UNDER"}));
  EXPECT_EQ(tables[2][2], (testing::HtmlRow{" ", "32.8 to 41.7", "OVER"}));
  EXPECT_EQ(session_.Formula.FormulaParams[fpMaxPointDiff], 10);
  EXPECT_FALSE(predictions_->RangeMode);

  // The text form.
  r = RangeReport(*predictions_, list);
  EXPECT_EQ(r.File, folder_.path() / "OURangeReport.txt");
  const auto lines = ReportLines(r.File);
  // The heading, then per formula an empty line, the "Using" line and 15 games.
  ASSERT_EQ(lines.size(), 1u + 2 * 17);
  EXPECT_EQ(lines[0], "Tavex Range Report for Wk 17 of 2001 - Printed:01-05-2002 - Page 1");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Using F.fla, the following will result in a play:");
  EXPECT_EQ(lines[3],
            "In New England/Carolina play UNDER between 43.8 and 52.7 and play OVER between 32.8 "
            "and 41.7");

  // Under a decimal comma, both forms.
  predictions_->DecimalSeparator = ',';
  r = RangeReport(*predictions_, list);
  EXPECT_EQ(ReportLines(r.File)[3],
            "In New England/Carolina play UNDER between 43,8 and 52,7 and play OVER between 32,8 "
            "and 41,7");
  r = RangeReportHTML(*predictions_, list);
  EXPECT_EQ(ReportTablesOf(r.File)[2][2], (testing::HtmlRow{" ", "32,8 to 41,7", "OVER"}));
}

TEST_F(RangeTest, ThePickIsTheSideWhoseRangeHoldsTheLine) {
  int checks = 0, mismatches = 0, games = 0;
  for (bool totals : {false, true}) {
    predictions_->OverUnder = totals;
    // Set before the weeks are selected; Select copies the editor's formula but leaves this
    // element alone.
    session_.Formula.FormulaParams[fpTotalsMode] = totals ? 1 : 0;
    for (int week = 1; week <= 17; ++week) {
      Select(2001, week);
      // The range run fills RangeTable; the ordinary run after it fills the picks and must leave
      // that table intact, since both are read below.
      predictions_->RangeMode = true;
      ASSERT_EQ(predictions_->RunPredictions(), "");
      predictions_->RangeMode = false;
      ASSERT_EQ(Predict(), "");
      // Takes the week's number within the loaded seasons, not the loop's week: week 17 of 2001 is
      // 38 here.
      const std::vector<WeekGame> week_games = WeekGames(session_.Arrays, host_->week);
      for (const WeekGame& g : week_games) {
        const RangeRow& r = predictions_->RangeTable[g.Slot];
        const std::string pick = predictions_->Rows[g.Slot][colPick].Text;
        const float line = totals ? g.Total : g.Spread;
        const bool first = totals ? Between(line, r[1], r[2]) : Between(line, r[2], r[1]);
        const bool second = Between(line, r[4], r[5]);
        const std::string first_side = totals ? "UNDER" : Name(g.Away);
        const std::string second_side = totals ? "OVER" : Name(g.Home);
        // Each comparison adds 1 when pick and range disagree. The third demands an empty pick
        // exactly when the line is in neither range.
        mismatches += (pick == first_side) != first;
        mismatches += (pick == second_side) != second;
        mismatches += pick.empty() != (!first && !second);
        checks += 3;
        ++games;
      }
    }
  }
  // Fixes the number of games, so the test cannot pass by comparing nothing.
  EXPECT_EQ(games, 2 * 248);
  EXPECT_EQ(checks, 3 * games);
  EXPECT_EQ(mismatches, 0);
}

TEST_F(RangeTest, PrintedBlocksAndPages) {
  Consensus(false, {"A.fla", "B.fla", "C.fla", "D.fla"});
  FormulaList list;
  PrintDocument doc = PrintRangeReport(*predictions_, list, 60);
  // Heading and two empty lines, then blocks of 15 games + 2: three fit in
  // 60 lines, the fourth starts page 2.
  ASSERT_EQ(doc.Lines.size(), 3u + 4 * 17 + 3);
  EXPECT_EQ(doc.Lines[0].Items.at(0),
            (PrintItem{std::nullopt, true, true, true,
                       "Tavex Range Report for Wk 17 of 2001 - Printed:01-05-2002 - Page 1"}));
  EXPECT_TRUE(doc.Lines[3].Items.empty());
  const auto& using_line = doc.Lines[4].Items;
  ASSERT_EQ(using_line.size(), 3u);
  EXPECT_EQ(using_line[0], (PrintItem{0, false, false, false, "Using "}));
  EXPECT_EQ(using_line[1], (PrintItem{std::nullopt, false, true, false, "A.fla"}));
  EXPECT_EQ(using_line[2].Text, ", the following will result in a play:");
  EXPECT_EQ(doc.Lines[5].Items.at(0).Text,
            "If the line is 2.8 to -6.1 then play New England if it's 4.9 to 13.8 then play "
            "Carolina");
  const PrintLine& page2 = doc.Lines[3 + 3 * 17];
  EXPECT_TRUE(page2.NewPage);
  EXPECT_EQ(page2.Items.at(0).Text,
            "Tavex Range Report for Wk 17 of 2001 - Printed:01-05-2002 - Page 2");
  int pages = 0;
  for (const PrintLine& line : doc.Lines)
    pages += line.NewPage;
  // Only the break before page 2 is marked; the first page carries no NewPage.
  EXPECT_EQ(pages, 1);
  // Without a page length nothing breaks.
  doc = PrintRangeReport(*predictions_, list, 0);
  EXPECT_EQ(doc.Lines.size(), 3u + 4 * 17);
}

TEST_F(RangeTest, ShortWeekUnreadableFilesAndUnwritableReports) {
  Select(2001, 6);
  Consensus(false, {"F.fla"});
  // Three values instead of a full formula. The inner ".FLA" checks that the name is shown whole.
  WriteFormula(ConsensusFolder(session_.ProgramFolder, false) / "Short.FLA.fla", "1,2,3\r\n");
  FormulaList list;
  const auto tables = ReportTablesOf(RangeReportHTML(*predictions_, list).File);
  ASSERT_EQ(tables.size(), 5u);
  EXPECT_EQ(tables[2].size(), 1u + 2 * 13);
  EXPECT_EQ(tables[3][0][0], "Short.FLA.fla");
  // The message takes the place of the games table, so an unreadable file still has its two tables
  // and the other formula is still reported.
  EXPECT_EQ(tables[4][0][0], kUnreadableFormula);

  RangeReport(*predictions_, list);
  const auto lines = ReportLines(folder_.path() / "RangeReport.txt");
  EXPECT_EQ(lines.back(), std::string("Using Short.FLA.fla: ") + kUnreadableFormula);

  // A report that cannot be written is reported, not opened.
  for (const char* name : {"RangeReport.htm", "RangeReport.txt"}) {
    // A directory under the report's name makes opening it for writing fail. The file written
    // earlier has to go first, or the directory could not be created.
    std::filesystem::remove(folder_.path() / name);
    std::filesystem::create_directory(folder_.path() / name);
  }
  EXPECT_NE(RangeReportHTML(*predictions_, list).Error, "");
  EXPECT_NE(RangeReport(*predictions_, list).Error, "");
}

}  // namespace
}  // namespace tavex
