/*
 * Runs OpenDocument against a recording opener and a recording host, to check how a command is
 * split into file, parameters and folder, what the user is told on failure, and that executables
 * are refused. SetDocumentOpener replaces state that outlives a call, and the lambdas installed
 * here refer to locals of the test, so a test sets it back to nullptr when done with its recorder.
 * A refused command must reach the host's messages but not the opener.
 */
#include "platform/ui/open_document.h"

#include <gtest/gtest.h>

#include <QTest>
#include <fstream>

#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

TEST(OpenDocument, HandsTheFileItsParametersAndFolderToTheOpener) {
  std::vector<DocumentCommand> calls;
  // Captured by reference: setting it to false later makes the same opener report a failure.
  bool succeed = true;
  SetDocumentOpener([&](const DocumentCommand& document, int show) {
    EXPECT_EQ(show, kShowNormalNoActivate);
    calls.push_back(document);
    return succeed;
  });
  RecordingHost host;
  EXPECT_TRUE(OpenDocument("\"/home/a user/Tavex/TavexStandings.htm\"", 4, host));
  // Without quotes the file ends at the first blank; the rest keeps its double blank, and the
  // given folder replaces the file's own.
  EXPECT_TRUE(OpenDocument("/opt/tavex/readme.txt /quiet  now", 4, host, "/tmp"));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].file, "/home/a user/Tavex/TavexStandings.htm");
  EXPECT_EQ(calls[0].parameters, "");
  EXPECT_EQ(calls[0].folder, "/home/a user/Tavex");
  EXPECT_EQ(calls[1].file, "/opt/tavex/readme.txt");
  EXPECT_EQ(calls[1].parameters, "/quiet  now");
  EXPECT_EQ(calls[1].folder, "/tmp");
  EXPECT_TRUE(host.messages.empty());
  // A failure names the command, without its quotes.
  succeed = false;
  EXPECT_FALSE(OpenDocument("\"/no where/page.htm\"", 4, host));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "Error starting program associated with /no where/page.htm\r\n"
            "The page was written to /no where/page.htm and can be opened from there.\r\n"
            "A default web browser is set in the desktop's settings, or with:\r\n"
            "xdg-settings set default-web-browser <browser>.desktop");
  EXPECT_EQ(host.messages[0].title, "");
  SetDocumentOpener(nullptr);
}

TEST(OpenDocument, NeverStartsAProgram) {
  TempFolder temp;
  const auto folder = temp.path() / "with blank";
  std::filesystem::create_directories(folder);
  const auto program = folder / "run me";
  std::ofstream(program) << "#!/bin/sh\ntouch ran.txt\n";
  // With the execute bit set the script could really run, so a refusal is not owed to missing
  // permissions.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  std::vector<std::string> opened;
  SetDocumentOpener([&](const DocumentCommand& document, int) {
    opened.push_back(document.file);
    return true;
  });
  RecordingHost host;
  // Neither the recorded opener nor the desktop sees a program, by path or by name.
  EXPECT_FALSE(OpenDocument('"' + program.string() + "\" hello", 4, host));
  EXPECT_FALSE(OpenDocument("tavexup.exe", 4, host, folder.string()));
  EXPECT_FALSE(OpenDocument("file://" + program.string(), 4, host));
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(host.messages.size(), 3u);
  EXPECT_EQ(host.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_NE(host.messages[0].text.find(program.string()), std::string::npos);
  EXPECT_NE(host.messages[1].text.find("tavexup.exe"), std::string::npos);
  // The desktop's own opener refuses it as well: nothing runs.
  SetDocumentOpener(nullptr);
  EXPECT_FALSE(OpenDocument('"' + program.string() + "\" hello", 4, host));
  // A program started would write its file within that time; a slow
  // machine only makes the check easier to pass.
  QTest::qWait(300);
  // The script writes to a relative path, so its file would land in whichever working directory it
  // got: both candidates are checked.
  EXPECT_FALSE(std::filesystem::exists(folder / "ran.txt"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "ran.txt"));
}

}  // namespace
}  // namespace tavex
