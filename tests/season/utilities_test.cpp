#include "season/utilities.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace tavex {
namespace {

TEST(ComboAddUnique, AddsOnlyNewTextsWithoutRegardToCase) {
  std::vector<std::string> list;
  EXPECT_EQ(ComboAddUnique(list, "Wk 1 of 2001"), 0);
  EXPECT_EQ(ComboAddUnique(list, "Wk 2 of 2001"), 1);
  EXPECT_EQ(ComboAddUnique(list, "WK 1 OF 2001"), 0);
  EXPECT_EQ(list, (std::vector<std::string>{"Wk 1 of 2001", "Wk 2 of 2001"}));
}

std::vector<int32_t> Sorted(const std::vector<float>& values, bool descending,
                            std::optional<int> count = std::nullopt) {
  std::vector<int32_t> index(values.size(), 0);
  SortIndex(values, index, count, descending);
  return index;
}

TEST(SortIndex, SortsTheIndexNotTheValues) {
  EXPECT_EQ(Sorted({3, 1, 2}, false), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(Sorted({3, 1, 2}, true), (std::vector<int32_t>{0, 2, 1}));
}

TEST(SortIndex, TiesKeepTheirOrderAscendingAndTurnDescending) {
  const struct {
    std::vector<float> keys;
    std::vector<int32_t> descending;
  } cases[] = {
      {{0.5, 0.5, 0.5, 0.5, 0.5}, {4, 3, 2, 1, 0}},
      {{1.0, 0.5, 0.5, 0.25, 0.0}, {0, 2, 1, 3, 4}},
      {{0.5, 0.5, 0.75, -1, 1.0}, {4, 2, 0, 1, 3}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sorted(c.keys, true), c.descending);
  EXPECT_EQ(Sorted({2, 1, 1, 1}, false), (std::vector<int32_t>{1, 2, 3, 0}));
}

TEST(SortIndex, CountLimitsTheSortedPositionsAndAGivenIndexIsKept) {
  // A division's keys with one spare element after them, as the standings sort.
  EXPECT_EQ(Sorted({0.1f, 0.9f, 0.5f, 7.0f}, true, 2), (std::vector<int32_t>{1, 2, 0, 3}));
  std::vector<float> values = {5, 6, 7};
  std::vector<int32_t> index = {2, 1, 0};  // not fresh: used as given
  SortIndex(values, index, std::nullopt, true);
  EXPECT_EQ(index, (std::vector<int32_t>{2, 1, 0}));
  SortIndex(values, index);
  EXPECT_EQ(index, (std::vector<int32_t>{0, 1, 2}));
}

TEST(FileExists, FilesOnlyAndNoWildcards) {
  testing::TempFolder folder;
  const auto file = folder.path() / "a.nfl";
  std::ofstream(file) << "x";
  EXPECT_TRUE(FileExists(file.string()));
  EXPECT_FALSE(FileExists(folder.path().string()));
  EXPECT_FALSE(FileExists((folder.path() / "b.nfl").string()));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists((folder.path() / "*.nfl").string()));
  EXPECT_FALSE(FileExists((folder.path() / "a.nf?").string()));
}

TEST(OpenDocument, SplitsCommandsIntoFileParametersAndFolder) {
  std::string quoted = "\"/opt/my programs/viewer\"   page.htm";
  DocumentCommand c = ParseDocumentCommand(quoted, "", "/cwd");
  EXPECT_EQ(c.file, "/opt/my programs/viewer");
  EXPECT_EQ(c.parameters, "page.htm");
  EXPECT_EQ(c.folder, "/opt/my programs");
  EXPECT_EQ(quoted, "/opt/my programs/viewer   page.htm");

  std::string plain = "http://example.invalid/page";
  c = ParseDocumentCommand(plain, "", "/cwd");
  EXPECT_EQ(c.file, "http://example.invalid/page");
  EXPECT_EQ(c.parameters, "");

  std::string bare = "TavexPicks.htm";
  c = ParseDocumentCommand(bare, "", "/cwd");
  EXPECT_EQ(c.folder, "/cwd");

  std::string root = "C:\\readme.txt extra";
  c = ParseDocumentCommand(root, "", "/cwd");
  EXPECT_EQ(c.file, "C:\\readme.txt");
  EXPECT_EQ(c.folder, "C:\\");
  EXPECT_EQ(c.parameters, "extra");

  std::string given = "mailto:someone@example.invalid";
  EXPECT_EQ(ParseDocumentCommand(given, "/given", "/cwd").folder, "/given");
  EXPECT_EQ(OpenDocumentFailureText("x.htm"),
            "Error starting program associated with x.htm\r\nThis can be set by using the menu "
            "item 'View/Folder Options/File Types' from the 'My Computer' Icon.");
}

}  // namespace
}  // namespace tavex
