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
  // Typed with the locale's separator (the other one cannot be typed) ...
  const QString other = separator == '.' ? "," : ".";
  TypeInto(editor().txtFla(fpHomeFieldAdv), testing::UsersDecimal("2.") + other + "5");
  EXPECT_EQ(editor().txtFla(fpHomeFieldAdv)->text(), testing::UsersDecimal("2.5"));
  Leave(editor().txtFla(fpHomeFieldAdv));
  // ... they reach the current formula,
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
}

}  // namespace
}  // namespace tavex
