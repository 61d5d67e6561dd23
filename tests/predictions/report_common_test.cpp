/*
 * Checks the folder, file and text helpers behind the consensus reports, using real files in a
 * temporary home folder. The folder tests create the consensus folders first, then copy formula
 * files in by name, list them and delete them again, looking each time at what is left in the home
 * folder. Copying and deleting answer with a list of error texts, so an empty list means that
 * every name succeeded. The last test needs no files and compares short texts with their expected
 * form.
 */
#include "predictions/report_common.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// disk before the next call lists or copies it. An existing file is overwritten.
void Touch(const fs::path& file, const std::string& text = "x") {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(ConsensusFolders, ListsCopiesAndDeletesFormulaFiles) {
  testing::TempFolder home;
  ASSERT_EQ(CreateConsensusFolders(home.path()), "");
  ASSERT_EQ(CreateConsensusFolders(home.path()), "");  // existing folders are no error
  EXPECT_TRUE(fs::is_directory(home.path() / "Consensus"));
  EXPECT_TRUE(fs::is_directory(home.path() / "ConsensusOU"));

  // Formula files only, sorted without regard to case; smart files (".FLA")
  // and folders are not listed.
  for (const char* name : {"b.fla", "A.fla", "c.FLA", "W38CarNew.FLA", "notes.txt", "d.fla.bak"})
    Touch(home.path() / name);
  fs::create_directory(home.path() / "dir.fla");
  EXPECT_EQ(ListFormulaFiles(home.path()), (std::vector<std::string>{"A.fla", "b.fla"}));
  // A folder that does not exist gives an empty list instead of an exception.
  EXPECT_TRUE(ListFormulaFiles(home.path() / "missing").empty());

  // Copy two into the sides folder, then take them back out: the program
  // folder keeps its files.
  EXPECT_TRUE(CopyToConsensus(home.path(), {"A.fla", "b.fla"}, false).empty());
  const fs::path sides = ConsensusFolder(home.path(), false);
  EXPECT_EQ(ListFormulaFiles(sides), (std::vector<std::string>{"A.fla", "b.fla"}));
  // The flag keeps the two folders apart: a copy made with false must not show up under true.
  EXPECT_TRUE(ListFormulaFiles(ConsensusFolder(home.path(), true)).empty());
  EXPECT_TRUE(DeleteFromConsensus(home.path(), {"A.fla", "b.fla"}, false).empty());
  EXPECT_TRUE(ListFormulaFiles(sides).empty());
  EXPECT_EQ(ListFormulaFiles(home.path()), (std::vector<std::string>{"A.fla", "b.fla"}));

  // Failures are named and the rest is done.
  EXPECT_EQ(CopyToConsensus(home.path(), {"gone.fla", "A.fla"}, true).size(), 1u);
  EXPECT_EQ(ListFormulaFiles(ConsensusFolder(home.path(), true)),
            (std::vector<std::string>{"A.fla"}));
  // Seen from the consensus folder, "../A.fla" leads to the program folder's own A.fla, which
  // exists. Joining the name to the folder unchecked would delete it.
  EXPECT_EQ(DeleteFromConsensus(home.path(), {"../A.fla", "gone.fla"}, true).size(), 2u);
  EXPECT_TRUE(fs::exists(home.path() / "A.fla"));
  // Only files of the program folder go in.
  Touch(home.path().parent_path() / "outside-consensus.fla");
  // The source exists, so the one error comes from the path in the name and not from a missing
  // file.
  EXPECT_EQ(CopyToConsensus(home.path(), {"../outside-consensus.fla"}, false).size(), 1u);
  EXPECT_FALSE(fs::exists(sides / "outside-consensus.fla"));
  // This file lies beside the home folder, not in it, so it has to be removed separately.
  fs::remove(home.path().parent_path() / "outside-consensus.fla");
}

TEST(ConsensusFolders, NamesThatHoldHiddenCharactersAreFilesOfTheirOwnAndNamedByTheirCodes) {
  testing::TempFolder home;
  ASSERT_EQ(CreateConsensusFolders(home.path()), "");
  Touch(home.path() / "rtl\u202Egnp.fla", "turned");
  // This name spells out in plain characters the code that stands for the hidden character above.
  // The two must stay separate files although they read alike in a message.
  Touch(home.path() / "rtl<U+202E>gnp.fla", "look-alike");
  EXPECT_TRUE(CopyToConsensus(home.path(), {"rtl\u202Egnp.fla"}, false).empty());
  const fs::path sides = ConsensusFolder(home.path(), false);
  // The listing gives back the real name, not its readable form, so it can be passed on to copy or
  // delete.
  EXPECT_EQ(ListFormulaFiles(sides), std::vector<std::string>{"rtl\u202Egnp.fla"});
  // What fails is named by the codes of its name.
  const struct {
    // Filled while the array is initialised, so all four calls have run, in order, before the loop
    // starts.
    std::vector<std::string> errors;
    std::string starts;
  } cases[] = {
      {CopyToConsensus(home.path(), {"gone\u200B.fla"}, false), "Could not copy gone<U+200B>.fla"},
      {CopyToConsensus(home.path(), {"../x\u2066.fla"}, false), "Not a file of "},
      {DeleteFromConsensus(home.path(), {"gone\u200B.fla"}, false), "Could not delete "},
      {DeleteFromConsensus(home.path(), {"../x\u2066.fla"}, false), "Not a file of "},
  };
  for (const auto& c : cases) {
    // Stops the test here if the list is empty, since errors[0] would then be undefined.
    ASSERT_EQ(c.errors.size(), 1u);
    EXPECT_TRUE(c.errors[0].starts_with(c.starts)) << c.errors[0];
    EXPECT_EQ(c.errors[0].find("\u200B"), std::string::npos) << c.errors[0];
    EXPECT_EQ(c.errors[0].find("\u2066"), std::string::npos) << c.errors[0];
  }
  EXPECT_TRUE(DeleteFromConsensus(home.path(), {"rtl\u202Egnp.fla"}, false).empty());
  EXPECT_TRUE(ListFormulaFiles(sides).empty());
  EXPECT_TRUE(fs::exists(home.path() / "rtl\u202Egnp.fla"));
  EXPECT_TRUE(fs::exists(home.path() / "rtl<U+202E>gnp.fla"));
}

TEST(ConsensusFolders, SidesFolderComparedAsPaths) {
  testing::TempFolder home;
  CreateConsensusFolders(home.path());
  EXPECT_TRUE(IsSidesFolder(home.path() / "Consensus", home.path()));
  // Appending an empty name adds a trailing separator, which a plain comparison of paths would
  // count as a difference.
  EXPECT_TRUE(IsSidesFolder(home.path() / "Consensus" / "", home.path()));
  EXPECT_TRUE(IsSidesFolder(home.path() / "ConsensusOU" / ".." / "Consensus", home.path()));
  EXPECT_FALSE(IsSidesFolder(home.path() / "ConsensusOU", home.path()));
  EXPECT_FALSE(IsSidesFolder(home.path() / "consensus", home.path()));
  EXPECT_FALSE(IsSidesFolder(home.path(), home.path()));
}

TEST(ReportTexts, LinesNamesAndPadding) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{-3, "-3"},     {44.5f, "44.5"}, {0.5f, ".5"},
               {-0.5f, "-.5"}, {0, "0"},        {-14.5f, "-14.5"}};
  for (const Case& c : cases)
    EXPECT_EQ(ConsensusLineText(c.value), c.text);
  // The ampersand must not be escaped after the other characters, or the one in their references
  // would be escaped again.
  EXPECT_EQ(ReportNameHtml("R&D <1> \"x\""), "R&amp;D &lt;1&gt; &quot;x&quot;");
  EXPECT_EQ(ReportName("Caf\xC3\xA9"), "Caf\xE9");  // Windows-1252 in the file
  // A character that does not show, by its code, in the text and on the page.
  const struct {
    const char* name;
    const char* text;
    // The angle brackets around a code are escaped as well, so a browser shows them instead of
    // reading a tag.
    const char* html;
  } names[] = {
      {"rtl\u202Egnp", "rtl<U+202E>gnp", "rtl&lt;U+202E&gt;gnp"},
      {"my\u2066form", "my<U+2066>form", "my&lt;U+2066&gt;form"},
      {"zero\u200Bwidth", "zero<U+200B>width", "zero&lt;U+200B&gt;width"},
      {"Caf\u00E9\u00AD", "Caf\xE9<U+00AD>", "Caf\xE9&lt;U+00AD&gt;"},
  };
  for (const auto& n : names) {
    EXPECT_EQ(ReportName(n.name), n.text);
    EXPECT_EQ(ReportNameHtml(n.name), n.html);
  }
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  // Text longer than the width is returned whole, never cut.
  EXPECT_EQ(PadRight("abcdef", 4), "abcdef");
  EXPECT_EQ(PadLeft("-14.5", 5), "-14.5");
  EXPECT_EQ(PadLeft("3", 5), "    3");
}

}  // namespace
}  // namespace tavex
