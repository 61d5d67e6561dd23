/*
 * Checks how the hidden formula editor, the current formula and the open child window stay in
 * step. A refresh first copies the editor and the selected week into the formula, then presses the
 * child if its traits or the force flag allow it. Further tests cover the single editor built at
 * start-up and the unload work of a child, for which a small window class switches one formula
 * element on and off.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "formula/formula_file.h"

namespace tavex {
namespace {

using testing::EditorTest;
using testing::kChildWindows;
using testing::RecordingChild;

TEST_F(EditorTest, TheRefreshCopiesTheEditorThenPressesEachWindowAsItAsks) {
  Start();
  // The loop plants week 40 in the formula; were the week box there already, the copy could not be
  // told from no copy.
  ASSERT_NE(shell.main->cboWeek()->currentIndex() + 1, 40);
  for (const ChildWindowTraits& traits : kChildWindows) {
    // The typed value alternates between 6 and 7, so a value left from the pass before cannot
    // satisfy the checks.
    for (const bool force : {false, true}) {
      SCOPED_TRACE(std::string(traits.title) + (force ? " forced" : " unforced"));
      auto* child = dynamic_cast<RecordingChild*>(shell.main->SwitchTo(traits.name));
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(shell.main->windowTitle(), QString("Tavex 2001 - [%1]").arg(traits.title));
      // Drops whatever the switch itself recorded, so that the count below belongs to the one
      // refresh.
      child->seen.clear();
      // A value typed into the editor, the week changed without the week box.
      editor().txtFla(fpHomeFieldAdv)->setText(force ? "7" : "6");
      params()[fpCurrentWeek] = 40;
      shell.main->RefreshActiveChild(force);
      // Only an unforced refresh of a window marked refreshOnlyWhenForced leaves the child alone.
      const bool pressed = force || !traits.refreshOnlyWhenForced;
      ASSERT_EQ(child->seen.size(), pressed ? 1u : 0u);
      // The copy comes first, pressed or not.
      EXPECT_EQ(params()[fpHomeFieldAdv], force ? 7 : 6);
      EXPECT_EQ(params()[fpCurrentWeek], shell.main->cboWeek()->currentIndex() + 1);
      if (pressed) {
        EXPECT_EQ(child->seen[0][fpHomeFieldAdv], force ? 7 : 6);
      }
    }
  }
}

TEST_F(EditorTest, StartUpBuildsOneEditorAndLeavesTheRememberedFormulaWithTheWeek) {
  shell.folder.Write("mine.fla", "2.5,1,9,1.1,55,45,6,30,70,1,0.5,1,1,1,0,1,1,0,1,0\r\n");
  Setting<std::string>("Formula", "Current", "").set("mine.fla");
  Start();
  EXPECT_EQ(editors_built, 1);
  EXPECT_FALSE(editor().isVisible());
  FormulaArray expected{};
  ASSERT_TRUE(ReadFormulaFile(shell.folder.path() / "mine.fla", expected));
  const int week = shell.main->cboWeek()->currentIndex() + 1;
  ASSERT_GT(week, 0);
  // The week in the file does not count: the selected week replaces it, while the other elements
  // must match the file.
  expected[fpCurrentWeek] = static_cast<float>(week);
  for (int i = 0; i < kFormulaSize; ++i)
    EXPECT_EQ(params()[i], expected[i]) << i;
  EXPECT_FALSE(shell.state.StartingUp);
  // Later uses find the same editor.
  shell.main->cboWeek()->setCurrentIndex(3);
  shell.main->cToolbar1_ButtonClick(12);
  shell.main->UpDateBackground("");
  EXPECT_EQ(editors_built, 1);
  // List position 3 is week 4, as positions count from 0.
  EXPECT_EQ(params()[fpCurrentWeek], 4);
  EXPECT_EQ(params()[fpHomeFieldAdv], 2.5f);
}

// A window that, as the Predictions and Test Formula windows do, puts the
// totals switch of the current formula back when it unloads.
class TotalsChild : public ChildWindow {
 public:
  TotalsChild(ChildContext& context, const ChildWindowTraits& traits)
      : ChildWindow(context, traits) {
    // Set to 1 here and back to 0 in Form_Unload, so the element tells whether the unload work has
    // run.
    context.state().session.Formula.FormulaParams[fpTotalsMode] = 1;
  }
  void refresh() override {}

 protected:
  void Form_Unload() override { context().state().session.Formula.FormulaParams[fpTotalsMode] = 0; }
};

TEST_F(EditorTest, AWindowsUnloadWorkRunsOnASwitchAndOnUnloadAllForms) {
  const ChildWindowTraits predict = *testing::ExpectedTraits("PREDICT");
  shell.windows.AddChild(predict, [predict](ChildContext& context) -> ChildWindow* {
    return new TotalsChild(context, predict);
  });
  Start();
  for (const bool switching : {true, false}) {
    SCOPED_TRACE(switching ? "switch" : "UnloadAllForms");
    if (!switching) {
      // The first pass left another window open; the second begins with a program started afresh.
      ASSERT_TRUE(shell.Restart());
    }
    shell.main->SwitchTo("PREDICT");
    ASSERT_EQ(params()[fpTotalsMode], 1);
    if (switching)
      shell.main->SwitchTo("FORM6");
    else
      shell.main->UnloadAllForms();
    EXPECT_EQ(params()[fpTotalsMode], 0);
  }
}

}  // namespace
}  // namespace tavex
