#include "platform/document_command.h"

#include <gtest/gtest.h>

namespace tavex {
namespace {

TEST(DocumentCommand, SplitsCommandsIntoFileParametersAndFolder) {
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
