/*
 * Exercises reading and writing of INI files in temporary folders, comparing whole file bytes
 * after writes so that line ends, order and spacing are covered as well.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

TEST(ProfileFile, ReadsKeysWithBlanksWithoutRegardToCase) {
  testing::TempFolder folder;
  const auto ini = folder.path() / "Tavex.ini";
  // Binary mode keeps each \r\n as written; text mode on Windows would turn it into \r\r\n. The
  // same key under [Other] shows that the search stays within the named section.
  std::ofstream(ini, std::ios::binary)
      << "[Other]\r\nYear to Load=9\r\n[Tavex]\r\n  year TO load =  3 \r\nName=\"quoted\"\r\n";
  EXPECT_EQ(GetProfileString(ini, "Tavex", "Year to Load", "2"), "3");
  EXPECT_EQ(GetProfileString(ini, "TAVEX", "name", ""), "quoted");
  EXPECT_EQ(GetProfileString(ini, "Tavex", "Missing", "dflt"), "dflt");
  EXPECT_EQ(GetProfileString(ini, "None", "Year to Load", "2"), "2");
  EXPECT_EQ(GetProfileString(folder.path() / "absent.ini", "Tavex", "Year to Load", "2"), "2");
}

TEST(ProfileFile, WritesAsWindowsDoes) {
  testing::TempFolder folder;
  const auto ini = folder.path() / "Tavex.ini";
  ASSERT_TRUE(WriteProfileString(ini, "Tavex", "Year to Load", "3"));
  EXPECT_EQ(*ReadFileBytes(ini), "[Tavex]\r\nYear to Load=3\r\n");
  // The key is found despite its different case, and its line is replaced with the new spelling
  // instead of a second one being added.
  ASSERT_TRUE(WriteProfileString(ini, "Tavex", "year to load", "4"));
  ASSERT_TRUE(WriteProfileString(ini, "Tavex", "Other", "x"));
  ASSERT_TRUE(WriteProfileString(ini, "Second", "Key", "y"));
  EXPECT_EQ(*ReadFileBytes(ini), "[Tavex]\r\nyear to load=4\r\nOther=x\r\n[Second]\r\nKey=y\r\n");
  EXPECT_EQ(GetProfileString(ini, "Tavex", "Year to Load", ""), "4");
}

TEST(ProfileFile, AddsAKeyAtTheEndOfItsSectionNotTheFile) {
  testing::TempFolder folder;
  const auto ini = folder.path() / "Tavex.ini";
  std::ofstream(ini, std::ios::binary) << "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n";
  // The new key goes before the blank line that ends section A, so the gap ahead of [B] survives.
  ASSERT_TRUE(WriteProfileString(ini, "A", "m", "3"));
  EXPECT_EQ(*ReadFileBytes(ini), "[A]\r\nk=1\r\nm=3\r\n\r\n[B]\r\nj=2\r\n");
}

}  // namespace
}  // namespace tavex
