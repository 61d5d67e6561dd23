// Formula files put into the program folder from outside under names that
// hold a character that does not show as itself: the editor shows them by
// their codes and acts on the files themselves.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "platform/text_encoding.h"
#include "platform/ui/file_name_items.h"

namespace tavex {
namespace {

using testing::EditorTest;

const Setting<std::string> kCurrent{"Formula", "Current", ""};

// Each file with its own home-field advantage, so a load shows which file it read.
const struct {
  const char* file;
  const char* shown;
  const char* band;
  float home_field;
} kHidden[] = {
    {"rtl\u202Egnp.fla", "rtl<U+202E>gnp.fla", "rtl<U+202E>gnp", 4.5f},
    {"my\u2066form.fla", "my<U+2066>form.fla", "my<U+2066>form", 5.5f},
    {"zero\u200Bwidth.fla", "zero<U+200B>width.fla", "zero<U+200B>width", 6.5f},
};

// A file whose name is the text the first one shows.
constexpr const char* kLookAlike = "rtl<U+202E>gnp.fla";

std::string FormulaText(float home_field) {
  return std::to_string(home_field).substr(0, 3) +
         ",1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n";
}

class EditorNamesTest : public EditorTest {
 protected:
  void SetUp() override {
    for (const auto& c : kHidden)
      shell.folder.Write(c.file, FormulaText(c.home_field));
    shell.folder.Write(kLookAlike, FormulaText(9.5f));
  }
  // Selects the entry that stands for `file`, as a click on it would.
  void Pick(const std::string& file) {
    const int entry = FindFileName(editor().Combo2(), file);
    ASSERT_GE(entry, 0) << file;
    editor().Combo2()->setCurrentIndex(entry);
    editor().Combo2_Click();
  }
};

TEST_F(EditorNamesTest, TheListShowsTheCodesAndAnEntryLoadsItsOwnFile) {
  Start();
  // No entry shows a character that does not show; each stands for its file.
  for (const QString& text : FormulaList())
    EXPECT_FALSE(rt::HoldsHiddenCharacter(text.toStdString())) << text.toStdString();
  QLabel* band = shell.main->formulaNameLabel();
  for (const auto& c : kHidden) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(editor().Combo2()->itemText(FindFileName(editor().Combo2(), c.file)).toStdString(),
              c.shown);
    Pick(c.file);
    EXPECT_EQ(editor().Combo2()->currentText().toStdString(), c.shown);
    EXPECT_EQ(shell.state.session.Formula.FormulaFile, c.file);
    EXPECT_EQ(editor().FormulaName(), c.file);
    EXPECT_EQ(kCurrent.get(), c.file);
    EXPECT_EQ(params()[fpHomeFieldAdv], c.home_field);
    EXPECT_EQ(band->text().toStdString(), c.band);
  }
  // The look-alike is a file of its own, shown as it is named.
  Pick(kLookAlike);
  EXPECT_EQ(editor().Combo2()->currentText().toStdString(), kLookAlike);
  EXPECT_EQ(params()[fpHomeFieldAdv], 9.5f);
  // The next start selects and loads the file remembered, by its own name.
  Pick(kHidden[0].file);
  ASSERT_TRUE(shell.Restart());
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(shell.state.session.Formula.FormulaFile, kHidden[0].file);
  EXPECT_EQ(editor().Combo2()->currentText().toStdString(), kHidden[0].shown);
  EXPECT_EQ(params()[fpHomeFieldAdv], kHidden[0].home_field);
  // Rebuilding the list selects the same file again.
  editor().RefreshFileList();
  EXPECT_EQ(shell.state.session.Formula.FormulaFile, kHidden[0].file);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(EditorNamesTest, DeleteNamesTheFileByItsCodesAndRemovesThatFileOnly) {
  Start();
  for (const auto& c : kHidden) {
    SCOPED_TRACE(c.shown);
    Pick(c.file);
    shell.host.messages.clear();
    shell.host.answers = {true};
    QTest::mouseClick(editor().cmdDelete(), Qt::LeftButton);
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_EQ(shell.host.messages[0],
              std::string("Are you sure you want to delete ") + c.shown + " ?");
    EXPECT_FALSE(shell.folder.Exists(c.file));
    EXPECT_EQ(FindFileName(editor().Combo2(), c.file), -1);
  }
  EXPECT_EQ(shell.folder.Read(kLookAlike), FormulaText(9.5f));
  EXPECT_NE(FindFileName(editor().Combo2(), kLookAlike), -1);
}

TEST_F(EditorNamesTest, SaveProposesTheNameByItsCodesAndRefusesToSaveOverIt) {
  StartShown();
  for (const auto& c : kHidden) {
    SCOPED_TRACE(c.shown);
    Pick(c.file);
    const int entries = editor().Combo2()->count();
    // The proposal taken as it shows stands for the file's own name: refused.
    shell.host.messages.clear();
    shell.host.inputs_asked.clear();
    shell.host.inputs = {c.shown};
    QTest::mouseClick(editor().cmdSave(), Qt::LeftButton);
    ASSERT_EQ(shell.host.inputs_asked.size(), 1u);
    EXPECT_EQ(shell.host.inputs_asked[0][2], c.shown);
    ASSERT_EQ(shell.host.messages.size(), 1u);
    EXPECT_EQ(shell.host.messages[0],
              std::string("You entered a bad filename, The formula was not saved!\r\nA formula's "
                          "name may not hold a character that does not show: \"") +
                  c.shown + "\"");
    EXPECT_EQ(shell.folder.Read(c.file), FormulaText(c.home_field));
    EXPECT_EQ(editor().Combo2()->count(), entries);
  }
  EXPECT_EQ(shell.folder.Read(kLookAlike), FormulaText(9.5f));
  // Another name typed is saved as typed, the file picked staying current.
  shell.host.messages.clear();
  shell.host.inputs = {"kept"};
  editor().cmdSave_Click();
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_EQ(shell.host.messages[0], "File saved");
  EXPECT_EQ(shell.folder.Read("kept.fla"), FormulaText(kHidden[2].home_field));
  EXPECT_EQ(shell.state.session.Formula.FormulaFile, kHidden[2].file);
}

}  // namespace
}  // namespace tavex
