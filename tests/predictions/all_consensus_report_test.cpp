#include "predictions/all_consensus_report.h"

#include "platform/numbers.h"
#include "predictions_fixture.h"
#include "report_html.h"

namespace tavex {
namespace {

using testing::ReportLines;
using testing::ReportTablesOf;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The week rows of a breakdown text, cut by character positions: the first 11
// characters; characters 12 to 26 split at their first blank; the rest from
// character 28 split at its first blank. Heading lines (leading number 0)
// are skipped.
std::vector<std::vector<std::string>> ParseBreakdown(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = text.substr(start, end - start);
    if (rt::Val(line) == 0) continue;
    auto split = [](const std::string& t, std::vector<std::string>& out) {
      const size_t blank = t.find(' ');
      out.push_back(Trim(t.substr(0, blank)));
      out.push_back(blank == std::string::npos ? "" : Trim(t.substr(blank)));
    };
    std::vector<std::string> cells = {Trim(line.substr(0, 11))};
    split(Trim(line.size() > 11 ? line.substr(11, 15) : ""), cells);
    split(Trim(line.size() > 27 ? line.substr(27) : ""), cells);
    rows.push_back(cells);
  }
  return rows;
}

std::vector<int> Record(const std::string& w_l_t) {
  std::vector<int> r;
  size_t start = 0;
  for (int k = 0; k < 3; ++k) {
    const size_t dash = w_l_t.find('-', start);
    r.push_back(std::stoi(w_l_t.substr(start, dash - start)));
    start = dash + 1;
  }
  return r;
}

class AllConsensusTest : public testing::PredictionsTest {
 protected:
  void SetUp() override {
    Load(2001, 2);
    Select(2001, 17);
    folder = ConsensusFolder(session_.ProgramFolder, false);
    // The breakdown texts the engine sends with its final progress.
    auto inner = predictions_->Engine().Progress;
    predictions_->Engine().Progress = [this, inner](FormulaRecord& best, FormulaRecord& worst,
                                                    const std::string& percent,
                                                    const std::string& breakdown) {
      if (!breakdown.empty()) texts.push_back(breakdown);
      inner(best, worst, percent, breakdown);
    };
  }
  std::filesystem::path folder;
  std::vector<std::string> texts;
};

TEST_F(AllConsensusTest, WeeksOfTheSeasonUpToTheSelectedWeek) {
  WriteFormula(folder / "F.fla", testing::kFormulaF);
  const ReportResult r = AllConsensusHTML(*predictions_, {folder, {"F.fla"}});
  ASSERT_EQ(r.Error, "");
  EXPECT_EQ(r.File, folder_.path() / "AllConsensus.htm");
  const auto tables = ReportTablesOf(r.File);
  ASSERT_EQ(tables.size(), 6u);
  EXPECT_EQ(tables[0][0][0], "Tavex All Consensus Report (Sides) for Wk 17 of 2001 - 01-05-2002");
  EXPECT_EQ(tables[1][0][0], "F");
  EXPECT_EQ(tables[2][0], (testing::HtmlRow{"HFA", "Min.", "Max.", "Off.", "Def.", "Rush.", "Pass.",
                                            "T/O", "Mult.", "Roll."}));
  EXPECT_EQ(tables[2][1],
            (testing::HtmlRow{"3", "1", "10", "50", "50", "40", "60", "1", "1", " 4"}));
  EXPECT_TRUE(tables[3].empty());  // no option is set
  EXPECT_EQ(tables[4][0], (testing::HtmlRow{"              ", "Weekly Record", "Season Record"}));
  const testing::HtmlTable& weeks = tables[5];
  ASSERT_EQ(weeks.size(), 18u);
  EXPECT_EQ(weeks[0], (testing::HtmlRow{"Week", "W-L-T", "Win %", "W-L-T", "Win %"}));
  EXPECT_EQ(weeks[1], (testing::HtmlRow{"1 of 2001", "4-4-1", "50.00%", "4-4-1", "50.00%"}));
  EXPECT_EQ(weeks[17], (testing::HtmlRow{"17 of 2001", "3-4-0", "42.86%", "92-84-7", "52.27%"}));
  // The season columns are running sums of the weeks.
  std::vector<int> season(3, 0);
  for (size_t i = 1; i < weeks.size(); ++i) {
    const std::vector<int> week = Record(weeks[i][1]);
    for (int k = 0; k < 3; ++k)
      season[k] += week[k];
    EXPECT_EQ(Record(weeks[i][3]), season) << i;
  }
  // The cells equal the engine's breakdown text cut by character positions.
  ASSERT_EQ(texts.size(), 1u);
  const auto parsed = ParseBreakdown(texts[0]);
  ASSERT_EQ(parsed.size(), 17u);
  for (size_t i = 0; i < parsed.size(); ++i)
    EXPECT_EQ(weeks[i + 1], parsed[i]) << i;
  // The backup holds the formula with the selected week; the formula is the editor's.
  EXPECT_EQ(session_.Formula.FormulaParamsBackup[fpCurrentWeek], 38);
  EXPECT_EQ(session_.Formula.FormulaParamsBackup[fpMaxPointDiff], 10);
  EXPECT_EQ(session_.Formula.FormulaParams[fpCurrentWeek], 38);
  EXPECT_FALSE(predictions_->ConsensusMode);
}

TEST_F(AllConsensusTest, TextFormWritesTheWeeksAsBreakdownLines) {
  WriteFormula(folder / "F.fla", testing::kFormulaF);
  // Negative values take one more character; options and restrictions.
  WriteFormula(folder / "G.fla", "-2.5,1,10,1,50,50,0,40,60,1,1,0,1,1,51,150,1,0,0,0\r\n");
  const ReportResult r = AllConsensusReport(*predictions_, {folder, {"F.fla", "G.fla"}});
  ASSERT_EQ(r.Error, "");
  EXPECT_EQ(r.File, folder_.path() / "AllConsensus.txt");
  const auto lines = ReportLines(r.File);
  EXPECT_EQ(lines[0], "Tavex All Consensus Report (Sides) for Wk 17 of 2001 - Printed:01-05-2002");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "F");
  EXPECT_EQ(lines[3], "HFA Min. Max. Off. Def. Rush. Pass. T/O Mult. Roll.");
  EXPECT_EQ(lines[4], "3   1    10   50   50   40    60   1    1      4");
  EXPECT_EQ(lines[5], "Week          Weekly Record    Season Record");
  EXPECT_EQ(lines[6], "1 of 2001   4-4-1  50.00%     4-4-1      50.00%");
  EXPECT_EQ(lines[22], "17 of 2001  3-4-0  42.86%     92-84-7    52.27%");
  EXPECT_EQ(lines[23], "");
  EXPECT_EQ(lines[24], "G");
  EXPECT_EQ(lines[26], "-2.5 1    10   50   50   40    60   1    1     STD");
  EXPECT_EQ(lines[27], "Options: Separate Home/Away  Power Ratings  No Line  ");
  EXPECT_EQ(lines[28], "Optimized for: Favorites  ");
  EXPECT_EQ(lines[29], "Week          Weekly Record    Season Record");
  // G's week limits 5 to 15 leave weeks 1 to 4, 16 and 17 out.
  EXPECT_EQ(lines[30].substr(0, 12), "5 of 2001   ");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(lines.size(), 30u + 11 + 1);

