/*
 * Triggers the commands of the menu bar on a started program and checks their effects: toolbar
 * style, stored settings, the update document, messages and the addresses opened. The menu is
 * reached through the active Standings window, so that window has to be in front. The update tests
 * fetch from a local HTTP server, with the address put in the settings beforehand. A check ends
 * some time after its command returns, so the tests wait for a viewer or a message before they
 * look at the results.
 */
#include "shell/ui/application_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTextBrowser>
#include <fstream>

#include "platform/file_io.h"
#include "platform/ui/open_document.h"
#include "platform/ui/settings.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/rich_edit_window.h"
#include "shell/ui/shell_fixture.h"
#include "shell/ui/splash_window.h"
#include "standings/ui/standings_window.h"
#include "support/ui/documents_opened.h"
#include "support/ui/http_test_server.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::ShellFixture;

// Separators become "-", so one list comparison covers the captions, their order and the grouping.
QStringList Texts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << (action->isSeparator() ? "-" : action->text());
  return texts;
}

// The program on the 2001 season with its Standings window, every document
// it opens recorded.
class ApplicationMenuTest : public ::testing::Test, public testing::DocumentsOpened {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use the main window
  // without checking it.
  void SetUp() override { ASSERT_TRUE(shell.Start()); }

  StandingsWindow* standings() { return dynamic_cast<StandingsWindow*>(shell.main->activeChild()); }
  // Looked up anew at each call, so nothing points at the old menu after a restart. The window is
  // dereferenced unchecked: call this only while Standings is the active child.
  ApplicationMenu& menu() { return *standings()->applicationMenu(); }

  // Checks for an update and closes the viewer it shows, if any, once the
  // check has ended with a viewer or a message; returns the viewer's caption.
  QString CheckForUpdate() {
    QString caption;
    // Noted before the command, so that a message left from an earlier check does not end the wait
    // at once.
    const size_t messages = shell.host.messages.size();
    // Set up before the command is triggered, or the viewer could open with nobody to close it.
    testing::WhenShown<RichEditWindow> viewer([&](RichEditWindow* shown) {
      caption = shown->windowTitle();
      shown->close();
    });
    menu().mnuCheckforUpdate()->trigger();
    // That the viewer was seen is not enough: the wait also lasts until no modal window is left,
    // so a second check does not start while the first viewer is still closing.
    EXPECT_TRUE(testing::WaitFor("a viewer or a message", [&] {
      return (viewer.Acted() && !QApplication::activeModalWidget()) ||
             shell.host.messages.size() > messages;
    }));
    // Empty when the check ended with a message instead of a viewer.
    return caption;
  }

  ShellFixture shell{{2001}, nullptr};
};

TEST_F(ApplicationMenuTest, TheStandingsWindowCarriesTheProgramsCommands) {
  QStringList bar;
  for (QAction* item : shell.main->menuBar()->actions())
    bar << item->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Graph Style", "", "&Help"}));
  QMenu* file = shell.main->menuBar()->actions()[0]->menu();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Texts(file), (QStringList{"&Print", "&HTML Print", "&Export to HTML", "-",
                                      "Toolbar Text Off", "-", "E&xit"}));
  EXPECT_EQ(Texts(menu().helpMenu()), (QStringList{"&Help", "&Check for Update", "Email Tavex",
                                                   "Go to our WebPage", "&About"}));
  EXPECT_TRUE(menu().mnuToolBarText()->isCheckable());
  EXPECT_FALSE(menu().mnuToolBarText()->isChecked());
}

