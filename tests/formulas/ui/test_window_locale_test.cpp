#include <gtest/gtest.h>

#include <QRegularExpression>

#include "formulas/ui/test_window_fixture.h"
#include "support/scripted_dialog_backend.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

// A formula file with a multiplier of 1.1.
constexpr const char* kTenth = "2,3,7,1.1,40,60,6,40,60,0,2,0\r\n";

// Runs under the system's decimal separator; CTest runs it once more under
// LC_ALL=C and LC_ALL=de_DE.UTF-8, naming the separator it must find in
// TAVEX_EXPECT_DECIMAL. Only small tests here: they run once per locale.
class TestWindowLocale : public testing::TestWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::UsersDecimalAsExpected());
    shell.folder.Write("tenth.fla", kTenth);
    Open();
  }
};

TEST_F(TestWindowLocale, DecimalsAreTypedShownAndReadInTheUsersForm) {
  TestWindow& w = *window;
  const char separator = SystemDecimalSeparator();
  const QString other = separator == '.' ? "," : ".";
  // The other separator reaches a low end, and the start refuses it by
  // name: "0.8" under a decimal comma is neither 8 nor 0, and nothing runs.
  Type(w.Text1(9), "0" + other + "8");
  EXPECT_EQ(w.Text1(9)->text(), "0" + other + "8");
  Type(w.Text2(9), testing::UsersDecimal("0.9"));
  w.chkFast()->setChecked(true);
  RunTest();
  EXPECT_EQ(dones, 0);
  EXPECT_EQ(shell.host.messages,
            std::vector<std::string>{"Pred. Score Mult. must be a number typed with the decimal "
                                     "separator \"" +
                                     std::string(1, separator) + "\", not \"0" +
                                     other.toStdString() + "8\"."});
  shell.host.messages.clear();
  Type(w.Text1(9), testing::UsersDecimal("0.8"));
  RunTest();
  // Both multipliers ran: 0.8 was not read as 0.
  EXPECT_EQ(dones, 1);
  EXPECT_EQ(w.KvPredict1().FormulaCount, 2);
  EXPECT_EQ(w.m_UpperRange()[fpMultiplier], 0.9f);
  EXPECT_TRUE(Best(8) == testing::UsersDecimalText("0.8") ||
              Best(8) == testing::UsersDecimalText("0.9"))
      << Best(8);
  // Files keep the period.
  const std::string multiplier = Best(8) == testing::UsersDecimalText("0.8") ? "0.8" : "0.9";
  shell.host.inputs = {"small"};
  w.cmdBest()->click();
  EXPECT_EQ(shell.folder.Read("small.fla").substr(0, 11), "3,1,10," + multiplier + ",");
  testing::ScriptedDialogBackend dialogs;
  dialogs.file_answers.push_back(testing::ScriptedDialogBackend::Pick("small"));
  w.mnuSTT()->trigger();
  const std::string line = shell.folder.Read("small.ftp");
  EXPECT_EQ(line.substr(0, 35), "4,4,1,10,3,50,50,40,60,1,0.8,1,10,3");
  w.Text1(9)->setText("5");
  dialogs.file_answers.push_back(testing::ScriptedDialogBackend::Pick("small.ftp"));
  w.mnuLTT()->trigger();
  EXPECT_EQ(w.Text1(9)->text(), testing::UsersDecimal("0.8"));
}

// Every percentage of a text ("42.86%", "42,86%") and the separator it shows.
QStringList SeparatorsOfPercentages(const QString& text) {
  static const QRegularExpression percent(R"(\d+([.,])\d\d%)");
  QStringList separators;
  for (auto it = percent.globalMatch(text); it.hasNext();)
    separators << it.next().captured(1);
  return separators;
}

TEST_F(TestWindowLocale, TheBreakdownPageAndTheAllFormulaReportShowTheUsersSeparator) {
  TestWindow& w = *window;
  const QString separator = QString(QChar(SystemDecimalSeparator()));
  w.chkFast()->setChecked(true);
  RunTest();
  // "17 of 2001  3-4-0  42,86%     82-72-6    53,25%" under a decimal comma.
  const QStringList page = SeparatorsOfPercentages(w.vbaRE()->toPlainText());
  EXPECT_GT(page.size(), 10);
  EXPECT_EQ(page.count(separator), page.size()) << w.vbaRE()->toPlainText().toStdString();
  // The all-formula report of the listed files: their values and percentages.
  w.CboStartWeek()->setCurrentIndex(w.CboStartWeek()->findText("Wk 15 of 2001"));
  CloseNextModal();
  w.cmdAllForm()->click();
  testing::Settle();
  const QString report = QString::fromStdString(shell.folder.Read("AllConsensus.txt"));
  const QStringList percentages = SeparatorsOfPercentages(report);
  EXPECT_GT(percentages.size(), 4);
  EXPECT_EQ(percentages.count(separator), percentages.size()) << report.toStdString();
  EXPECT_TRUE(report.contains("60    2     " + testing::UsersDecimal("1.1") + "    6\r\n"))
      << report.toStdString();
  // The formula file it read keeps its period.
  EXPECT_EQ(shell.folder.Read("tenth.fla"), kTenth);
}

}  // namespace
}  // namespace tavex
