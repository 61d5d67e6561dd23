/*
 * Builds the consensus report in its three forms, HTML page, text file and print document, and
 * compares headings, lines and picks with known results for week 17 of 2001. The tests write
 * formula files into a consensus folder, pass the folder and its entries on as a FormulaList, and
 * read back the file or the PrintDocument. The forms share the session, the engine and the host's
 * settings, so several tests also check that a run ends with the editor's formula in place and
 * consensus mode off.
 */
#include "predictions/consensus_report.h"

#include "predictions_fixture.h"
#include "report_html.h"
#include "support/recording_printer.h"

namespace tavex {
namespace {

using testing::ReportLines;
using testing::ReportTablesOf;

using testing::kSidesPicks;
using testing::kTotalsPicks;

class ConsensusTest : public testing::PredictionsTest {
 protected:
  void SetUp() override {
    Load(2001, 2);
    Select(2001, 17);
  }
  // Three copies of formula F in a consensus folder.
  FormulaList ThreeCopies(bool totals) {
    const auto folder = ConsensusFolder(session_.ProgramFolder, totals);
    // The name with two dots shows how a title is cut: Gamma.old.fla appears as "Gamma" in every
    // form.
    for (const char* name : {"Alpha.fla", "Beta.fla", "Gamma.old.fla"})
      WriteFormula(folder / name, testing::kFormulaF);
    return {folder, ListFormulaFiles(folder)};
  }
  // FormulaParams is the editor's formula again.
  void ExpectEditorFormula() {
    FormulaArray expected = host_->formula;
    // Weeks are numbered on across the loaded seasons: 21 weeks come before 2001, so its week 17
    // is 21 + 17 = 38.
    expected[fpCurrentWeek] = 38;
    // These two fields are copied from the actual formula, which leaves them out of the comparison
    // below.
    expected[fpTotalsMode] = session_.Formula.FormulaParams[fpTotalsMode];
    expected[fpOtherFactors] = session_.Formula.FormulaParams[fpOtherFactors];
    EXPECT_EQ(session_.Formula.FormulaParams, expected);
    EXPECT_FALSE(predictions_->ConsensusMode);
  }
};

TEST_F(ConsensusTest, SidesPageHeadsTheGamesAndListsEachFormulasPicks) {
  const FormulaList list = ThreeCopies(false);
  ASSERT_EQ(list.Entries, (std::vector<std::string>{"Alpha.fla", "Beta.fla", "Gamma.old.fla"}));
  const int calls = host_->settings_calls;
  const ReportResult r = ConsensusHTML(*predictions_, list);
  ASSERT_EQ(r.Error, "");
  EXPECT_EQ(r.File, folder_.path() / "Consensus.htm");
  // The host is asked for its settings once per report, not once for each of the three formulas.
  EXPECT_EQ(host_->settings_calls, calls + 1);
  ExpectEditorFormula();

  const auto tables = ReportTablesOf(r.File);
  ASSERT_EQ(tables.size(), 2u);
  ASSERT_EQ(tables[0].size(), 1u);
  EXPECT_EQ(
      tables[0][0],
      (testing::HtmlRow{"<Big>Tavex Sides Consensus Report for Wk 17 of 2001 - 01-05-2002</Big>"}));
  const testing::HtmlTable& t = tables[1];
  // One heading row and three formulas; across, the corner or name cell and 15 games.
  ASSERT_EQ(t.size(), 4u);
  for (const auto& row : t)
    EXPECT_EQ(row.size(), 16u);
  EXPECT_EQ(t[0][0], " ");
  // The visitor is padded to three characters, so "NE" is followed by two blanks before the "@".
  EXPECT_EQ(t[0][1], "NE  @ Car  6.5");
  EXPECT_EQ(t[0][2], "Jac @ Chi  -6");
  EXPECT_EQ(t[0][11], "Atl @ StL  -14.5");
  const char* names[] = {"Alpha", "Beta", "Gamma"};
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(t[f + 1][0], names[f]);
    EXPECT_EQ(std::vector<std::string>(t[f + 1].begin() + 1, t[f + 1].end()), kSidesPicks);
  }
  // The same picks as the grid's run of F.
  ASSERT_EQ(Predict(), "");
  for (size_t g = 0; g < kSidesPicks.size(); ++g) {
    const std::string pick = predictions_->Rows[g][colPick].Text;
    EXPECT_EQ(pick.empty(), kSidesPicks[g] == "   ") << g;
  }
}

TEST_F(ConsensusTest, TotalsPageFollowsTheFolderAndTheLinesTheBox) {
  const FormulaList list = ThreeCopies(true);
  predictions_->OverUnder = true;
  const ReportResult r = ConsensusHTML(*predictions_, list);
  ASSERT_EQ(r.Error, "");
  EXPECT_EQ(r.File, folder_.path() / "OUConsensus.htm");
  const auto tables = ReportTablesOf(r.File);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0][0][0],
            "<Big>Tavex Totals Consensus Report for Wk 17 of 2001 - 01-05-2002</Big>");
  EXPECT_EQ(tables[1][0][1], "NE  @ Car  36");
  for (int f = 1; f <= 3; ++f)
    EXPECT_EQ(std::vector<std::string>(tables[1][f].begin() + 1, tables[1][f].end()), kTotalsPicks);
  // The folder names the report; the box names the engine's mode.
  predictions_->OverUnder = false;
  // With a totals folder and the box off, the file keeps its totals name, but the picks are those
  // for sides: the first one is "Car" again.
  EXPECT_EQ(ConsensusHTML(*predictions_, list).File, folder_.path() / "OUConsensus.htm");
  EXPECT_EQ(ReportTablesOf(folder_.path() / "OUConsensus.htm")[1][1][1], "Car");
}

