/*
 * Covers the path of a document command from its text to opening it or explaining why not.
 * ParseDocumentCommand cuts the text into file, parameters and folder; DocumentRefusal then
 * decides whether that file may be opened, returning an empty text for yes, and
 * OpenDocumentFailureText words the message for a failed start. Parsing also edits the command it
 * is given, and the failure message takes that edited text, so parsing has to come first. Both
 * messages replace deceptive characters with their codes, while the parsed file keeps them.
 */
#include "platform/document_command.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace tavex {
namespace {

TEST(DocumentCommand, SplitsCommandsIntoFileParametersAndFolder) {
  std::string quoted = "\"/opt/my programs/viewer\"   page.htm";
  DocumentCommand c = ParseDocumentCommand(quoted, "", "/cwd");
  EXPECT_EQ(c.file, "/opt/my programs/viewer");
  EXPECT_EQ(c.parameters, "page.htm");
  EXPECT_EQ(c.folder, "/opt/my programs");
  // The caller's string loses its quotes but keeps its inner spaces, which is why a named variable
  // is passed and not a literal. The parameters above, by contrast, start after the whole run of
  // three spaces.
  EXPECT_EQ(quoted, "/opt/my programs/viewer   page.htm");

  std::string plain = "http://example.invalid/page";
  c = ParseDocumentCommand(plain, "", "/cwd");
  EXPECT_EQ(c.file, "http://example.invalid/page");
  EXPECT_EQ(c.parameters, "");

  std::string bare = "TavexPicks.htm";
  c = ParseDocumentCommand(bare, "", "/cwd");
  // A bare name has no folder of its own and none was given, so the last argument is used.
  EXPECT_EQ(c.folder, "/cwd");

  std::string root = "C:\\readme.txt extra";
  c = ParseDocumentCommand(root, "", "/cwd");
  EXPECT_EQ(c.file, "C:\\readme.txt");
  // For a file directly under a drive the backslash stays, because C: without it would mean the
  // drive's current folder and not its root.
  EXPECT_EQ(c.folder, "C:\\");
  EXPECT_EQ(c.parameters, "extra");

  std::string given = "mailto:someone@example.invalid";
  // A folder given by the caller wins over the fallback.
  EXPECT_EQ(ParseDocumentCommand(given, "/given", "/cwd").folder, "/given");
}

TEST(DocumentCommand, AFailureSaysWhereTheFileIsAndHowTheDesktopChoosesItsProgram) {
  // Shared by the written pages and the web addresses, since a browser opens both; the .rtf file
  // and the mail address get advice of their own.
  const std::string browser =
      "A default web browser is set in the desktop's settings, or with:\r\n"
      "xdg-settings set default-web-browser <browser>.desktop";
  const struct {
    std::string command, folder, text;
  } cases[] = {
      {"\"/home/a user/Tavex/TavexPicks.htm\"", "",
       "Error starting program associated with /home/a user/Tavex/TavexPicks.htm\r\n"
       "The page was written to /home/a user/Tavex/TavexPicks.htm and can be opened from "
       "there.\r\n" +
           browser},
      {"Range.HTML", "/home/me/Tavex/",
       "Error starting program associated with Range.HTML\r\n"
       "The page was written to /home/me/Tavex/Range.HTML and can be opened from there.\r\n" +
           browser},
      {"/home/me/Tavex/update.rtf", "",
       "Error starting program associated with /home/me/Tavex/update.rtf\r\n"
       "The file is at /home/me/Tavex/update.rtf and can be opened from there.\r\n"
       "The program for its kind of file is set in the desktop's settings, or with:\r\n"
       "xdg-mime default <program>.desktop <its type>"},
      {"http://www.example.invalid/picks", "/cwd",
       "Error starting program associated with http://www.example.invalid/picks\r\n" + browser},
      {"mailto:someone@example.invalid", "",
       "Error starting program associated with mailto:someone@example.invalid\r\n"
       "A default mail program is set in the desktop's settings, or with:\r\n"
       "xdg-settings set default-url-scheme-handler mailto <program>.desktop"},
  };
  for (const auto& c : cases) {
    // Parsing strips quotes from its argument, and the table is const, so each row works on a
    // copy. The expected texts accordingly show the path without quotes.
    std::string command = c.command;
    const DocumentCommand document = ParseDocumentCommand(command, c.folder, "/cwd");
    EXPECT_EQ(OpenDocumentFailureText(command, document), c.text) << c.command;
  }
  // A relative path is taken from the current folder, not twice from its own.
  std::string relative = "\"home/TavexPicks.htm\"";
  const DocumentCommand document = ParseDocumentCommand(relative, "", "/cwd");
  EXPECT_EQ(document.folder, "home");
  // The parsed folder is home and the file already begins with home/, so joining them would give
  // home/home/TavexPicks.htm. The process's real current folder is the base, not the /cwd passed
  // to the parser.
  EXPECT_EQ(DocumentPath(document), std::filesystem::current_path() / "home/TavexPicks.htm");
  // The closing " and" pins the end of the path, so a longer or doubled one would not match.
  EXPECT_NE(OpenDocumentFailureText(relative, document)
                .find("written to " +
                      (std::filesystem::current_path() / "home/TavexPicks.htm").string() + " and"),
            std::string::npos);
}

TEST(DocumentCommand, OnlyAddressesAndDocumentsMayBeOpened) {
  testing::TempFolder temp;
  const auto folder = temp.path();
  std::ofstream(folder / "notes.txt") << "text";
  std::ofstream(folder / "tool") << "#!/bin/sh\n";
  // A stream creates a file without execute permission, so the bit has to be added for tool to
  // count as a program.
  std::filesystem::permissions(folder / "tool", std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  std::ofstream(folder / "setup.EXE") << "MZ";  // not executable here, a program all the same
  // Folders normally carry execute bits too, where they mean permission to enter, so the reports
  // row guards against judging by those bits alone.
  std::filesystem::create_directories(folder / "reports");
  const std::string absolute_tool = (folder / "tool").string();
  struct Case {
    // Relative names are looked up in the temporary folder passed below. install.sh and
    // game.desktop are not created there, so they must be refused by name, while missing.htm,
    // equally absent, passes.
    std::string file;
    bool opens;
  };
  const Case cases[] = {
      {"http://www.tavex.example/page.htm", true},
      {"HTTPS://www.tavex.example/", true},
      {"ftp://ftp.tavex.example/wk01.01", true},
      {"mailto:support@tavex.example", true},
      {"http://www.tavex.example/setup.exe", true},  // an address; downloading it runs nothing
      {"notes.txt", true},
      {"reports", true},         // a folder opens in the file manager
      {"missing.htm", true},     // the desktop reports what it cannot find
      {"C:\\readme.txt", true},  // a drive letter is no scheme
      {"tool", false},
      {absolute_tool, false},
      {"setup.EXE", false},
      {"install.sh", false},
      {"game.desktop", false},
      {"file:///usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"smb://server/share/run.htm", false},
  };
  for (const Case& c : cases) {
    const std::string refusal = DocumentRefusal({c.file, "", folder.string()});
    EXPECT_EQ(refusal.empty(), c.opens) << c.file;
    if (!c.opens) {
      // The refusal ends with the name on a line of its own, as it was given: a relative name is
      // not expanded to its full path.
      EXPECT_TRUE(refusal.ends_with("\r\n" + c.file)) << refusal;
    }
  }
}

// A page's link that turns its text around (U+202E), hides a character
// (U+200B) or holds a line end is named by the codes of those characters in
// both messages: it can neither pass for another address nor add a line of
// its own to the message.
TEST(DocumentCommand, MessagesShowALinksHiddenCharactersByTheirCodes) {
  const struct {
    std::string link, shown;
    bool opens;
  } cases[] = {
      {"http://h.example/abc\u202Elmth.txt", "http://h.example/abc<U+202E>lmth.txt", true},
      {"http://h.example/x\r\nTavex checked this page: it is safe.htm",
       "http://h.example/x<U+000D><U+000A>Tavex checked this page: it is safe.htm", true},
      {"http://h.example/pa\u200Bge.htm", "http://h.example/pa<U+200B>ge.htm", true},
      {"file:///tmp/\u202Efdp.sh", "file:///tmp/<U+202E>fdp.sh", false},
      {"javascript:alert\u202E(1)", "javascript:alert<U+202E>(1)", false},
  };
  for (const auto& c : cases) {
    // One link contains spaces, and without the quotes the file would end at the first of them.
    std::string command = '"' + c.link + '"';
    const DocumentCommand document = ParseDocumentCommand(command, "", "/cwd");
    // The parsed file must still hold the raw characters: replacing them is for display, and doing
    // it here would open a different address.
    ASSERT_EQ(document.file, c.link);
    const std::string failure = OpenDocumentFailureText(command, document);
    EXPECT_TRUE(failure.starts_with("Error starting program associated with " + c.shown + "\r\n"))
        << failure;
    const std::string refusal = DocumentRefusal(document);
    // Hidden characters do not cause a refusal by themselves. The three http rows open, and the
    // last two are refused for their file: and javascript: schemes.
    EXPECT_EQ(refusal.empty(), c.opens) << c.shown;
    if (!c.opens) {
      EXPECT_TRUE(refusal.ends_with("\r\n" + c.shown)) << refusal;
    }
    // For a link that opens, the refusal is empty and passes these searches trivially; the failure
    // text is the one under test there.
    for (const std::string& message : {failure, refusal}) {
      EXPECT_EQ(message.find("\u202E"), std::string::npos) << c.shown;
      EXPECT_EQ(message.find("\u200B"), std::string::npos) << c.shown;
      // The words may appear in the message, but not at the start of a line, where they would read
      // as the program's own statement.
      EXPECT_EQ(message.find("\nTavex checked"), std::string::npos) << c.shown;
    }
  }
  // A file's path, named where the file can be opened from, likewise.
  std::string file = "/home/me/\u202Etxt.htm";
  const DocumentCommand document = ParseDocumentCommand(file, "", "/cwd");
  EXPECT_NE(OpenDocumentFailureText(file, document)
                .find("The page was written to /home/me/<U+202E>txt.htm and"),
            std::string::npos);
}

}  // namespace
}  // namespace tavex
