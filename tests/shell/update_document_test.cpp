#include "shell/update_document.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

TEST(UpdateDocument, CurrentVersionGivesFourLines) {
  EXPECT_EQ(UpToDateDocument("{\\rtf1 Tavex\n", "Thanks\n", "8.0.1"),
            "{\\rtf1 Tavex\n\r\n"
            "Your version - 8.0.1\\par\r\n"
            "Is the current version.\\par\r\n"
            "Thanks\n\\par\r\n");
  EXPECT_EQ(UpToDateDocument("", "", "1.0.0"),
            "\r\nYour version - 1.0.0\\par\r\nIs the current version.\\par\r\n\\par\r\n");
}

TEST(UpdateDocument, NewerVersionGivesSevenLines) {
  EXPECT_EQ(UpdateAvailableDocument("8.0.2", "http://h/setup.exe", "{\\rtf1 a", "b}", "8.0.1"),
            "{\\rtf1 a\r\n"
            "New Version available - 8.0.2\\par\r\n"
            "Your version - 8.0.1\\par\r\n"
            "Click to download now http://h/setup.exe\\par\\par\r\n"
            "\\fs18 NOTE: To avoid having to reboot your computer after installation,\\par\r\n"
            "you should exit Tavex before running the downloaded file.\\par\r\n"
            "b}\r\n");
}

TEST(UpdateDocument, WritingReplacesTheEarlierDocument) {
  testing::TempFolder folder;
  const auto path = folder.path() / "update.rtf";
  ASSERT_EQ(WriteFileAtomically(path, "an older and much longer document\r\n"), "");
  EXPECT_EQ(WriteUpdateDocument(folder.path(), "new\r\n"), "");
  EXPECT_EQ(ReadFileBytes(path), "new\r\n");
  EXPECT_NE(WriteUpdateDocument(folder.path() / "missing", "x"), "");
}

}  // namespace
}  // namespace tavex
