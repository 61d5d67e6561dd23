// A box refused by name on a desktop with a window manager (openbox): real
// keys and clicks through xdotool, the message box shown for real and
// answered with Enter. The refused box keeps the focus in the window the
// user typed in, so the next key reaches it and no other box repeats the
// message. Its own CTest entry runs it under scripts/with_openbox.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

#include "entry/game_entry.h"
#include "entry/ui/input_stats_window.h"
#include "formulas/ui/formula_editor_window.h"
#include "platform/ui/decimal_separator.h"
#include "shell/ui/display_support.h"
#include "support/ui/desktop_boxes.h"

namespace tavex {
namespace {

using testing::ClickAt;
using testing::Xdo;

QPoint CentreOf(const QWidget* widget) {
  return widget->mapToGlobal(widget->rect().center());
}

class RefusedBoxesOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "needs xdotool";
    std::filesystem::copy_file(testing::SeasonDataFolder() / "default.fla",
                               shell.folder.path() / "default.fla");
    ASSERT_TRUE(testing::StartOnTheDisplay(shell, host));
  }
  void TearDown() override {
    shell.main.reset();
    host.UnloadSplash();
  }

  // Opens the formula editor with the toolbar's button, clicks value box
  // `element` and types `text` over what it holds, with real keys.
  void TypeIntoEditorBox(int element, const QString& text) {
    QToolBar* toolbar = shell.main->cToolbar1();
    ClickAt(CentreOf(toolbar->widgetForAction(toolbar->actions().at(12))));
    ASSERT_TRUE(testing::WaitFor("the editor", [&] {
      editor = dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(false));
      return editor && editor->isVisible();
    }));
    ASSERT_TRUE(testing::WaitForFrame(editor));
    QLineEdit* box = editor->txtFla(element);
    ClickAt(CentreOf(box));
    ASSERT_TRUE(testing::WaitFor("the box's focus", [&] { return box->hasFocus(); }));
    Xdo({"key", "ctrl+a"});
    Xdo({"type", text});
    ASSERT_TRUE(testing::WaitFor("the typed text", [&] { return box->text() == text; }));
  }

  testing::ShellFixture shell{{2000, 2001}};
  testing::RealBoxesHost host;
  FormulaEditorWindow* editor = nullptr;
};

TEST_F(RefusedBoxesOnTheDesktop, TheFormulaEditorStaysActiveWithTheRefusedBoxFocused) {
  // The other decimal separator, and Tab to leave the box.
  const QString other = SystemDecimalSeparator() == '.' ? "," : ".";
  testing::BoxesAnswered answerer;
  ASSERT_NO_FATAL_FAILURE(TypeIntoEditorBox(fpHomeFieldAdv, "2" + other + "5"));
  QLineEdit* hfa = editor->txtFla(fpHomeFieldAdv);
  Xdo({"key", "Tab"});
  ASSERT_TRUE(answerer.WaitForAnswers(1));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].rfind("H.F.A. must be a number typed with the decimal separator", 0),
            0u)
      << host.messages[0];
  // The editor is active again, the box focused with its text selected: a
  // key typed replaces it.
  ASSERT_TRUE(testing::WaitFor("the editor active with the box focused",
                               [&] { return editor->isActiveWindow() && hfa->hasFocus(); }));
  Xdo({"type", "7"});
  EXPECT_TRUE(testing::WaitFor("the key in the refused box", [&] { return hfa->text() == "7"; }))
      << hfa->text().toStdString();
  Xdo({"key", "Tab"});
  ASSERT_TRUE(testing::WaitFor("the formula's new weight", [&] {
    return shell.state.session.Formula.FormulaParams[fpHomeFieldAdv] == 7;
  }));
  EXPECT_EQ(answerer.count(), 1);
}

