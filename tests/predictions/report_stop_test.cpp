// A stop request during a report's walk (another year about to be loaded, or
// the window going) ends the report: nothing of it is kept.
#include <functional>

#include "platform/file_io.h"
#include "predictions/all_consensus_report.h"
#include "predictions/consensus_report.h"
#include "predictions/range_report.h"
#include "predictions_fixture.h"
#include "support/recording_printer.h"

namespace tavex {
namespace {

// What one form of a report gives: the bytes of its file or the texts of its
// printed lines, and whether a stop ended it.
struct Outcome {
  std::string kept;
  bool stopped = false;
};

std::string Texts(const PrintDocument& doc) {
  std::string texts;
  for (const PrintLine& line : doc.Lines) {
    for (const PrintItem& item : line.Items)
      texts += item.Text + "|";
    texts += "\n";
  }
  return texts;
}

class ReportStopTest : public testing::PredictionsTest {
 protected:
  void SetUp() override {
    Load(2001, 2);
    Select(2001, 17);
    for (bool totals : {false, true})
      for (const char* name : {"Alpha.fla", "Beta.fla", "Gamma.fla"})
        WriteFormula(ConsensusFolder(session_.ProgramFolder, totals) / name, testing::kFormulaF);
  }
  FormulaList List() {
    const auto folder = ConsensusFolder(session_.ProgramFolder, false);
    return {folder, ListFormulaFiles(folder)};
  }
  // A report written to a file: its bytes, after which the file goes.
  Outcome Written(const ReportResult& r) {
    EXPECT_EQ(r.Error, "");
    Outcome outcome{ReadFileBytes(r.File).value_or(""), r.Stopped};
    EXPECT_EQ(std::filesystem::exists(r.File), !r.Stopped) << r.File;
    std::filesystem::remove(r.File);
    return outcome;
  }

  testing::RecordingPrinter page_{15000, 12240, 4};
};

// Each form of the three reports, stopped while it runs the second of three
// formulas, keeps nothing: no file (an HTML page begun is removed), no
// printed line; no later formula is run; the editor's formula is current
// again and no stop is left over, so that the next run is whole and the same
// as before.
TEST_F(ReportStopTest, AStopDuringTheWalkKeepsNothingOfTheReport) {
  const struct {
    const char* name;
    std::function<Outcome()> run;
  } forms[] = {
      {"View Consensus", [&] { return Written(ConsensusHTML(*predictions_, List())); }},
      {"consensus text", [&] { return Written(ConsensusReport(*predictions_, List())); }},
      {"Print Consensus",
       [&] {
         const PrintDocument doc = PrintConsensus(*predictions_, List(), page_, 0);
         return Outcome{Texts(doc), doc.Stopped};
       }},
      {"View All Consensus", [&] { return Written(AllConsensusHTML(*predictions_, List())); }},
      {"all-consensus text", [&] { return Written(AllConsensusReport(*predictions_, List())); }},
      {"View Range",
       [&] {
         FormulaList list;
         return Written(RangeReportHTML(*predictions_, list));
       }},
      {"range text",
       [&] {
         FormulaList list;
         return Written(RangeReport(*predictions_, list));
       }},
      {"Print Range",
       [&] {
         FormulaList list;
         const PrintDocument doc = PrintRangeReport(*predictions_, list, 60);
         return Outcome{Texts(doc), doc.Stopped};
       }},
  };
  FormulaArray editor = host_->formula;
  editor[fpCurrentWeek] = 38;
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    // A page takes the colour the report before left the writer in: the
    // second of two whole runs is what any later whole run writes.
    form.run();
    const Outcome whole = form.run();
    ASSERT_FALSE(whole.stopped);
    ASSERT_NE(whole.kept, "");

    // The second formula's run lets events run: a stop comes then.
    int runs = 0;
    host_->on_pump = [&] {
      if (!predictions_->ConsensusMode && !predictions_->RangeMode) return;
      if (++runs == 2) predictions_->RequestStop();
    };
    const int settings = host_->settings_calls;
    const Outcome stopped = form.run();
    host_->on_pump = nullptr;
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.kept, "");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(host_->settings_calls, settings + 1);
    EXPECT_EQ(session_.Formula.FormulaParams, editor);
    EXPECT_EQ(session_.Formula.StopRequested, 0);
    EXPECT_FALSE(predictions_->ConsensusMode || predictions_->RangeMode);

    const Outcome again = form.run();
    EXPECT_FALSE(again.stopped);
    EXPECT_TRUE(again.kept == whole.kept);
  }
}

// The walk itself: the formulas before the stop get their rows, the one in
// hand and those after it none; a walk that was not stopped says so.
TEST_F(ReportStopTest, TheWalkGivesRowsOnlyToFormulasRunWhole) {
  const FormulaList list = List();
  const std::vector<std::string> names{"Alpha", "Beta", "Gamma"};
  std::vector<std::string> rows;
  auto row = [&](const Predictions::WalkedFormula& f) { rows.push_back(f.Name); };
  EXPECT_TRUE(
      predictions_->WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Consensus, row));
  EXPECT_EQ(rows, names);
  for (int stop_at : {1, 2, 3}) {
    SCOPED_TRACE(stop_at);
    rows.clear();
    int runs = 0;
    host_->on_pump = [&] {
      if (++runs == stop_at) predictions_->RequestStop();
    };
    EXPECT_FALSE(predictions_->WalkFormulas(list.Folder, list.Entries,
                                            Predictions::Collect::Consensus, row));
    EXPECT_EQ(runs, stop_at);
    EXPECT_EQ(rows, std::vector<std::string>(names.begin(), names.begin() + stop_at - 1));
    EXPECT_EQ(session_.Formula.StopRequested, 0);
  }
  host_->on_pump = nullptr;
  rows.clear();
  EXPECT_TRUE(
      predictions_->WalkFormulas(list.Folder, list.Entries, Predictions::Collect::Consensus, row));
  EXPECT_EQ(rows, names);
}

// The events a walk lets run may copy the editor's formula into
// FormulaParams (the refresh of another week): each formula's ranges still
// come from its own window of point differences.
TEST_F(ReportStopTest, RangesFollowTheFormulaRunWhateverTheEventsDoToTheCurrentOne) {
  for (const char* name : {"Alpha.fla", "Beta.fla", "Gamma.fla"})
    WriteFormula(ConsensusFolder(session_.ProgramFolder, false) / name,
                 "3,2,8,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  FormulaList list;
  const ReportResult alone = RangeReport(*predictions_, list);
  const std::string text = ReadFileBytes(alone.File).value_or("");
  ASSERT_NE(text, "");
  host_->on_pump = [&] { host_->GetFormulaSettings(); };  // the editor's 1 to 10
  const ReportResult again = RangeReport(*predictions_, list);
  host_->on_pump = nullptr;
  EXPECT_EQ(ReadFileBytes(again.File).value_or(""), text);
}

}  // namespace
}  // namespace tavex
