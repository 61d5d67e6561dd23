#include "platform/ui/open_document.h"

#include <gtest/gtest.h>

#include <QTest>
#include <fstream>

#include "platform/file_io.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

using testing::RecordingHost;
using testing::TempFolder;

TEST(OpenDocument, HandsTheFileItsParametersAndFolderToTheOpener) {
  std::vector<DocumentCommand> calls;
  bool succeed = true;
  SetDocumentOpener([&](const DocumentCommand& document, int show) {
    EXPECT_EQ(show, kShowNormalNoActivate);
    calls.push_back(document);
    return succeed;
  });
  RecordingHost host;
  EXPECT_TRUE(OpenDocument("\"/home/a user/Tavex/TavexStandings.htm\"", 4, host));
  EXPECT_TRUE(OpenDocument("/opt/tavex/tavexup.exe /quiet  now", 4, host, "/tmp"));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].file, "/home/a user/Tavex/TavexStandings.htm");
  EXPECT_EQ(calls[0].parameters, "");
  EXPECT_EQ(calls[0].folder, "/home/a user/Tavex");
  EXPECT_EQ(calls[1].file, "/opt/tavex/tavexup.exe");
  EXPECT_EQ(calls[1].parameters, "/quiet  now");
  EXPECT_EQ(calls[1].folder, "/tmp");
  EXPECT_TRUE(host.messages.empty());
  // A failure names the command, without its quotes.
  succeed = false;
  EXPECT_FALSE(OpenDocument("\"/no where/page.htm\"", 4, host));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, OpenDocumentFailureText("/no where/page.htm"));
  EXPECT_EQ(host.messages[0].title, "");
  SetDocumentOpener(nullptr);
}

TEST(OpenDocument, AProgramRunsWithItsParameterInItsOwnFolder) {
  TempFolder temp;
  const auto folder = temp.path() / "with blank";
  std::filesystem::create_directories(folder);
  const auto program = folder / "run me.sh";
  std::ofstream(program) << "#!/bin/sh\nprintf '%s|%s' \"$(pwd)\" \"$1\" > out.tmp\nmv out.tmp "
                            "out.txt\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  RecordingHost host;
  std::string command = program.string();
  command.insert(command.begin(), '"');
  command.append("\" hello");
  ASSERT_TRUE(OpenDocument(command, 4, host));
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(folder / "out.txt"); }, 5000));
  EXPECT_EQ(ReadFileBytes(folder / "out.txt").value_or(""), folder.string() + "|hello");
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace tavex