// Save clicked straight from a box that holds no number: the click that
// takes the box's focus refuses it, once, and Save asks for no name and
// writes nothing; the box keeps the focus. Save clicked again with the box
// still refused says so once more.
TEST_F(RefusedBoxesOnTheDesktop, SaveClickedFromARefusedBoxRefusesItOnce) {
  const QString typed = SystemDecimalSeparator() == '.' ? "1,5" : "1.5";
  testing::BoxesAnswered answerer;
  ASSERT_NO_FATAL_FAILURE(TypeIntoEditorBox(fpMultiplier, typed));
  QLineEdit* multiplier = editor->txtFla(fpMultiplier);
  const std::string formula = shell.folder.Read("default.fla");
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(click);
    ClickAt(CentreOf(editor->cmdSave()));
    ASSERT_TRUE(answerer.WaitForAnswers(click));
    ASSERT_TRUE(testing::WaitFor("the editor active with the box focused", [&] {
      return editor->isActiveWindow() && multiplier->hasFocus();
    }));
    // Nothing more is to come: once the display has caught up with the
    // click, no other box has shown.
    EXPECT_TRUE(testing::DisplayCaughtUp(*editor));
    EXPECT_EQ(answerer.count(), click);
    ASSERT_EQ(host.messages.size(), static_cast<size_t>(click));
    EXPECT_EQ(host.messages.back().rfind("Multiplier must be a number typed with the decimal", 0),
              0u)
        << host.messages.back();
  }
  EXPECT_TRUE(host.inputs_asked.empty());
  EXPECT_EQ(shell.folder.Read("default.fla"), formula);
  EXPECT_EQ(multiplier->text(), typed);
}

TEST_F(RefusedBoxesOnTheDesktop, ARefusedDateKeepsTheFocusAndIsNotRepeated) {
  ChildWindow* child = shell.main->SwitchTo("FORM2");
  auto* input = dynamic_cast<InputStatsWindow*>(child);
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(testing::WaitFor("Input Stats activated", [&] { return input->activated(); }));
  QLineEdit* date = input->txtData(kDateBox);
  const QString shown = date->text();
  const rt::DateForm form = SystemDateForm();
  testing::BoxesAnswered answerer;
  // Left with Tab (towards Surface) and with a click on another box.
  int refusals = 0;
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "a click away" : "Tab");
    ClickAt(CentreOf(date));
    ASSERT_TRUE(testing::WaitFor("the date box's focus", [&] { return date->hasFocus(); }));
    Xdo({"key", "ctrl+a"});
    Xdo({"type", "13/13/2002"});
    ASSERT_TRUE(testing::WaitFor("the typed date", [&] { return date->text() == "13/13/2002"; }));
    if (click)
      ClickAt(CentreOf(input->txtData(3)));
    else
      Xdo({"key", "Tab"});
    ASSERT_TRUE(answerer.WaitForAnswers(++refusals));
    EXPECT_EQ(host.messages.back(), NoDateMessage("13/13/2002", form));
    ASSERT_TRUE(testing::WaitFor("the date box focused in the active window",
                                 [&] { return shell.main->isActiveWindow() && date->hasFocus(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "no focus");
    // A key typed reaches the date box, not Surface.
    Xdo({"type", "1"});
    EXPECT_TRUE(testing::WaitFor("the key in the date box", [&] { return date->text() == "1"; }))
        << date->text().toStdString();
  }
  // The date as shown again; leaving boxes then saves without a message.
  date->setText(shown);
  ClickAt(CentreOf(input->txtData(3)));
  ASSERT_TRUE(
      testing::WaitFor("the score box's focus", [&] { return input->txtData(3)->hasFocus(); }));
  ClickAt(CentreOf(input->txtData(4)));
  ASSERT_TRUE(testing::WaitFor("the first-downs box's focus",
                               [&] { return input->txtData(4)->hasFocus(); }));
  // Nothing more is to come: once the display has caught up with the clicks,
  // no message box has shown.
  EXPECT_TRUE(testing::DisplayCaughtUp(*shell.main));
  EXPECT_EQ(answerer.count(), refusals);
  EXPECT_EQ(host.messages.size(), static_cast<size_t>(refusals));
}

}  // namespace
}  // namespace tavex