TEST_F(ConsensusTest, TextColumnsEndInTheFifteenthTwentiethCharacters) {
  const FormulaList list = ThreeCopies(false);
  const ReportResult r = ConsensusReport(*predictions_, list);
  ASSERT_EQ(r.Error, "");
  EXPECT_EQ(r.File, folder_.path() / "Consensus.txt");
  const auto lines = ReportLines(r.File);
  // Heading, blank, visitors, home teams, lines, blank, then the three formulas.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Tavex Sides Consensus Report for Wk 17 of 2001 - Printed:01-05-2002");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2].substr(0, 22), "            NE   Jac  ");
  // The "@" stands one character before the column, in the gap, so that the home team's name lines
  // up under the visitor's.
  EXPECT_EQ(lines[3].substr(0, 21), "           @Car @Chi ");
  // Twelve characters for the name, three for the first game and five for each of the 14 others:
  // 85 in all.
  EXPECT_EQ(lines[2].size(), 12u + 3 + 14 * 5);
  // Lines are set flush right in steps of five characters, so "-14.5" fills its step and touches
  // the "-7" before it.
  EXPECT_EQ(lines[4],
            "           6.5   -6    3 -5.5   -2 -6.5  2.5    3 -4.5   -7-14.5 -3.5   -3 -3.5  "
            "-10");
  EXPECT_EQ(lines[5], "");
  std::string alpha = "Alpha       ";
  // A formula's row has 16 places although the week has 15 games; the last is filled with blanks,
  // which makes the row 12 + 16 x 3 + 15 x 2 = 90 characters long.
  for (size_t k = 0; k < 16; ++k)
    alpha += (k == 0 ? "" : "  ") + (k < kSidesPicks.size() ? kSidesPicks[k] : "   ");
  EXPECT_EQ(lines[6], alpha);
  EXPECT_EQ(lines[8].substr(0, 15), "Gamma       Car");
  ExpectEditorFormula();
}

TEST_F(ConsensusTest, PrintedLinesAndPages) {
  const FormulaList list = ThreeCopies(false);
  // Characters 4 twips wide a point on a page of 8.5 inches: every text fits
  // the fixed columns, the last ending at 16.5 x 670 + 5 x 40 = 11,255 twips.
  testing::RecordingPrinter narrow(15000, 12240, 4);
  // Zero lines a page turns page breaks off, as the NewPage check below confirms.
  const PrintDocument doc = PrintConsensus(*predictions_, list, narrow, 0);
  EXPECT_EQ(doc.FontSize, 10);
  // One line fewer than the text file: no blank line stands between the lines and the formulas.
  ASSERT_EQ(doc.Lines.size(), 8u);
  const PrintItem heading = doc.Lines[0].Items.at(0);
  EXPECT_TRUE(heading.Centred && heading.Bold && heading.Underline);
  EXPECT_EQ(heading.Text, "Tavex Sides Consensus Report for Wk 17 of 2001 - Printed:01-05-2002");
  EXPECT_TRUE(doc.Lines[1].Items.empty());
  ASSERT_EQ(doc.Lines[2].Items.size(), 15u);
  // Game k, counted from 0, starts at (k + 2.5) x 670 twips: 1675 for the first, 2345 for the
  // second.
  EXPECT_EQ(doc.Lines[2].Items[0], (PrintItem{1675, false, true, false, "NE "}));
  EXPECT_EQ(doc.Lines[3].Items[1], (PrintItem{2345, false, true, false, "@Chi"}));
  // A line without a minus sign has a blank in the sign's place.
  EXPECT_EQ(doc.Lines[4].Items[0], (PrintItem{1675, false, true, true, " 6.5"}));
  EXPECT_EQ(doc.Lines[4].Items[1].Text, "-6");
  // A formula's row: its name, then its pick under each of the 15 games.
  const auto& row = doc.Lines[5].Items;
  ASSERT_EQ(row.size(), 16u);
  EXPECT_EQ(row[0], (PrintItem{0, false, true, false, "Alpha"}));
  EXPECT_EQ(row[1], (PrintItem{1675, false, false, false, "Car"}));
  EXPECT_EQ(row[15], (PrintItem{(14 + 2.5) * 670, false, false, false, kSidesPicks[14]}));
  for (const PrintLine& line : doc.Lines)
    EXPECT_FALSE(line.NewPage);

  // Seven lines a page: the heading block takes five, so each page holds two
  // formulas and a new page repeats the block.
  const PrintDocument paged = PrintConsensus(*predictions_, list, narrow, 7);
  ASSERT_EQ(paged.Lines.size(), 13u);
  EXPECT_TRUE(paged.Lines[7].NewPage);
  EXPECT_EQ(paged.Lines[7].Items[0].Text, heading.Text);
  EXPECT_EQ(paged.Lines[12].Items[0].Text, "Gamma");
  int pages = 0;
  for (const PrintLine& line : paged.Lines)
    pages += line.NewPage;
  EXPECT_EQ(pages, 1);
}

