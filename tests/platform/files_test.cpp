/*
 * Checks FileExists against a real temporary folder: only an existing plain file counts, so
 * folders, absent names, empty text and wildcards give false.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace tavex {
namespace {

TEST(FileExists, FilesOnlyAndNoWildcards) {
  testing::TempFolder folder;
  const auto file = folder.path() / "a.nfl";
  // The temporary stream closes at the semicolon, so the file is complete before the checks.
  std::ofstream(file) << "x";
  EXPECT_TRUE(FileExists(file.string()));
  EXPECT_FALSE(FileExists(folder.path().string()));
  EXPECT_FALSE(FileExists((folder.path() / "b.nfl").string()));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists((folder.path() / "*.nfl").string()));
  EXPECT_FALSE(FileExists((folder.path() / "a.nf?").string()));
}

}  // namespace
}  // namespace tavex
