#include "components/download.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(Download, StatusAndErrorTexts) {
  const struct {
    int16_t code;
    const char* progress;
    const char* error;
  } cases[] = {
      {1, "Finding the resource", "Trouble finding resource. Check Connection"},
      {2, "Connecting...", "Could not Connect"},
      {3, "Redirected...", "Trouble Redirecting"},
      {4, "Beginning to receive data...", "Trouble while receiving"},
      {5, "Received more data...", "Trouble receiving data"},
      {6, "Finished receiving data.", "Unknown Error"},
      {11, "Requesting the storage...", "Can't find file"},
      {16, "Completed synchronous operation", "Unknown Error"},
      {7, "", "Unknown Error"},
      {0, "", "Unknown Error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DownloadStatusText(c.code), c.progress) << c.code;
    EXPECT_EQ(DownloadErrorText(c.code), c.error) << c.code;
  }
}

TEST(Download, LocalFileIsTheLastPathSegment) {
  EXPECT_EQ(DefaultLocalFile("http://host/picks/tavex.rtf"), "tavex.rtf");
  EXPECT_EQ(DefaultLocalFile("http://host/get.php?week=3"), "get.php?week=3");
  EXPECT_EQ(DefaultLocalFile("http://host/dir/"), "");
  EXPECT_EQ(DefaultLocalFile("plain"), "plain");
}

TEST(Download, RefusesPathsEmptyNamesAndSeasonFiles) {
  for (const char* name : {"tavex.rtf", "update.txt", "setup.exe", "2001.nfl.txt", "a b"})
    EXPECT_EQ(RefuseDownloadName(name), "") << name;
  for (const char* name : {"", ".", "..", "../Tavex.ini", "/etc/passwd", "sub/x.txt", "a\\..\\b",
                           "2001.nfl", "1999.NFL"})
    EXPECT_NE(RefuseDownloadName(name), "") << name;
  EXPECT_EQ(RefuseDownloadName("2001.nfl"),
            "A download never replaces a season file: \"2001.nfl\"");
}

}  // namespace
}  // namespace tavex
