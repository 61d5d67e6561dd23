/*
 * Tests the list of formula files in a folder: which names belong in it, their order, which one is
 * selected after a rebuild, and the deletion of files whose names start with good or bad.
 * FilterFormulaNames and GoodBadKindOf work on names alone, and the last test checks that listing
 * and deleting follow the same rules in a real folder.
 */
#include "formulas/formula_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;

// Case matters for the extension but not for the rest: W10CrdFal.FLA and x.Fla are missing from
// the lists below, while BAD12.fla counts as bad. A name that is nothing but the extension is
// listed.
const std::vector<std::string> kNames = {
    "default.fla", "Good3.fla", "BAD12.fla", "goodies.fla", "bench.fla",   "W10CrdFal.FLA",
    "x.Fla",       "Zeta.fla",  "alpha.fla", "bad.txt",     "badger.fla",  "Good10.fla",
    "notes.fla~",  "Apple.fla", "good0.fla", "Bad0.fla",    "my.good.fla", ".fla"};

TEST(FormulaList, ListsFormulaFilesSortedWithoutRegardToCase) {
  // Names compare character by character, not by number, so Good10 comes before Good3.
  EXPECT_EQ(
      FilterFormulaNames(kNames, false),
      (std::vector<std::string>{".fla", "alpha.fla", "Apple.fla", "Bad0.fla", "BAD12.fla",
                                "badger.fla", "bench.fla", "default.fla", "good0.fla", "Good10.fla",
                                "Good3.fla", "goodies.fla", "my.good.fla", "Zeta.fla"}));
}

TEST(FormulaList, ExcludesGoodAndBadNamesInAnyCase) {
  EXPECT_EQ(FilterFormulaNames(kNames, true),
            (std::vector<std::string>{".fla", "alpha.fla", "Apple.fla", "bench.fla", "default.fla",
                                      "my.good.fla", "Zeta.fla"}));
  // The kind depends on the first letters, so goodies and badger are caught too, and "GOOD" needs
  // no extension.
  const struct {
    const char* name;
    GoodBadKind kind;
  } cases[] = {{"Good3.fla", GoodBadKind::Good},
               {"GOOD", GoodBadKind::Good},
               {"goodies.fla", GoodBadKind::Good},
               {"BAD12.fla", GoodBadKind::Bad},
               {"badger.fla", GoodBadKind::Bad},
               {"ba.fla", GoodBadKind::None},
               {"goo.fla", GoodBadKind::None},
               {"my.good.fla", GoodBadKind::None},
               {"", GoodBadKind::None}};
  for (const auto& c : cases)
    EXPECT_EQ(GoodBadKindOf(c.name), c.kind) << c.name;
}

TEST(FormulaList, RebuiltListSelectsTheRememberedNameExactly) {
  const std::vector<std::string> list = {"alpha.fla", "bench.fla", "default.fla"};
  // The match is exact in case, unlike the sorting. A name that is not found falls back to the
  // first item, 0, and an empty list has no selection, -1.
  EXPECT_EQ(FormulaListSelection(list, "default.fla"), 2);
  EXPECT_EQ(FormulaListSelection(list, "Default.fla"), 0);
  EXPECT_EQ(FormulaListSelection(list, "alpha.fla"), 0);
  EXPECT_EQ(FormulaListSelection(list, "gone.fla"), 0);
  EXPECT_EQ(FormulaListSelection({}, "default.fla"), -1);
}

TEST(FormulaList, FolderListingAndDeletingEveryGoodFile) {
  testing::TempFolder folder;
  for (const std::string& name : kNames)
    std::ofstream(folder.path() / name) << "1";
  fs::create_directory(folder.path() / "folder.fla");
  const auto listed = ListFormulaFiles(folder.path(), false);
  EXPECT_EQ(listed, FilterFormulaNames(kNames, false));  // not the folder

  // The result is the number of files deleted, so a repeat gives 0. bad.txt starts with bad but
  // survives, as it is no formula file.
  EXPECT_EQ(DeleteGoodBadFiles(folder.path(), GoodBadKind::Good), 4);
  for (const char* gone : {"Good3.fla", "goodies.fla", "Good10.fla", "good0.fla"})
    EXPECT_FALSE(fs::exists(folder.path() / gone)) << gone;
  for (const char* kept : {"BAD12.fla", "my.good.fla", "default.fla", "W10CrdFal.FLA"})
    EXPECT_TRUE(fs::exists(folder.path() / kept)) << kept;
  EXPECT_EQ(DeleteGoodBadFiles(folder.path(), GoodBadKind::Bad), 3);
  EXPECT_TRUE(fs::exists(folder.path() / "bad.txt"));
  EXPECT_EQ(DeleteGoodBadFiles(folder.path(), GoodBadKind::Good), 0);
  EXPECT_TRUE(ListFormulaFiles(folder.path() / "missing", false).empty());
}

}  // namespace
}  // namespace tavex