  // Under a decimal comma the values and the percentages take it.
  predictions_->DecimalSeparator = ',';
  const auto comma = ReportLines(AllConsensusReport(*predictions_, {folder, {"G.fla"}}).File);
  EXPECT_EQ(comma[4], "-2,5 1    10   50   50   40    60   1    1     STD");
  EXPECT_EQ(comma[8].substr(0, 12), "5 of 2001   ");
  EXPECT_EQ(comma[8].find('.'), std::string::npos) << comma[8];
  EXPECT_NE(comma[8].find(','), std::string::npos) << comma[8];
}

TEST_F(AllConsensusTest, OptionRowsAndUnreadableFiles) {
  FormulaArray f{};
  EXPECT_EQ(OptionsText(f), "");
  EXPECT_EQ(OptimizedForText(f), "");
  f[fpPowerRatings] = 1;
  f[fpNoLine] = 1;
  EXPECT_EQ(OptionsText(f), "Options: Power Ratings  No Line  ");
  f = {};
  f[fpSeparateHomeAway] = -1;  // counts as set, names nothing
  EXPECT_EQ(OptionsText(f), "Options: ");
  f = {};
  f[fpHomeOnly] = 31;  // a week bound: the row without a word
  EXPECT_EQ(OptimizedForText(f), "Optimized for: ");
  f[fpUndersOnly] = 1;
  EXPECT_EQ(OptimizedForText(f), "Optimized for: Unders  ");
  f = {};
  f[fpRollingAverage] = 0;
  EXPECT_EQ(ParameterValues(f).back(), "STD");
  f[fpRollingAverage] = 6;
  EXPECT_EQ(ParameterValues(f).back(), " 6");
  // The values and the week rows' percentages under a decimal comma.
  f[fpHomeFieldAdv] = 2.5f;
  f[fpMultiplier] = -1.1f;
  const std::vector<std::string> values = ParameterValues(f, ',');
  EXPECT_EQ(values.front(), "2,5");
  EXPECT_EQ(values[8], "-1,1");
  EXPECT_EQ(WeekRowCells(BreakdownEntry{"Wk 5 of 2001", 2, 1, 0, 7, 2, 1}, ','),
            (std::vector<std::string>{"5 of 2001", "2-1-0", "66,67%", "7-2-1", "77,78%"}));

  // Separate home/away read as -1 is run as 0 and shows no option; a file
  // that cannot be read shows its name and says so.
  WriteFormula(folder / "H.fla", "3,1,10,1,50,50,4,40,60,-1,1,0,0,0,0,0,0,0,0,0\r\n");
  WriteFormula(folder / "Bad.fla", "not a formula\r\n");
  const auto tables =
      ReportTablesOf(AllConsensusHTML(*predictions_, {folder, {"H.fla", "Bad.fla"}}).File);
  ASSERT_EQ(tables.size(), 8u);
  EXPECT_TRUE(tables[3].empty());
  EXPECT_EQ(tables[5].back()[3], "92-84-7");  // the same record as F
  EXPECT_EQ(tables[6][0][0], "Bad");
  EXPECT_EQ(tables[7][0][0], kUnreadableFormula);
  EXPECT_EQ(texts.size(), 1u);
}

TEST_F(AllConsensusTest, FirstWeekOfASeasonAndTotals) {
  // Week 1 of 2001: a range of one week.
  Select(2001, 1);
  const auto ou = ConsensusFolder(session_.ProgramFolder, true);
  WriteFormula(ou / "F.fla", testing::kFormulaF);
  predictions_->OverUnder = true;
  const ReportResult r = AllConsensusHTML(*predictions_, {ou, {"F.fla"}});
  EXPECT_EQ(r.File, folder_.path() / "AllOUConsensus.htm");
  const auto tables = ReportTablesOf(r.File);
  EXPECT_EQ(tables[0][0][0], "Tavex All Consensus Report (Totals) for Wk 1 of 2001 - 01-05-2002");
  ASSERT_EQ(tables[5].size(), 2u);
  EXPECT_EQ(tables[5][1][0], "1 of 2001");
}

}  // namespace
}  // namespace tavex
