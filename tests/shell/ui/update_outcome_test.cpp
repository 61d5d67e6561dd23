/*
 * Publishes a version file on a local HTTP server, lets the update checker read it and compares
 * the resulting update.rtf byte for byte. The helper connects a handler to each outcome, starts
 * the check and waits; the handlers for the two successful outcomes write the document. The test
 * runs through an equal version, a newer one and a server that cannot be reached, using the same
 * program folder throughout.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>

#include <fstream>

#include "components/ui/update_checker.h"
#include "platform/file_io.h"
#include "platform/program_folder.h"
#include "platform/ui/ansi_text.h"
#include "shell/update_document.h"
#include "support/temp_folder.h"
#include "support/ui/http_test_server.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::HttpTestServer;
using testing::TempFolder;

// Checks the version file at `url` with the program's own version and writes
// "update.rtf" as the update menu does; returns the event that came.
std::string CheckAndWrite(const QString& url, const fs::path& program) {
  // The handlers are connected before Check() so that no outcome can be missed.
  UpdateChecker checker;
  checker.SetDownloadURL(url);
  std::string event;
  QObject::connect(&checker, &UpdateChecker::NoConnection, [&] { event = "NoConnection"; });
  QObject::connect(&checker, &UpdateChecker::UpToDate, [&](const QString& c, const QString& o) {
    event = "UpToDate";
    // The signals carry QString but the document is made of single bytes, so each text goes
    // through ToAnsi. An empty result means the write succeeded.
    EXPECT_EQ(
        WriteUpdateDocument(program, UpToDateDocument(ToAnsi(c), ToAnsi(o), ProgramVersion())), "");
  });
  QObject::connect(&checker, &UpdateChecker::UpdateAvailable,
                   [&](const QString& v, const QString& d, const QString& c, const QString& o) {
                     event = "UpdateAvailable";
                     EXPECT_EQ(WriteUpdateDocument(
                                   program, UpdateAvailableDocument(ToAnsi(v), ToAnsi(d), ToAnsi(c),
                                                                    ToAnsi(o), ProgramVersion())),
                               "");
                   });
  checker.Check();
  // A function returning a value cannot use ASSERT, so a timeout is recorded here and the empty
  // event then fails the caller's comparison too.
  EXPECT_TRUE(testing::WaitFor("the outcome of the check", [&] { return !event.empty(); }));
  return event;
}

TEST(UpdateOutcome, TheDocumentOfEachOutcomeByteForByte) {
  TempFolder folder;
  const fs::path site = folder.path() / "site";
  const fs::path program = folder.path() / "Tavex";
  fs::create_directories(site);
  fs::create_directories(program);
  const auto publish = [&](const char* version) {
    // The literal is split after \xE9 because the d of "dition" is a hex digit and would be read
    // as part of the escape. The temporary stream closes at the end of the statement, so the file
    // is complete before the server is asked for it.
    std::ofstream(site / "version.txt", std::ios::binary)
        << "Version = " << version
        << "\nDownloadURL = http://www.tavex.example/setup.exe\n"
           "CustomData = {\\rtf1\\ansi \\b Tavex 2001 \xE9"
           "dition\\b0\\par\n--end--\n"
           "OtherData = Thank you.}\n--end--\n";
  };
  HttpTestServer server(site);

  publish("1.0.0");
  EXPECT_EQ(CheckAndWrite(server.Url("version.txt"), program), "UpToDate");
  // The bare \n before \r\n is the line end of the CustomData value, kept as published, followed
  // by the one the document adds.
  EXPECT_EQ(ReadFileBytes(program / "update.rtf"),
            "{\\rtf1\\ansi \\b Tavex 2001 \xE9"
            "dition\\b0\\par\n\r\n"
            "Your version - 1.0.0\\par\r\n"
            "Is the current version.\\par\r\n"
            "Thank you.}\n\\par\r\n");

  // One step above the program's own 1.0.0, which turns the outcome into an available update.
  publish("1.0.1");
  EXPECT_EQ(CheckAndWrite(server.Url("version.txt"), program), "UpdateAvailable");
  EXPECT_EQ(ReadFileBytes(program / "update.rtf"),
            "{\\rtf1\\ansi \\b Tavex 2001 \xE9"
            "dition\\b0\\par\n\r\n"
            "New Version available - 1.0.1\\par\r\n"
            "Your version - 1.0.0\\par\r\n"
            "Click to download now http://www.tavex.example/setup.exe\\par\\par\r\n"
            "\\fs18 NOTE: To avoid having to reboot your computer after installation,\\par\r\n"
            "you should exit Tavex before running the downloaded file.\\par\r\n"
            "Thank you.}\n\r\n");

  // No connection: the message, and no document.
  fs::remove(program / "update.rtf");
  // Listening briefly obtains a free port, and closing it leaves an address that refuses
  // connections. The port is read before close(), as serverPort() gives 0 afterwards.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString url = QString("http://127.0.0.1:%1/version.txt").arg(closed.serverPort());
  closed.close();
  EXPECT_EQ(CheckAndWrite(url, program), "NoConnection");
  EXPECT_FALSE(fs::exists(program / "update.rtf"));
}

}  // namespace
}  // namespace tavex