// Where the texts do not fit the fixed columns, they move apart: the games
// right of the widest name, each column as wide as its widest text, three
// blanks between; past the page's width the font gets smaller.
TEST_F(ConsensusTest, PrintedColumnsMakeRoomForLongNamesAndWideTexts) {
  FormulaList list = ThreeCopies(false);
  WriteFormula(list.Folder / "Twenty_Character_Nam.fla", testing::kFormulaF);
  WriteFormula(list.Folder / "Tom&Jerry_<x>.fla", testing::kFormulaF);
  list.Entries = ListFormulaFiles(list.Folder);
  constexpr double kChar = 12;  // twips a character, a point
  struct Case {
    double page_width;
    double size;        // the font size that fits
    double first_game;  // where the first game column starts
  };
  // The name takes 20 characters and three blanks; the widest game text,
  // "-14.5", five characters and three blanks: 960 twips a column at 10
  // points, 15 columns ending at 2760 + 14 x 960 + 600 = 16,800 twips.
  for (const Case& c : {Case{30000, 10, 2760}, Case{16800, 10, 2760}, Case{11000, 6.5, 2760 * 0.65},
                        Case{16799, 9.5, 2760 * 0.95}}) {
    SCOPED_TRACE(c.page_width);
    testing::RecordingPrinter page(15000, c.page_width, kChar);
    const PrintDocument doc = PrintConsensus(*predictions_, list, page, 0);
    // The size goes down in half points until the columns fit. A page of exactly 16,800 twips
    // keeps 10 points, and one twip less gives 9.5. For 11,000 twips, 7 points would need 11,760,
    // while 6.5 needs 10,920.
    EXPECT_EQ(doc.FontSize, c.size);
    ASSERT_EQ(doc.Lines.size(), 10u);
    EXPECT_NEAR(*doc.Lines[2].Items[0].X, c.first_game, 1);
    // Characters have one width here, so text length times this value is the printed width: 120
    // twips at 10 points, 78 at 6.5.
    const double blank = kChar * doc.FontSize;
    // Starts below the centred heading and the empty line, which have no columns to check.
    for (size_t l = 2; l < doc.Lines.size(); ++l) {
      const std::vector<PrintItem>& items = doc.Lines[l].Items;
      for (size_t i = 0; i < items.size(); ++i) {
        const double end = *items[i].X + static_cast<double>(items[i].Text.size()) * blank;
        EXPECT_LE(end, c.page_width) << items[i].Text;
        if (i + 1 < items.size()) {
          // One twip of slack absorbs rounding of the column positions.
          EXPECT_LE(end + 3 * blank, *items[i + 1].X + 1)
              << "line " << l << ": \"" << items[i].Text << "\" and \"" << items[i + 1].Text
              << "\"";
        }
      }
    }
  }
}

// Under a decimal comma every form writes the lines with it.
TEST_F(ConsensusTest, EveryFormWritesTheLinesWithTheWindowsSeparator) {
  const FormulaList list = ThreeCopies(false);
  predictions_->DecimalSeparator = ',';
  const auto tables = ReportTablesOf(ConsensusHTML(*predictions_, list).File);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[1][0][1], "NE  @ Car  6,5");
  // Cell 11 here is item 10 in the print document below, because the HTML row begins with the
  // corner cell.
  EXPECT_EQ(tables[1][0][11], "Atl @ StL  -14,5");
  const auto lines = ReportLines(ConsensusReport(*predictions_, list).File);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[4],
            "           6,5   -6    3 -5,5   -2 -6,5  2,5    3 -4,5   -7-14,5 -3,5   -3 -3,5  "
            "-10");
  testing::RecordingPrinter narrow(15000, 12240, 4);
  const PrintDocument doc = PrintConsensus(*predictions_, list, narrow, 0);
  ASSERT_GE(doc.Lines.size(), 5u);
  EXPECT_EQ(doc.Lines[4].Items.at(0).Text, " 6,5");
  EXPECT_EQ(doc.Lines[4].Items.at(10).Text, "-14,5");
}

