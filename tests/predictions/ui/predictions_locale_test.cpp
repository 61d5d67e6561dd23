#include <gtest/gtest.h>

#include "platform/locale_numbers.h"
#include "platform/ui/decimal_separator.h"
#include "predictions/report_html.h"
#include "predictions/ui/single_game_window.h"
#include "predictions_window_fixture.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

// Runs under the system's decimal separator; CTest runs it once more under
// LC_ALL=C and LC_ALL=de_DE.UTF-8, naming the separator it must find in
// TAVEX_EXPECT_DECIMAL.
class PredictionsLocale : public testing::PredictionsWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::UsersDecimalAsExpected());
    shell.folder.Write("F.fla", "3,1.5,9.5,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  }

  const char separator = SystemDecimalSeparator();
};

TEST_F(PredictionsLocale, TheRunReadsTheEditorsDifferencesAsTheEditorShowsThem) {
  Start(17);
  EXPECT_EQ(editor().txtFla(fpMinPointDiff)->text(), testing::UsersDecimal("1.5"));
  EXPECT_EQ(params()[fpMinPointDiff], 1.5f);
  EXPECT_EQ(params()[fpMaxPointDiff], 9.5f);
  // A pool run puts them back from the boxes.
  window().VSElastic2()->click();
  EXPECT_EQ(params()[fpMinPointDiff], 1.5f);
  EXPECT_EQ(params()[fpMaxPointDiff], 9.5f);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(PredictionsLocale, TheSingleGameBoxesReadTheSeparator) {
  Start(17);
  std::unique_ptr<SingleGameWindow> single(dynamic_cast<SingleGameWindow*>(
      shell.windows.MakeWindow(SingleGameWindow::kName, *shell.main)));
  ASSERT_NE(single, nullptr);
  single->Combo1()->setCurrentText("Carolina");
  single->Combo2()->setCurrentText("New England");
  // New England 23.3 at Carolina 19.4, differences 1.5 to 9.5: a line of
  // -5.5 is -6 (halves to even), 23.3 + 6 - 19.4 = 9.9 is past 9.5 and the
  // away team is not played; read as -5 (the half lost) it would be (8.9).
  single->Text1()->setText(testing::UsersDecimal("-5.5"));
  single->Command3d1()->click();
  EXPECT_EQ(SingleGameWindow::BackColor(single->lblAway()), 0xC0C0C0u);
  single->Text1()->setText(testing::UsersDecimal("-4.5"));
  single->Command3d1()->click();
  EXPECT_EQ(SingleGameWindow::BackColor(single->lblAway()), 0x0000FFu);
  // The predicted points in the same form.
  EXPECT_EQ(single->lblAway()->text(), testing::UsersDecimal("23.3"));
  EXPECT_EQ(single->lblHome()->text(), testing::UsersDecimal("19.4"));
}

TEST_F(PredictionsLocale, TheGridAndTheReportsShowNumbersInTheUsersFormFilesAPeriod) {
  shell.folder.Write("F.fla", testing::kFormulaFText);
  shell.folder.Write("Consensus/F1.fla", "2.5,1,10,1.1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  Start(17);
  // The grid: New England 23.3 at Carolina 19.4, the line 6.5.
  const std::vector<std::string> away = Column("Away Team");
  const auto ne = std::find(away.begin(), away.end(), "New England") - away.begin();
  ASSERT_LT(ne, static_cast<long>(away.size()));
  EXPECT_EQ(Column("ATP/S")[ne], testing::UsersDecimal("23.3").toStdString());
  EXPECT_EQ(Column("HTP/S")[ne], testing::UsersDecimal("19.4").toStdString());
  EXPECT_EQ(Column("Line")[ne], testing::UsersDecimal("6.5").toStdString());
  // Sorted on a predicted score by its value, tenths included.
  window().Grid_HeaderClick(2);
  const std::vector<std::string> points = Column("ATP/S");
  for (size_t i = 1; i < points.size(); ++i)
    EXPECT_GE(rt::LocaleVal(points[i - 1], separator), rt::LocaleVal(points[i], separator)) << i;
  EXPECT_NE(rt::LocaleVal(points[0], separator),
            rt::RoundHalfEven(rt::LocaleVal(points[0], separator)));

  // The plain consensus page's lines: "NE  @ Car  6.5" ... "Atl @ StL  -14.5".
  window().RunReport(1);
  auto tables = testing::ReportTablesOf(Folder() / "Consensus.htm");
  ASSERT_EQ(tables.size(), 2u);
  ASSERT_GE(tables[1].size(), 1u);
  EXPECT_EQ(tables[1][0][1], "NE  @ Car  " + testing::UsersDecimal("6.5").toStdString());
  EXPECT_EQ(tables[1][0][11], "Atl @ StL  " + testing::UsersDecimal("-14.5").toStdString());

  // The all-consensus parameter table and week rows, the range page.
  window().RunReport(3);
  tables = testing::ReportTablesOf(Folder() / "AllConsensus.htm");
  ASSERT_GE(tables.size(), 6u);
  EXPECT_EQ(tables[2][1],
            (testing::HtmlRow{testing::UsersDecimal("2.5").toStdString(), "1", "10", "50", "50",
                              "40", "60", "1", testing::UsersDecimal("1.1").toStdString(), " 4"}));
  EXPECT_EQ(tables[5][1][2], testing::UsersDecimal("55.56%").toStdString());
  window().RunReport(4);
  tables = testing::ReportTablesOf(Folder() / "RangeReport.htm");
  ASSERT_EQ(tables.size(), 3u);
  ASSERT_GE(tables[2].size(), 3u);
  for (size_t row = 1; row < tables[2].size(); ++row) {
    const QString range = QString::fromStdString(tables[2][row][1]);
    EXPECT_FALSE(range.contains(separator == '.' ? ',' : '.')) << range.toStdString();
  }
  EXPECT_TRUE(QString::fromStdString(tables[2][1][1]).contains(QChar(separator)));

  // A formula saved from the editor keeps a period.
  shell.host.inputs = {"kept"};
  editor().txtFla(0)->setText(testing::UsersDecimal("2.5"));
  editor().cmdSave()->click();
  EXPECT_EQ(shell.folder.Read("kept.fla").substr(0, 9), "2.5,1,10,");
}

}  // namespace
}  // namespace tavex