TEST_F(ApplicationMenuTest, ToolbarTextOffHidesBothCaptionsAndTheNextStartKeepsThemHidden) {
  const auto style = [&](QToolBar* toolbar) { return toolbar->toolButtonStyle(); };
  const auto stored = [] {
    return OpenSettingsStore()->value("Preference/Toolbar Text").toString();
  };
  menu().mnuToolBarText()->trigger();
  EXPECT_TRUE(menu().mnuToolBarText()->isChecked());
  EXPECT_EQ(style(shell.main->cToolbar1()), Qt::ToolButtonIconOnly);
  EXPECT_EQ(style(shell.main->cToolbar2()), Qt::ToolButtonIconOnly);
  // The stored value follows the check mark, not the captions: "True" under "Toolbar Text" means
  // the captions are hidden.
  EXPECT_EQ(stored(), "True");

  // After a restart: no captions, and the entry starts without its check mark.
  ASSERT_TRUE(shell.Restart());
  EXPECT_EQ(style(shell.main->cToolbar1()), Qt::ToolButtonIconOnly);
  EXPECT_EQ(style(shell.main->cToolbar2()), Qt::ToolButtonIconOnly);
  EXPECT_FALSE(menu().mnuToolBarText()->isChecked());

  // Checked then cleared: the captions come back, "False" is stored.
  menu().mnuToolBarText()->trigger();
  // Two triggers are needed after the restart. The first sets the missing check mark while the
  // captions stay hidden; the second clears it and brings them back.
  menu().mnuToolBarText()->trigger();
  EXPECT_EQ(style(shell.main->cToolbar1()), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(style(shell.main->cToolbar2()), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(stored(), "False");
}

TEST_F(ApplicationMenuTest, TheUpdateCheckWritesItsOutcomeAndShowsItInTheViewer) {
  testing::TempFolder site;
  // CustomData opens an RTF group that only the brace in OtherData closes, so the lines the
  // program puts between the two belong to the same document.
  const auto publish = [&](const char* version) {
    std::ofstream(site.path() / "version.txt", std::ios::binary)
        << "Version = " << version
        << "\nDownloadURL = http://www.tavex.example/setup.exe\n"
           "CustomData = {\\rtf1\\ansi Tavex news\\par\n--end--\n"
           "OtherData = Thanks.}\n--end--\n";
  };
  testing::HttpTestServer server(site.path());
  Setting<QString>("Settings", "VersionFileURL", "").set(server.Url("version.txt"));
  const fs::path update = shell.folder.path() / "update.rtf";
  const QString editing = QString::fromStdString("Editing " + update.string());

  // The program reports itself as 1.0.0, so this version counts as current and the 1.0.1 published
  // later as new.
  publish("1.0.0");
  EXPECT_EQ(CheckForUpdate(), editing);
  // Compared byte for byte: the site's own text keeps its bare LF, while the lines added by the
  // program end in CR LF.
  EXPECT_EQ(ReadFileBytes(update),
            "{\\rtf1\\ansi Tavex news\\par\n\r\n"
            "Your version - 1.0.0\\par\r\n"
            "Is the current version.\\par\r\n"
            "Thanks.}\n\\par\r\n");

  publish("1.0.1");
  EXPECT_EQ(CheckForUpdate(), editing);
  // The second check replaces the file whole; nothing of the first document may remain in front of
  // it.
  EXPECT_EQ(ReadFileBytes(update),
            "{\\rtf1\\ansi Tavex news\\par\n\r\n"
            "New Version available - 1.0.1\\par\r\n"
            "Your version - 1.0.0\\par\r\n"
            "Click to download now http://www.tavex.example/setup.exe\\par\\par\r\n"
            "\\fs18 NOTE: To avoid having to reboot your computer after installation,\\par\r\n"
            "you should exit Tavex before running the downloaded file.\\par\r\n"
            "Thanks.}\n\r\n");
  EXPECT_TRUE(shell.host.messages.empty());
  EXPECT_TRUE(opened.empty());  // nothing is downloaded or started

  // No connection: the message, and no file written.
  fs::remove(update);
  // Listening and then closing yields a local port where nothing answers, so the connection fails
  // without any outside network. The port must be read before the close, after which the socket no
  // longer reports it.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  Setting<QString>("Settings", "VersionFileURL", "")
      .set(QString("http://127.0.0.1:%1/version.txt").arg(closed.serverPort()));
  closed.close();
  EXPECT_EQ(CheckForUpdate(), "");
  EXPECT_EQ(shell.host.messages,
            std::vector<std::string>{"Couldn't connect to the internet, please check your "
                                     "connection"});
  EXPECT_EQ(shell.host.titles, std::vector<std::string>{""});  // the program's title
  EXPECT_FALSE(fs::exists(update));
}

// A version file too large to be one says so, naming its address; it is
// not taken for a missing connection, and no document is written.
TEST_F(ApplicationMenuTest, AVersionFileTooLargeIsNamedAndNothingIsShown) {
  testing::TempFolder site;
  testing::HttpTestServer server(site.path());
  // The served folder stays empty; the size is part of the address, and 1099511627776 bytes is far
  // beyond the 65536 that the message names.
  const QString url = server.Url("declared/1099511627776/version.txt");
  Setting<QString>("Settings", "VersionFileURL", "").set(url);
  EXPECT_EQ(CheckForUpdate(), "");
  EXPECT_EQ(shell.host.messages,
            std::vector<std::string>{"The version file at \"" + url.toStdString() +
                                     "\" is larger than 65536 bytes, so nothing of it was kept."});
  EXPECT_FALSE(fs::exists(shell.folder.path() / "update.rtf"));
}

TEST_F(ApplicationMenuTest, MailAndWebGoToTheConfiguredAddresses) {
  menu().mnuEmail()->trigger();
  menu().mnuWeb()->trigger();
  // The first two commands ran with nothing configured and used the built-in addresses. The same
  // menu must pick up the new values without a restart, so they are read at each command.
  Setting<std::string>("Settings", "SupportEmail", "").set("help@example.org");
  Setting<std::string>("Settings", "HomePage", "").set("https://example.org/tavex/");
  menu().mnuEmail()->trigger();
  menu().mnuWeb()->trigger();
  EXPECT_EQ(opened,
            (std::vector<std::string>{"mailto:support@tavex.example", "https://www.tavex.example/",
                                      "mailto:help@example.org", "https://example.org/tavex/"}));
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(ApplicationMenuTest, HelpAboutAndExit) {
  menu().mnuHelp()->trigger();
  ASSERT_NE(HelpViewer(), nullptr);
  auto* browser = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(browser, nullptr);
  // Help opens at the section for the window in front, here Standings.
  EXPECT_EQ(browser->source().fragment(), "standings");

  menu().mnuAbout()->trigger();
  SplashWindow* about = shell.host.splash();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->ProgBar1()->Caption(), "OK");
  emit about->ProgBar1()->Click();
  // Waited for, since the host's pointer to the window may clear only once further events have
  // run.
  EXPECT_TRUE(
      testing::WaitFor("the About window closed", [&] { return shell.host.splash() == nullptr; }));

  QSignalSpy closed(shell.main.get(), &MainWindow::closed);
  // A QPointer turns null when its object is destroyed, so it can be tested after the exit, where
  // a plain pointer would dangle.
  QPointer<ChildWindow> child = shell.main->activeChild();
  menu().mnuExit()->trigger();
  // The signal and the hiding are expected as soon as the command returns, while the child's
  // destruction may come later.
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(shell.main->isVisible());
  EXPECT_TRUE(testing::WaitFor("the window closed", [&] { return child.isNull(); }));
}

}  // namespace
}  // namespace tavex
