#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formulas/ui/formula_editor_window.h"
#include "platform/ui/settings.h"
#include "shell/ui/fake_windows.h"
#include "shell/ui/shell_fixture.h"

namespace tavex::testing {

// A child window that keeps the current formula as each press of its
// refresh button finds it.
class RecordingChild : public ChildWindow {
 public:
  RecordingChild(ChildContext& context, const ChildWindowTraits& traits)
      : ChildWindow(context, traits) {}
  void refresh() override { seen.push_back(context().state().session.Formula.FormulaParams); }
  std::vector<FormulaArray> seen;
};

// The program on a folder with the 2000 and 2001 seasons (42 weeks), the
// bundled "default.fla" and the files a test writes first; every child window
// a RecordingChild, the formula editor the real one.
class EditorHarness {
 public:
  EditorHarness() {
    std::filesystem::copy_file(SeasonDataFolder() / "default.fla",
                               shell.folder.path() / "default.fla");
    for (const ChildWindowTraits& traits : kChildWindows)
      shell.windows.AddChild(traits, [traits](ChildContext& context) -> ChildWindow* {
        return new RecordingChild(context, traits);
      });
    shell.windows.AddWindow("frmFormula", [this](ChildContext& context) -> QWidget* {
      ++editors_built;
      return new FormulaEditorWindow(context);
    });
  }

  // Starts the program; the editor is loaded (hidden) by the first refresh.
  void Start() {
    ASSERT_TRUE(shell.Start());
    ASSERT_NE(Editor(), nullptr);
  }

  // Starts the program and shows the editor with the toolbar's button, active.
  void StartShown() {
    Start();
    shell.main->cToolbar1_ButtonClick(12);
    Editor()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor(), kWaitMs));
  }

  FormulaEditorWindow* Editor() {
    return dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(false));
  }
  FormulaEditorWindow& editor() { return *Editor(); }
  FormulaArray& params() { return shell.state.session.Formula.FormulaParams; }
  RecordingChild* active() { return dynamic_cast<RecordingChild*>(shell.main->activeChild()); }

  QStringList FormulaList() {
    QStringList names;
    for (int i = 0; i < editor().Combo2()->count(); ++i)
      names << editor().Combo2()->itemText(i);
    return names;
  }

  // Gives a box the focus as a click would and types its new text.
  void TypeInto(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    box->clear();
    QTest::keyClicks(box, keys);
  }
  // Leaves a box for the Save button.
  void Leave(QLineEdit*) { Editor()->cmdSave()->setFocus(Qt::TabFocusReason); }

  ShellFixture shell{{2000, 2001}};
  int editors_built = 0;
};

class EditorTest : public ::testing::Test, public EditorHarness {};

}  // namespace tavex::testing
