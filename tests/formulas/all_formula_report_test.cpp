/*
 * Covers the report that tests a list of formula files one after another and writes their blocks
 * into one text file. The first tests check the pure text: heading, report names and blocks. The
 * fixture then runs AllFormulaReport over real seasons: Run reads a file's formula, sends it
 * through the engine for the window's weeks and adds the breakdown to the report. Progress,
 * messages and the final restore come out through callbacks and the host, which the fixture
 * records. The engine's own Done callback is set aside during a run and can be checked again after
 * Run returns.
 */
#include "formulas/all_formula_report.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine_fixture.h"
#include "formula/formula_file.h"
#include "formulas/formula_list.h"
#include "platform/file_io.h"
#include "support/recording_host.h"

namespace tavex {
namespace {

FormulaArray Formula(const std::string& line) {
  // Starts from zeros because a line may be short: short.fla has 12 of the 20 fields, and its
  // missing options must read as off.
  FormulaArray f{};
  ParseFormulaFields(line, f);
  return f;
}

TEST(AllFormulaReportText, HeadingWithTheWeekAndTheDate) {
  // The date goes in as year, month, day and prints as month-day-year, padded to two digits:
  // {2001, 9, 9} becomes 09-09-2001.
  EXPECT_EQ(AllFormulaHeading(false, "Wk 17 of 2001", {2001, 9, 9}),
            "Tavex 2001 All Formula Report (Sides) for Wk 17 of 2001 - Printed:09-09-2001\r\n\r\n");
  EXPECT_EQ(AllFormulaHeading(true, "Wk 3 of 2000", {2026, 12, 31}),
            "Tavex 2001 All Formula Report (Totals) for Wk 3 of 2000 - Printed:12-31-2026\r\n\r\n");
  EXPECT_EQ(AllFormulaReportName(false), "AllConsensus.txt");
  EXPECT_EQ(AllFormulaReportName(true), "AllOUConsensus.txt");
}

TEST(AllFormulaReportText, BlocksOfFormulas) {
  const std::string heading = "HFA Min. Max. Off. Def. Rush. Pass. T/O Mult. Roll.\r\n";
  // A line is in file order but a block has its own column order: in bench.fla the fourth field,
  // 1, is the multiplier and prints ninth, and the seventh, 4, is the rolling average and prints
  // last. A rolling average of 0 prints as STD. The name is cut at its first dot, so my.best.fla
  // becomes my. A 51 in a flag field still brings out the "Optimized for:" line, but no name, as
  // it is not a plain 1.
  const struct {
    const char* name;
    const char* line;
    std::string block;
  } cases[] = {
      {"bench.fla", "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0",
       "bench\r\n" + heading + "3    1     10    50    50    40     60    1     1      4\r\n"},
      {"short.fla", "2,3,7,1.1,40,60,6,40,60,0,2,0",
       "short\r\n" + heading + "2    3     7     40    60    40     60    2     1.1    6\r\n"},
      // Season to date; every option; a flag with a limit week names nothing.
      {"my.best.fla", "2.5,0,99,0.9,55,45,0,35,65,1,-0.5,1,1,1,51,0,0,0,0,0",
       "my\r\n" + heading + "2.5  0     99    55    45    35     65    -0.5  0.9    STD\r\n" +
           "Options: Separate Home/Away  Discard High/Low  Power Ratings  No Line  \r\n" +
           "Optimized for: \r\n"},
      {"opt.fla", "0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,1,1,0,0,1",
       "opt\r\n" + heading + "0    0     0     0     0     0      0     0     0      3\r\n" +
           "Optimized for: Away Games  Favorites  Unders  \r\n"},
      // A value wider than its column is written whole: the line stays.
      {"wide.fla", "123.25,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0",
       "wide\r\n" + heading + "123.25 1     10    50    50    40     60    1     1      4\r\n"},
      // The name as the viewer reads the text: Windows-1252, a character
      // that does not show by its code.
      {"rtl\u202Egnp.fla", "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0",
       "rtl<U+202E>gnp\r\n" + heading +
           "3    1     10    50    50    40     60    1     1      4\r\n"},
      {"Caf\u00E9\u200B.fla", "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0",
       "Caf\xE9<U+200B>\r\n" + heading +
           "3    1     10    50    50    40     60    1     1      4\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AllFormulaBlock(c.name, Formula(c.line)), c.block) << c.name;

  // Other factors (element 15) is an option; a 2 in an option shows only its line.
  FormulaArray f = Formula(cases[0].line);
  // Other factors is not among the file's fields, so no formula line can set it and the test
  // writes the element itself.
  f[fpOtherFactors] = 1;
  f[fpNoLine] = 2;
  EXPECT_NE(AllFormulaBlock("x.fla", f).find("Options: Include Other Factors  \r\n"),
            std::string::npos);
}

// The report over the real 2000 and 2001 seasons, weeks 3 to 17 of 2001.
class AllFormulaRunTest : public testing::Real2000And2001Test {
 protected:
  void SetUp() override {
    session_->Formula = CurrentFormula{};
    session_->Formula.FormulaCriteria = {0, 100, 0, 100, 0};
    settings_.start_week = WeekIndexOf(session_->Arrays, 2001, 3);
    settings_.end_week = WeekIndexOf(session_->Arrays, 2001, 17);
    settings_.week_text = "Wk 17 of 2001";
    settings_.today = {2026, 1, 2};
    engine_ = std::make_unique<KvPredict>(session_->Arrays, session_->Formula);
    engine_->Threads = 1;
    engine_->Done = [this] { ++window_done_; };
    report_ = std::make_unique<AllFormulaReport>(*engine_, session_->Formula, upper_);
    // Flattens a bar call into one string, such as "Progress 0 hidden", so a whole run can be
    // compared as a list, order included.
    report_->Bar = [this](const std::string& caption, int value, bool visible) {
      bars_.push_back(caption + " " + std::to_string(value) + (visible ? "" : " hidden"));
    };
    report_->RestoreFormula = [this] { ++restored_; };
    Write("bench.fla", "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
    Write("short.fla", "2,3,7,1.1,40,60,6,40,60,0,2,0\r\n");
  }

  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends as given. The stream is a temporary, so the file is flushed
    // and closed before Write returns and a following Run reads it whole.
    std::ofstream(out_.path() / name, std::ios::binary) << text;
  }
  std::string Report(const AllFormulaReport::Outcome& outcome) {
    // Needs a report that was written: the read gives an optional, which must hold a value to be
    // dereferenced.
    return *ReadFileBytes(outcome.path);
  }
  // The block of `name`, from its name line up to the next block or the end.
  static std::string BlockOf(const std::string& report, const std::string& name) {
    // The name must stand alone on its line right above the column heading, so the same word
    // elsewhere does not match. The leading line end works for the first block as well, since the
    // report's heading ends with an empty line.
    const size_t start = report.find("\r\n" + name + "\r\nHFA");
    if (start == std::string::npos) return "";
    // The block's own heading match begins name.size() + 2 after start, so the search has to begin
    // past it. For "bench" the own match is at start + 7 and the search starts at start + 11.
    const size_t next = report.find("\r\nHFA", start + name.size() + 6);
    // next is the line end after the following block's name, and rfind goes back over that name to
    // the line end before it. For the last block the end is the report's size, and substr cuts off
    // the 2 characters that the count has too many.
    const size_t end = next == std::string::npos ? report.size() : report.rfind("\r\n", next - 1);
    return report.substr(start + 2, end + 2 - (start + 2));
  }

  testing::TempFolder out_;
  AllFormulaSettings settings_;
  FormulaArray upper_{};
  std::unique_ptr<KvPredict> engine_;
  std::unique_ptr<AllFormulaReport> report_;
  testing::RecordingHost host_;
  std::vector<std::string> bars_;
  int restored_ = 0;
  int window_done_ = 0;
};

TEST_F(AllFormulaRunTest, EachFileRunsAloneOverTheWindowsWeeks) {
  const auto files = ListFormulaFiles(out_.path(), false);
  ASSERT_EQ(files, (std::vector<std::string>{"bench.fla", "short.fla"}));
  const auto outcome = report_->Run(out_.path(), files, settings_, host_);
  EXPECT_EQ(outcome.error, "");
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(outcome.path, out_.path() / "AllConsensus.txt");
  const std::string report = Report(outcome);
  // rfind with position 0 can match just at the start, which makes it a prefix check.
  EXPECT_EQ(report.rfind(
                "Tavex 2001 All Formula Report (Sides) for Wk 17 of 2001 - Printed:01-02-2026\r\n"
                "\r\nbench\r\n",
                0),
            0u);

  const std::string bench = BlockOf(report, "bench");
  EXPECT_EQ(bench.rfind("bench\r\nHFA Min. Max. Off. Def. Rush. Pass. T/O Mult. Roll.\r\n"
                        "3    1     10    50    50    40     60    1     1      4\r\n"
                        "            Weekly            Season\r\n",
                        0),
            0u)
      << bench;
  EXPECT_NE(bench.find("3 of 2001 "), std::string::npos) << bench;
  // The leading line end is needed because "12 of 2001 " also contains "2 of 2001 ".
  EXPECT_EQ(bench.find("\r\n2 of 2001 "), std::string::npos) << bench;
  // Each breakdown is followed by an empty line.
  const std::string bench_end = "17 of 2001  3-4-0  42.86%     82-72-6    53.25%\r\n\r\n";
  EXPECT_EQ(bench.substr(bench.size() - bench_end.size()), bench_end);

  const std::string short_block = BlockOf(report, "short");
  EXPECT_NE(short_block.find("2    3     7     40    60    40     60    2     1.1    6\r\n"),
            std::string::npos)
      << short_block;
  const std::string short_end = "17 of 2001  7-1-0  87.50%     65-27-2    70.65%\r\n\r\n";
  EXPECT_EQ(short_block.substr(short_block.size() - short_end.size()), short_end);
  // short.fla was last in the list, so the end of its block is also the end of the report.
  EXPECT_EQ(report.substr(report.size() - short_end.size()), short_end);

  EXPECT_TRUE(host_.messages.empty());
  // The bar counts files against the last file's number: full after the first.
  EXPECT_EQ(bars_, (std::vector<std::string>{"Progress 0", "Progress 100.0% Completed 100",
                                             "Progress 0 hidden", "Progress 100.0% Completed 100",
                                             "Progress 0 hidden"}));
  EXPECT_EQ(restored_, 1);
  EXPECT_EQ(window_done_, 0);  // the window's own Done is not raised during the report
  engine_->Done();
  EXPECT_EQ(window_done_, 1);  // and is given back afterwards
}

TEST_F(AllFormulaRunTest, TotalsAnEmptyListAndAFileThatIsGone) {
  settings_.totals = true;
  // An empty list still gives a file with the heading, and the formula is still restored once.
  auto outcome = report_->Run(out_.path(), {}, settings_, host_);
  EXPECT_EQ(outcome.path, out_.path() / "AllOUConsensus.txt");
  EXPECT_EQ(
      Report(outcome),
      "Tavex 2001 All Formula Report (Totals) for Wk 17 of 2001 - Printed:01-02-2026\r\n\r\n");
  EXPECT_EQ(restored_, 1);

  // Parsing stops at "seven": the 2 and 3 before it are kept and the rest stays 0, so the block
  // shows a home field of 2, a minimum of 3 and, with a rolling average of 0, STD.
  Write("bad.fla", "2,3,seven,1.1\r\n");
  // Neither of the first two files ends the run. The one that is not there gets a message and no
  // block, the one that does not parse gets a message and a block with what was read, and
  // short.fla behind them still gets its breakdown.
  outcome = report_->Run(out_.path(), {"gone.fla", "bad.fla", "short.fla"}, settings_, host_);
  const std::string report = Report(outcome);
  EXPECT_EQ(report.find("gone"), std::string::npos);
  EXPECT_NE(report.find("bad\r\nHFA Min. Max. Off. Def. Rush. Pass. T/O Mult. Roll.\r\n"
                        "2    3     0     0     0     0      0     0     0      STD\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(BlockOf(report, "short").find("Weekly"), std::string::npos);
  ASSERT_EQ(host_.messages.size(), 2u);
  EXPECT_EQ(host_.messages[0].text,
            "53 - File not found\r\n There was an error using the formula gone.fla you should load "
            "and re-save this formula to make sure it is correct.");
  EXPECT_EQ(host_.messages[1].text.rfind("13 - Type mismatch\r\n", 0), 0u);
  // A new report counts its files from 0 again.
  EXPECT_EQ(bars_.back(), "Progress 0 hidden");
  // With three files the last file's number is 2, so the first step is 1 / 2 = 50.0%.
  EXPECT_NE(std::find(bars_.begin(), bars_.end(), "Progress 50.0% Completed 50"), bars_.end());
  // A file named with a character that does not show is named by its code.
  host_.messages.clear();
  outcome = report_->Run(out_.path(), {"gone\u2066x.fla"}, settings_, host_);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.find("the formula gone<U+2066>x.fla you should"),
            std::string::npos)
      << host_.messages[0].text;
}

TEST_F(AllFormulaRunTest, StopBetweenFilesEndsWithTheReportSoFar) {
  Write("zed.fla", "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  // The Stop click arrives while the first file's formula runs: the engine
  // takes StopRequested, the report's own request remains.
  int pumps = 0;
  engine_->PumpEvents = [&] {
    // The request is made once, on the first pump. Both calls are needed because they have
    // different readers: StopRequested is for the engine, while RequestStop is what ends the list
    // of files.
    if (++pumps == 1) {
      session_->Formula.StopRequested = -1;
      report_->RequestStop();
    }
  };
  const auto outcome =
      report_->Run(out_.path(), {"bench.fla", "short.fla", "zed.fla"}, settings_, host_);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(session_->Formula.StopRequested, 0);
  const std::string report = Report(outcome);
  // The season total is the same as in the full run, so the formula that was running when the stop
  // came still has its complete breakdown.
  EXPECT_NE(BlockOf(report, "bench").find("82-72-6    53.25%"), std::string::npos);
  EXPECT_EQ(report.find("short"), std::string::npos);
  EXPECT_EQ(bars_.back(), "Stopped 0 hidden");
  EXPECT_EQ(restored_, 1);
}

}  // namespace
}  // namespace tavex
