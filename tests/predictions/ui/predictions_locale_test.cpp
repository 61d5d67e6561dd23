#include <gtest/gtest.h>

#include "platform/ui/decimal_separator.h"
#include "predictions/ui/single_game_window.h"
#include "predictions_window_fixture.h"

namespace tavex {
namespace {

// Runs under the system's decimal separator; CTest runs it once more under
// LC_ALL=C and LC_ALL=de_DE.UTF-8, naming the separator it must find in
// TAVEX_EXPECT_DECIMAL.
class PredictionsLocale : public testing::PredictionsWindowTest {
 protected:
  void SetUp() override {
    separator = SystemDecimalSeparator();
    const QByteArray expected = qgetenv("TAVEX_EXPECT_DECIMAL");
    if (!expected.isEmpty()) {
      ASSERT_EQ(separator, expected.at(0));
    }
    Write("F.fla", "3,1.5,9.5,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n");
  }
  // A period text in the separator's form.
  QString Shown(QString text) const { return text.replace('.', QChar(separator)); }

  char separator = '.';
};

TEST_F(PredictionsLocale, TheRunReadsTheEditorsDifferencesAsTheEditorShowsThem) {
  Start(17);
  EXPECT_EQ(editor().txtFla(fpMinPointDiff)->text(), Shown("1.5"));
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
  single->Text1()->setText(Shown("-5.5"));
  single->Command3d1()->click();
  EXPECT_EQ(SingleGameWindow::BackColor(single->lblAway()), 0xC0C0C0u);
  single->Text1()->setText(Shown("-4.5"));
  single->Command3d1()->click();
  EXPECT_EQ(SingleGameWindow::BackColor(single->lblAway()), 0x0000FFu);
}

}  // namespace
}  // namespace tavex