TEST_F(ConsensusTest, TheListedFileIsReadAndOneThatCannotBeIsNotRun) {
  const auto folder = ConsensusFolder(session_.ProgramFolder, false);
  // The consensus folder's Listed.fla is F; the program folder's file of the
  // same name makes no play (window 0 to 0).
  WriteFormula(folder / "Listed.fla", testing::kFormulaF);
  WriteFormula(folder_.path() / "Listed.fla", "3,0,0,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  // Holds 14 values where the complete formulas above and below it in this folder's format have
  // 20, so it counts as unreadable.
  WriteFormula(folder / "Short.fla", "4,3,7,1,60,40,3,50,50,0,5.5,0,0,0\r\n");
  WriteFormula(folder / "R&D <1>.fla", testing::kFormulaF);
  // Listed by hand, so that it can name a file that does not exist.
  const FormulaList list{folder, {"Listed.fla", "Missing.fla", "Short.fla", "R&D <1>.fla"}};
  const ReportResult r = ConsensusHTML(*predictions_, list);
  ASSERT_EQ(r.Error, "");
  const auto t = ReportTablesOf(r.File).at(1);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[1][1], "Car");
  for (int row : {2, 3}) {
    // An unreadable formula keeps its row: the notice takes the first game's cell and the other
    // games stay blank.
    EXPECT_EQ(t[row][1], kUnreadableFormula);
    EXPECT_EQ(t[row][2], "   ");
  }
  // The page escapes markup characters in a name; the text file, checked below, writes them as
  // they are.
  EXPECT_EQ(t[4][0], "R&amp;D &lt;1&gt;");
  EXPECT_EQ(t[4][1], "Car");

  ConsensusReport(*predictions_, list);
  const auto lines = ReportLines(folder_.path() / "Consensus.txt");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[7], std::string("Missing     ") + kUnreadableFormula);
  EXPECT_EQ(lines[9].substr(0, 15), "R&D <1>     Car");
}

TEST_F(ConsensusTest, AReportThatCannotBeWrittenSaysSo) {
  const FormulaList list = ThreeCopies(false);
  // A directory already bearing the report's name makes opening the file for writing fail. The
  // failure must come back in Error, not as an exception.
  std::filesystem::create_directory(folder_.path() / "Consensus.htm");
  std::filesystem::create_directory(folder_.path() / "Consensus.txt");
  const ReportResult html = ConsensusHTML(*predictions_, list);
  EXPECT_NE(html.Error, "");
  const ReportResult text = ConsensusReport(*predictions_, list);
  EXPECT_NE(text.Error, "");
  ExpectEditorFormula();
}

TEST_F(ConsensusTest, TheWalkPutsTheEditorsFormulaBackWhateverHappens) {
  const FormulaList list = ThreeCopies(false);
  const int calls = host_->settings_calls;
  int rows = 0;
  EXPECT_THROW(
      predictions_->WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Consensus,
                                 [&](const Predictions::WalkedFormula& f) {
                                   ++rows;
                                   // The engine has left consensus mode before the callback runs,
                                   // so a callback that throws cannot leave it on.
                                   EXPECT_TRUE(predictions_->ConsensusMode == false);
                                   EXPECT_EQ(f.Formula[fpMaxPointDiff], 10);
                                   throw std::runtime_error("disk full");
                                 }),
      std::runtime_error);
  // The exception ends the walk at the first of the three formulas and reaches the caller.
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(host_->settings_calls, calls + 1);
  ExpectEditorFormula();
}

TEST_F(ConsensusTest, EmptyFolderAndEmptyWeek) {
  const FormulaList empty{ConsensusFolder(session_.ProgramFolder, false), {}};
  const int calls = host_->settings_calls;
  auto tables = ReportTablesOf(ConsensusHTML(*predictions_, empty).File);
  ASSERT_EQ(tables.size(), 2u);
  // With no formulas the page still gets its heading row.
  EXPECT_EQ(tables[1].size(), 1u);
  EXPECT_EQ(host_->settings_calls, calls + 1);
  // Week 22 of 2001 holds no game: the corner cell alone.
  host_->week = 43;
  host_->GetFormulaSettings();
  tables = ReportTablesOf(ConsensusHTML(*predictions_, ThreeCopies(false)).File);
  EXPECT_EQ(tables[1][0], (testing::HtmlRow{" "}));
  EXPECT_EQ(tables[1][1], (testing::HtmlRow{"Alpha"}));
}

}  // namespace
}  // namespace tavex
