#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <fstream>
#include <set>

#include "platform/file_io.h"
#include "platform/ui/settings.h"
#include "predictions/ui/published_predictions.h"
#include "predictions_window_fixture.h"
#include "shell/ui/rich_edit_window.h"
#include "support/files_in.h"
#include "support/temp_folder.h"
#include "support/ui/http_test_server.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using testing::HttpTestServer;
using testing::PredictionsWindowHarness;

// "Web Info." against a local server that asks for a log-on: the settings
// hold the address, the name and the password.
class WebInfoTest : public ::testing::Test, public PredictionsWindowHarness {
 protected:
  WebInfoTest() {
    Clear();
    fs::create_directories(site());
    std::ofstream(site() / "tavex.rtf") << "{\\rtf1\\ansi Week 9 picks\\par}";
    std::ofstream(program() / "tavex.rtf") << "{\\rtf1 Week 8 picks}";
  }
  ~WebInfoTest() override { Clear(); }
  static void Clear() {
    for (const char* key :
         {"Settings/PredictionsURL", "Settings/PredictionsUser", "Settings/PredictionsPassword"})
      OpenSettingsStore()->remove(key);
  }
  fs::path program() const { return shell.folder.path(); }
  fs::path site() const { return server_folder.path(); }
  // Points the settings at the server and logs on with `password`.
  void UseServer(HttpTestServer& server, const char* password) {
    OpenSettingsStore()->setValue("Settings/PredictionsURL", server.Url("private/tavex.rtf"));
    OpenSettingsStore()->setValue("Settings/PredictionsUser", "picks");
    OpenSettingsStore()->setValue("Settings/PredictionsPassword", password);
  }

  testing::TempFolder server_folder;
};

TEST_F(WebInfoTest, TheDocumentIsSavedAndShownAndThePasswordTravelsInNoRequestLine) {
  const fs::path log = server_folder.path() / "requests.log";
  HttpTestServer server(site(), {"--user", "picks", "--password", "Pw#9;x", "--log",
                                 QString::fromStdString(log.string())});
  Start();
  UseServer(server, "Pw#9;x");
  QPushButton* web = window().CmdWeb();
  ASSERT_TRUE(web->isEnabled());
  QString caption;
  testing::WhenShown<RichEditWindow> viewer([&caption](RichEditWindow* shown) {
    caption = shown->windowTitle();
    shown->close();
  });
  QTest::mouseClick(web, Qt::LeftButton);
  // One download at a time.
  EXPECT_FALSE(web->isEnabled());
  ASSERT_TRUE(testing::WaitFor("the viewer", [&] { return viewer.Acted(); }));
  EXPECT_EQ(caption.toStdString(), "Editing " + (program() / "tavex.rtf").string());
  EXPECT_TRUE(web->isEnabled());
  EXPECT_EQ(ReadFileBytes(program() / "tavex.rtf"), "{\\rtf1\\ansi Week 9 picks\\par}");
  EXPECT_EQ(shell.state.ViewerFile, (program() / "tavex.rtf").string());
  const std::string requests = ReadFileBytes(log).value_or("");
  EXPECT_NE(requests.find("/private/tavex.rtf"), std::string::npos) << requests;
  EXPECT_EQ(requests.find("Pw#9"), std::string::npos) << requests;
  EXPECT_EQ(requests.find("Pw%239"), std::string::npos) << requests;
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(WebInfoTest, AWrongPasswordShowsTheErrorAndKeepsTheOldFile) {
  HttpTestServer server(site(), {"--user", "picks", "--password", "right"});
  Start();
  UseServer(server, "wrong");
  QPushButton* web = window().CmdWeb();
  QTest::mouseClick(web, Qt::LeftButton);
  ASSERT_TRUE(testing::WaitFor("the error message", [&] { return !shell.host.messages.empty(); }));
  EXPECT_TRUE(web->isEnabled());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(ReadFileBytes(program() / "tavex.rtf"), "{\\rtf1 Week 8 picks}");
  EXPECT_EQ(shell.host.messages.back().find("wrong"), std::string::npos);
  // The button works again: a later click reaches the server once more.
  shell.host.messages.clear();
  QTest::mouseClick(web, Qt::LeftButton);
  ASSERT_TRUE(
      testing::WaitFor("the error message again", [&] { return !shell.host.messages.empty(); }));
}

// A document larger than the viewer shows, declared so and sent slowly, is
// refused at once: the message names its address and the file that stays,
// and the button works again.
TEST_F(WebInfoTest, ADocumentTooLargeIsRefusedNamingItsAddress) {
  HttpTestServer server(site());
  Start();
  const QString address = server.Url("declared/1099511627776/tavex.rtf");
  OpenSettingsStore()->setValue("Settings/PredictionsURL", address);
  QPushButton* web = window().CmdWeb();
  QTest::mouseClick(web, Qt::LeftButton);
  ASSERT_TRUE(testing::WaitFor("the error message", [&] { return !shell.host.messages.empty(); }));
  EXPECT_EQ(shell.host.messages,
            std::vector<std::string>{"The published predictions at\r\n\"" + address.toStdString() +
                                     "\"\r\nwere not downloaded; tavex.rtf stays as it was:\r\n"
                                     "tavex.rtf is larger than 33554432 bytes, so it was not "
                                     "kept"});
  EXPECT_TRUE(web->isEnabled());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(ReadFileBytes(program() / "tavex.rtf"), "{\\rtf1 Week 8 picks}");
}

// A download still running ends when another window is chosen: nothing of
// it is kept, no message follows, and "tavex.rtf" stays as it was.
TEST_F(WebInfoTest, ChoosingAnotherWindowEndsADownloadStillRunning) {
  HttpTestServer server(site());
  Start();
  OpenSettingsStore()->setValue("Settings/PredictionsURL", server.Url("trickle"));
  const std::set<std::string> before = FilesIn(program());
  QTest::mouseClick(window().CmdWeb(), Qt::LeftButton);
  ASSERT_TRUE(testing::WaitFor("the document arriving",
                               [&] { return FilesIn(program()).size() == before.size() + 1; }));
  shell.main->cToolbar1_ButtonClick(0);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_TRUE(testing::WaitFor("the arriving document removed",
                               [&] { return FilesIn(program()) == before; }));
  QTest::qWait(100);  // no message follows (a slow machine only looks for less time)
  EXPECT_TRUE(shell.host.messages.empty());
  EXPECT_EQ(ReadFileBytes(program() / "tavex.rtf"), "{\\rtf1 Week 8 picks}");
}

}  // namespace
}  // namespace tavex
