#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "platform/ui/decimal_separator.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

using testing::EditorTest;

// Runs under the system's decimal separator; CTest runs it once more under
// LC_ALL=C and LC_ALL=de_DE.UTF-8, naming the separator it must find in
// TAVEX_EXPECT_DECIMAL.
class FormulaEditorLocale : public EditorTest {
 protected:
  void SetUp() override {
    separator = SystemDecimalSeparator();
    ASSERT_TRUE(testing::UsersDecimalAsExpected());
  }
  char separator = '.';
};

TEST_F(FormulaEditorLocale, TypedDecimalsReachTheFormulaAndTheFileKeepsItsPeriod) {
  shell.folder.Write("halves.fla", "0.5,1,9.5,1.25,50,50,4,40,60,0,-2.5,0,0,0,0,0,0,0,0,0\r\n");
  Setting<std::string>("Formula", "Current", "").set("halves.fla");
  StartShown();
  // A file's decimals show in the locale's form.
  EXPECT_EQ(editor().txtFla(fpHomeFieldAdv)->text(), testing::UsersDecimal("0.5"));
  EXPECT_EQ(editor().txtFla(fpMaxPointDiff)->text(), testing::UsersDecimal("9.5"));
  EXPECT_EQ(editor().txtFla(fpTurnoverValue)->text(), testing::UsersDecimal("-2.5"));
  // Typed with the other separator, "2.5" under a decimal comma is neither
  // 25 nor 2: the box keeps what was typed, is refused by name when left and
  // gets the focus back; the formula keeps its weight, and Save writes
  // nothing.
  const std::string other = separator == '.' ? "," : ".";
  const QString wrong = QString::fromStdString("2" + other + "5");
  TypeInto(editor().txtFla(fpHomeFieldAdv), wrong);
  EXPECT_EQ(editor().txtFla(fpHomeFieldAdv)->text(), wrong);
  Leave(editor().txtFla(fpHomeFieldAdv));
  const std::string refusal = "H.F.A. must be a number typed with the decimal separator \"" +
                              std::string(1, separator) + "\", not \"" + wrong.toStdString() +
                              "\".";
  ASSERT_TRUE(testing::WaitFor("the refusal", [&] { return !shell.host.messages.empty(); }));
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{refusal});
  EXPECT_TRUE(testing::WaitFor("the focus back in the box", [&] {
    return QApplication::focusWidget() == editor().txtFla(fpHomeFieldAdv);
  }));
  EXPECT_EQ(params()[fpHomeFieldAdv], 0.5f);
  shell.host.inputs = {"refused"};
  editor().cmdSave_Click();
  EXPECT_EQ(shell.host.messages.back(), refusal);
  EXPECT_EQ(shell.host.inputs.size(), 1u);  // no name was asked
  EXPECT_FALSE(std::filesystem::exists(shell.folder.path() / "refused.fla"));
  shell.host.inputs.clear();
  shell.host.messages.clear();
  // Typed with the locale's separator, decimals reach the current formula,
  TypeInto(editor().txtFla(fpHomeFieldAdv), testing::UsersDecimal("2.5"));
  Leave(editor().txtFla(fpHomeFieldAdv));
  EXPECT_EQ(params()[fpHomeFieldAdv], 2.5f);
  EXPECT_EQ(params()[fpMultiplier], 1.25f);
  // the complements are written the same way,
  TypeInto(editor().txtFla(fpOffensePct), testing::UsersDecimal("62.5"));
  Leave(editor().txtFla(fpOffensePct));
  EXPECT_EQ(editor().txtFla(fpDefensePct)->text(), testing::UsersDecimal("37.5"));
  // and Save reads them as they show: the file has the value, with a period.
  shell.host.inputs = {"saved"};
  editor().cmdSave_Click();
  EXPECT_EQ(shell.folder.Read("saved.fla"),
            "2.5,1,9.5,1.25,62.5,37.5,4,40,60,0,-2.5,0,0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{"File saved"});
}

}  // namespace
}  // namespace tavex
