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

  testing::ShellFixture shell{{2000, 2001}};
  testing::RealBoxesHost host;
};

TEST_F(RefusedBoxesOnTheDesktop, TheFormulaEditorStaysActiveWithTheRefusedBoxFocused) {
  QToolBar* toolbar = shell.main->cToolbar1();
  ClickAt(CentreOf(toolbar->widgetForAction(toolbar->actions().at(12))));
  FormulaEditorWindow* editor = nullptr;
  ASSERT_TRUE(testing::WaitFor("the editor", [&] {
    editor = dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(false));
    return editor && editor->isVisible();
  }));
  ASSERT_TRUE(testing::WaitForFrame(editor));
  QLineEdit* hfa = editor->txtFla(fpHomeFieldAdv);
  ClickAt(CentreOf(hfa));
  ASSERT_TRUE(testing::WaitFor("the box's focus", [&] { return hfa->hasFocus(); }));
  // The other decimal separator, and Tab to leave the box.
  const QString other = SystemDecimalSeparator() == '.' ? "," : ".";
  testing::BoxesAnswered answerer;
  Xdo({"key", "ctrl+a"});
  Xdo({"type", "2" + other + "5"});
  ASSERT_TRUE(testing::WaitFor("the typed text", [&] { return hfa->text() == "2" + other + "5"; }));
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
    EXPECT_EQ(host.messages.back(), DateFormatMessage(form));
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
  // Nothing more is to come: a moment shows that no message box does.
  QTest::qWait(200);
  EXPECT_EQ(answerer.count(), refusals);
  EXPECT_EQ(host.messages.size(), static_cast<size_t>(refusals));
}

}  // namespace
}  // namespace tavex
