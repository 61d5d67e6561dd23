/*
 * Exports a two-row grid as a web page into a temporary folder, then checks the page's text, the
 * documents opened, the host's messages and whether the editor is hidden. SetUp points the
 * session's program folder at that temporary folder, fills the grid and shows the editor before
 * each test. A test may then move the folder to make the export fail.
 */
#include "shell/ui/grid_outputs.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "components/ui/grid.h"
#include "platform/file_io.h"
#include "platform/ui/open_document.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "support/ui/documents_opened.h"

namespace tavex {
namespace {

// A context without a main window: a program folder, a clock, a recorded host
// and a formula editor that is a plain window.
class FakeContext : public ChildContext {
 public:
  AppState& state() override { return state_; }
  Host& host() override { return host_; }
  std::string selectedWeekLabel() const override { return "Wk 5 of 2001"; }
  // A fixed date keeps the expected date texts independent of the day the tests run.
  rt::CivilDate today() const override { return {2001, 10, 9}; }
  void GetFormulaSettings() override {}
  void HideFormulaEditor() override { editor.hide(); }
  void RefreshActiveChild(bool) override {}
  void UnloadAllForms() override {}
  QWidget* ownerWindow() override { return nullptr; }

  AppState state_;
  testing::RecordingHost host_;
  QWidget editor;
};

class GridOutputsTest : public ::testing::Test, public testing::DocumentsOpened {
 protected:
  void SetUp() override {
    context.state_.session.ProgramFolder = folder.path();
    grid.AddColumn("1", "Team");
    grid.AddColumn("2", "W-L-T");
    grid.SetRows(2);
    grid.SetCellText(1, 1, "Buffalo");
    grid.SetCellText(1, 2, "3 - 13 - 0");
    grid.SetCellText(2, 1, "Miami & Co");
    // A window not yet shown already counts as hidden, so without this the check that the export
    // hides the editor would prove nothing.
    context.editor.show();
  }
  testing::TempFolder folder;
  FakeContext context;
  // Takes the context in its constructor, so it must be declared after it.
  GridOutputs outputs{context};
  Grid grid;
};

TEST_F(GridOutputsTest, ExportWritesThePageInTheProgramFolderHidesTheEditorAndOpensIt) {
  ASSERT_TRUE(outputs.ExportHtml(grid, "TavexStats.htm", "Tavex 2001 Stats", "Week 5",
                                 "These Statistics are brought to you"));
  const std::filesystem::path page = folder.path() / "TavexStats.htm";
  EXPECT_EQ(opened, std::vector<std::string>{page.string()});
  EXPECT_EQ(shows, std::vector<int>{kShowNormalNoActivate});
  EXPECT_TRUE(context.editor.isHidden());
  EXPECT_TRUE(context.host_.messages.empty());
  // A page that cannot be read becomes empty text, so the searches below fail instead of the test
  // crashing.
  const std::string html = ReadFileBytes(page).value_or("");
  EXPECT_NE(html.find(">Tavex 2001 Stats</FONT>"), std::string::npos);
  EXPECT_NE(html.find("Week 5"), std::string::npos);
  EXPECT_NE(html.find("These Statistics are brought to you"), std::string::npos);
  EXPECT_NE(html.find(">Miami &amp; Co</FONT>"), std::string::npos);
  EXPECT_NE(html.find("3 - 13 - 0"), std::string::npos);
}

TEST_F(GridOutputsTest, APageThatCannotBeWrittenIsReportedAndNothingOpens) {
  // Nothing creates this subfolder, so there is no place to write the page.
  context.state_.session.ProgramFolder = folder.path() / "gone";
  EXPECT_FALSE(outputs.ExportHtml(grid, "TavexStats.htm", "Tavex 2001 Stats", "", ""));
  ASSERT_EQ(context.host_.messages.size(), 1u);
  EXPECT_NE(context.host_.messages[0].text.find("TavexStats.htm"), std::string::npos);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(context.editor.isHidden());
}

TEST_F(GridOutputsTest, TodayComesFromTheContextsClock) {
  EXPECT_EQ(outputs.TodayText("mm-dd-yyyy"), "10-09-2001");
  // Without a format the day is not padded: 9 October gives 10/9, where mm-dd gives 10-09.
  EXPECT_EQ(outputs.TodayText(), "10/9/2001");
}

}  // namespace
}  // namespace tavex
