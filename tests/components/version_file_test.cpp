#include "components/version_file.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(VersionFile, ReadsTheFourValuesInAnyOrder) {
  const VersionFile file = ParseVersionFile(
      "OtherData = see the site\nfor more\n--end--\nVersion = 2.0.15\n"
      "DownloadURL = http://host/setup.exe\nCustomData = New formulas\n--end--\n");
  EXPECT_EQ(file.Version, "2.0.15");
  EXPECT_EQ(file.DownloadURL, "http://host/setup.exe");
  EXPECT_EQ(file.CustomData, "New formulas\n");
  EXPECT_EQ(file.OtherData, "see the site\nfor more\n");
}

TEST(VersionFile, LineEndsAndMissingKeys) {
  // CR LF line ends are trimmed off the one-line values, kept in the blocks.
  const VersionFile crlf = ParseVersionFile(
      "Version = 2.0.15\r\nDownloadURL = http://h/s.exe \r\nCustomData = a\r\nb\r\n--end--");
  EXPECT_EQ(crlf.Version, "2.0.15");
  EXPECT_EQ(crlf.DownloadURL, "http://h/s.exe");
  EXPECT_EQ(crlf.CustomData, "a\r\nb\r\n");
  EXPECT_EQ(crlf.OtherData, "");
  // The last line needs no line end; a block without its end mark runs to the end.
  const VersionFile bare = ParseVersionFile("CustomData = open block\nVersion = 3");
  EXPECT_EQ(bare.Version, "3");
  EXPECT_EQ(bare.CustomData, "open block\nVersion = 3");
  // Keys are exact: another case or spacing is no key.
  EXPECT_EQ(ParseVersionFile("version = 2.0\nVersion= 2.0\n").Version, "");
  EXPECT_EQ(ParseVersionFile("").Version, "");
}

TEST(VersionFile, OnlyANewerVersionIsAnUpdate) {
  const struct {
    const char* published;
    const char* current;
    UpdateOutcome outcome;
  } cases[] = {
      {"", "2.0.14", UpdateOutcome::NoConnection},
      {"2.0.14", "2.0.14", UpdateOutcome::UpToDate},
      {"2.0.15", "2.0.14", UpdateOutcome::UpdateAvailable},
      {"2.1", "2.0.14", UpdateOutcome::UpdateAvailable},
      {"10.0.0", "9.9.9", UpdateOutcome::UpdateAvailable},  // numbers, not texts
      {"2.0.13", "2.0.14", UpdateOutcome::UpToDate},        // older: no update
      {"1.9.99", "2.0.0", UpdateOutcome::UpToDate},
      {"2.0", "2.0.0", UpdateOutcome::UpToDate},
      {"2.0.0.1", "2.0.0", UpdateOutcome::UpdateAvailable},
      {"2.0.99", "2.0.*", UpdateOutcome::UpToDate},  // the running version as a pattern
      {"2.1.0", "2.0.*", UpdateOutcome::UpdateAvailable},
      {"beta", "2.0.14", UpdateOutcome::UpToDate},  // not a version number
  };
  for (const auto& c : cases)
    EXPECT_EQ(JudgeVersion(c.published, c.current), c.outcome)
        << c.published << " against " << c.current;
}

}  // namespace
}  // namespace tavex
