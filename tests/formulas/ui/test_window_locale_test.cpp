#include <gtest/gtest.h>

#include "formulas/ui/test_window_fixture.h"
#include "support/scripted_dialog_backend.h"

namespace tavex {
namespace {

// Runs under the system's decimal separator; CTest runs it once more under
// LC_ALL=C and LC_ALL=de_DE.UTF-8, naming the separator it must find in
// TAVEX_EXPECT_DECIMAL. Only small tests here: they run once per locale.
class TestWindowLocale : public testing::TestWindowTest {
 protected:
  void SetUp() override {
    const QByteArray expected = qgetenv("TAVEX_EXPECT_DECIMAL");
    if (!expected.isEmpty()) ASSERT_EQ(SystemDecimalSeparator(), expected.at(0));
    Open();
  }
};

TEST_F(TestWindowLocale, DecimalsAreTypedShownAndReadInTheUsersForm) {
  TestWindow& w = *window;
  const char separator = SystemDecimalSeparator();
  const QString other = separator == '.' ? "," : ".";
  // The other separator cannot be typed into a low end.
  Type(w.Text1(9), Shown("0.") + other + "8");
  EXPECT_EQ(w.Text1(9)->text(), Shown("0.8"));
  Type(w.Text2(9), Shown("0.9"));
  w.chkFast()->setChecked(true);
  RunTest();
  // Both multipliers ran: 0.8 was not read as 0.
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(w.KvPredict1().FormulaCount, 2);
  EXPECT_EQ(w.m_UpperRange()[fpMultiplier], 0.9f);
  EXPECT_TRUE(Best(8) == ShownText("0.8") || Best(8) == ShownText("0.9")) << Best(8);
  // Files keep the period.
  const std::string multiplier = Best(8) == ShownText("0.8") ? "0.8" : "0.9";
  shell.host.inputs = {"small"};
  w.cmdBest()->click();
  EXPECT_EQ(Read("small.fla").substr(0, 11), "3,1,10," + multiplier + ",");
  testing::ScriptedDialogBackend dialogs;
  dialogs.file_answers.push_back(testing::ScriptedDialogBackend::Pick("small"));
  w.mnuSTT()->trigger();
  const std::string line = Read("small.ftp");
  EXPECT_EQ(line.substr(0, 35), "4,4,1,10,3,50,50,40,60,1,0.8,1,10,3");
  w.Text1(9)->setText("5");
  dialogs.file_answers.push_back(testing::ScriptedDialogBackend::Pick("small.ftp"));
  w.mnuLTT()->trigger();
  EXPECT_EQ(w.Text1(9)->text(), Shown("0.8"));
}

}  // namespace
}  // namespace tavex
