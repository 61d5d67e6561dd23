#include "shell/ui/download_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "components/dialog_backend.h"
#include "entry/ui/input_stats_window.h"
#include "platform/file_io.h"
#include "platform/program_folder.h"
#include "platform/typed_text.h"
#include "platform/ui/ftp_client.h"
#include "platform/ui/settings.h"
#include "season/season_file.h"
#include "season/stat_file.h"
#include "shell/ui/shell_fixture.h"
#include "standings/ui/standings_window.h"
#include "support/any_file_holds.h"
#include "support/import_files.h"
#include "support/scripted_dialog_backend.h"
#include "support/ui/ftp_test_server.h"
#include "support/ui/wait_for.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::FtpTestServer;
using testing::ShellFixture;

const Setting<std::string> kServer1{"Settings", "StatsServer1", ""};
const Setting<std::string> kServer2{"Settings", "StatsServer2", ""};
const Setting<std::string> kServer2Address{"Settings", "StatsServer2Address", ""};

std::vector<QString> Rows(const QListWidget* list) {
  std::vector<QString> rows;
  for (int i = 0; i < list->count(); ++i)
    rows.push_back(list->item(i)->text());
  return rows;
}

// A click of the mouse on the row that shows `text`.
void ClickRow(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list->scrollToItem(found[0]);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

// The program on a folder holding the 2001 schedule (no game played) and the
// 2000 season, its Standings window on week 17 of 2001, and the stats
// download window shown over it; every status the window shows is recorded.
class DownloadWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(testing::TestDataFolder() / "import-2001" / "2001.nfl", season_,
                  fs::copy_options::overwrite_existing);
    fs::create_directories(server_root_);
    ASSERT_TRUE(shell.Start());
    const int week = shell.main->cboWeek()->findText("Wk 17 of 2001");
    ASSERT_GE(week, 0);
    shell.main->cboWeek()->setCurrentIndex(week);
  }

  // The window, as the toolbar makes it; the server settings are read by its load.
  DownloadWindow& Open() {
    window_ = std::make_unique<DownloadWindow>(*shell.main, shell.main.get());
    window_->setWindowFlag(Qt::Window);
    QObject::connect(window_.get(), &DownloadWindow::StatusShown,
                     [this](const QString& text) { statuses.push_back(text); });
    window_->show();
    return *window_;
  }

  // Waits until a status starting with one of `texts` has been shown since `from`.
  ::testing::AssertionResult WaitForStatus(std::initializer_list<QString> texts, size_t from = 0) {
    QStringList wanted;
    for (const QString& text : texts)
      wanted << '"' + text + '"';
    return testing::WaitFor("a status " + wanted.join(" or ").toStdString(), [&] {
      for (size_t i = from; i < statuses.size(); ++i)
        for (const QString& text : texts)
          if (statuses[i].startsWith(text)) return true;
      return false;
    });
  }
  bool Shown(const QString& text) const {
    return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
  }

  void LogOnAs(const char* user, const char* password) {
    window_->txtLogonName()->setText(user);
    window_->txtLogonPassword()->setText(password);
  }
  // Connects and waits for the end of the listing.
  void ConnectAndList() {
    const size_t from = statuses.size();
    QTest::mouseClick(window_->cmdConnect(), Qt::LeftButton);
    ASSERT_TRUE(WaitForStatus({"File list received!", "Error "}, from));
  }

  // The record that the Standings window shows for a team.
  std::string Record(const std::string& team) {
    auto* standings = dynamic_cast<StandingsWindow*>(shell.main->activeChild());
    if (!standings) return "(no standings)";
    for (const DivisionBlock& division : standings->table().Divisions)
      for (const StandingsRow& row : division.Rows)
        if (row.Name == team) return row.Record;
    return "(no row)";
  }

  std::vector<std::string> Messages() const { return shell.host.messages; }

  ShellFixture shell{{2000}, nullptr};
  fs::path season_ = shell.folder.path() / "2001.nfl";
  testing::TempFolder server_folder_;
  fs::path server_root_ = server_folder_.path() / "root";
  std::vector<QString> statuses;  // before the window, which shows one more as it goes
  std::unique_ptr<DownloadWindow> window_;
};

TEST_F(DownloadWindowTest, ConnectListsOnlyThePlainStatFilesOfTheChosenServersFolder) {
  FtpTestServer server(server_root_, {"--lying"});
  kServer1.set(server.Host().toStdString());
  kServer2.set("stats2.tavex.test");
  kServer2Address.set(server.Host().toStdString());
  DownloadWindow& w = Open();
  EXPECT_EQ(w.windowTitle(), "Stats Download Client");
  EXPECT_EQ(w.cmbServer()->count(), 2);
  EXPECT_EQ(w.cmbServer()->itemText(0), server.Host());
  EXPECT_EQ(w.cmbServer()->itemText(1), "stats2.tavex.test");
  EXPECT_EQ(w.cmbServer()->currentText(), server.Host());
  EXPECT_EQ(w.txtLogonName()->text(), "anonymous");
  EXPECT_EQ(w.txtLogonPassword()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w.txtDirectory()->text(), "/pub/stats");
  EXPECT_EQ(w.lblStatus()->text(), "Idle...");
  EXPECT_TRUE(w.lblImport()->text().startsWith("To import a file from the internet click"));
  EXPECT_TRUE(w.lblImport()->text().endsWith("just click 'Get / Import'\""));
  EXPECT_TRUE(w.cmdConnect()->isEnabled());

  // Entry 1 lists its own folder, whatever folder was typed.
  w.txtDirectory()->setText("/elsewhere");
  ConnectAndList();
  EXPECT_EQ(w.txtDirectory()->text(), "/pub/stats");
  const std::vector<QString> expected = {"Connecting...",
                                         "Connected!",
                                         "Connected.",
                                         "Changing Directory...",
                                         "Retrieving Filenames...",
                                         "The current directory is /pub/stats",
                                         "File list received!"};
  EXPECT_EQ(statuses, expected);
  const std::vector<QString> rows = Rows(w.List1());
  EXPECT_EQ(rows.size(), 21u);  // no lying name, no look-alike
  std::set<std::string> listed;
  for (const QString& row : rows)
    listed.insert(row.toStdString());
  EXPECT_EQ(listed, testing::StatNames());
  EXPECT_FALSE(w.cmdConnect()->isEnabled());
  EXPECT_TRUE(w.CmdDisconnect()->isEnabled());

  QTest::mouseClick(w.CmdDisconnect(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"Disconnected."}));
  EXPECT_TRUE(w.cmdConnect()->isEnabled());
  EXPECT_FALSE(w.CmdDisconnect()->isEnabled());

  // Entry 2 contacts its address and lists its own folder.
  w.cmbServer()->setCurrentIndex(1);
  w.txtDirectory()->setText("/pub/stats");
  size_t from = statuses.size();
  ConnectAndList();
  EXPECT_EQ(w.txtDirectory()->text(), "/ftp/pub/stats");
  EXPECT_TRUE(WaitForStatus({"The current directory is /ftp/pub/stats"}, from));
  EXPECT_EQ(w.lblStatus()->text(), "File list received!");
  EXPECT_EQ(w.List1()->count(), 21);

  // Any other server text means entry 1.
  QTest::mouseClick(w.CmdDisconnect(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"Disconnected."}, from));
  w.cmbServer()->setEditText("  typed.tavex.test ");
  from = statuses.size();
  ConnectAndList();
  EXPECT_EQ(w.txtDirectory()->text(), "/pub/stats");
  EXPECT_TRUE(WaitForStatus({"The current directory is /pub/stats"}, from));
  EXPECT_EQ(w.List1()->count(), 21);
}

TEST_F(DownloadWindowTest, AnEmptyFolderShowsNoFilesFoundWhoseClickDoesNothing) {
  FtpTestServer server(server_root_, {"--empty"});
  kServer1.set(server.Host().toStdString());
  DownloadWindow& w = Open();
  ConnectAndList();
  EXPECT_EQ(w.lblStatus()->text(), "File list received!");
  EXPECT_EQ(Rows(w.List1()), std::vector<QString>{"No Files Found"});
  const size_t shown = statuses.size();
  ClickRow(w.List1(), "No Files Found");
  EXPECT_EQ(w.txtServerFile()->text(), "");
  EXPECT_EQ(w.txtLocalFile()->text(), "");
  EXPECT_EQ(statuses.size(), shown);
  EXPECT_EQ(w.lblStatus()->text(), "File list received!");
}

// Week by week through the window: each file arrives whole, is imported, and
// the season ends up as the real one; the password shows nowhere.
TEST_F(DownloadWindowTest, GetsAndImportsTheWholeSeasonWeekByWeek) {
  FtpTestServer server(server_root_);
  kServer1.set(server.Host().toStdString());
  EXPECT_EQ(Record("Chicago"), "0 - 0 - 0");
  DownloadWindow& w = Open();
  LogOnAs(FtpTestServer::kUser, FtpTestServer::kPassword);
  ConnectAndList();
  ASSERT_EQ(w.List1()->count(), 21);

  for (int week = 1; week <= 21; ++week) {
    const std::string name = testing::StatFileName(week);
    const fs::path local = shell.folder.path() / name;
    ClickRow(w.List1(), QString::fromStdString(name));
    EXPECT_EQ(w.txtServerFile()->text().toStdString(), name);
    EXPECT_EQ(w.txtLocalFile()->text().toStdString(), local.string());
    EXPECT_EQ(w.lblStatus()->text(), "File selected");
    const size_t from = statuses.size();
    const size_t messages = Messages().size();
    QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
    ASSERT_TRUE(
        WaitForStatus({"File imported successfully!", "File not imported.", "Error "}, from))
        << name;
    // The status says how many games were written: every game of the week.
    std::vector<StatLine> games;
    std::string error;
    ASSERT_TRUE(ReadStatFile(server.Stats() / name, games, error)) << error;
    EXPECT_EQ(statuses.back().toStdString(),
              ImportStatus(ImportOutcome::Completed, static_cast<int>(games.size())))
        << name;
    const std::string served = *ReadFileBytes(server.Stats() / name);
    EXPECT_EQ(ReadFileBytes(local), served) << name;
    EXPECT_TRUE(Shown(QString("Retrieving File. Bytes Received = %1").arg(served.size()))) << name;
    ASSERT_EQ(Messages().size(), messages + 1) << name;
    EXPECT_EQ(Messages().back(), "Import of Week " + std::to_string(week) + " Completed");
    EXPECT_EQ(w.windowTitle(), "Stats Download Client");
  }
  EXPECT_EQ(ReadFileBytes(season_), ReadFileBytes(testing::SeasonDataFolder() / "2001.nfl"));
  // The Standings window was refreshed by the imports.
  EXPECT_EQ(Record("Chicago"), "13 - 3 - 0");
  // No partial download is left behind.
  for (const auto& entry : fs::directory_iterator(shell.folder.path()))
    EXPECT_NE(entry.path().filename().string().front(), '~') << entry.path();

  // The typed password is in no status, message, setting or file.
  const std::string password = FtpTestServer::kPassword;
  for (const QString& status : statuses)
    EXPECT_FALSE(status.contains(QString::fromStdString(password))) << status.toStdString();
  for (const std::vector<std::string>* texts : {&shell.host.messages, &shell.host.titles})
    for (const std::string& text : *texts)
      EXPECT_EQ(text.find(password), std::string::npos) << text;
  window_.reset();
  const QString settings = OpenSettingsStore()->fileName();
  EXPECT_EQ(ReadFileBytes(settings.toStdString()).value_or("").find(password), std::string::npos);
  EXPECT_FALSE(testing::AnyFileHolds(shell.folder.path(), password));
}

TEST_F(DownloadWindowTest, AnUnreachableServerOrAWrongPasswordListsNothing) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  kServer1.set(QString("127.0.0.1:%1").arg(closed.serverPort()).toStdString());
  closed.close();
  {
    DownloadWindow& w = Open();
    QTest::mouseClick(w.cmdConnect(), Qt::LeftButton);
    const QString status = w.lblStatus()->text();
    EXPECT_TRUE(status.startsWith("10057 - ")) << status.toStdString();
    EXPECT_GT(status.size(), 8);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Could not resolve host. Please make sure you are connected to the internet and try "
              "again.");
    EXPECT_EQ(shell.host.titles[0], status.toStdString());
    EXPECT_EQ(shell.host.icons[0], MsgIcon::Information);
    EXPECT_TRUE(w.cmdConnect()->isEnabled());
    EXPECT_FALSE(w.CmdDisconnect()->isEnabled());
    EXPECT_EQ(w.List1()->count(), 0);
  }

  // A wrong password: the server's own refusal, and the conversation ends
  // there, with no "Not connected" of the steps after it.
  FtpTestServer server(server_root_);
  kServer1.set(server.Host().toStdString());
  window_.reset();
  statuses.clear();
  DownloadWindow& w = Open();
  LogOnAs(FtpTestServer::kUser, "Wrong-Pa55word");
  QTest::mouseClick(w.cmdConnect(), Qt::LeftButton);
  const std::vector<QString> expected = {"Connecting...", "67 - 530 Authentication failed."};
  EXPECT_EQ(statuses, expected);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1],
            "The server refused the log-on:\r\n530 Authentication failed.\r\nPlease check the "
            "log-on name and the password.");
  EXPECT_EQ(shell.host.titles[1], "67 - 530 Authentication failed.");
  QTest::qWait(300);  // no step follows (a slow machine only looks for less time)
  EXPECT_EQ(statuses, expected);
  EXPECT_EQ(w.List1()->count(), 0);
  EXPECT_TRUE(w.cmdConnect()->isEnabled());
  EXPECT_FALSE(w.CmdDisconnect()->isEnabled());
  for (const QString& status : statuses)
    EXPECT_FALSE(status.contains("Wrong-Pa55word"));
  for (const std::string& message : Messages())
    EXPECT_EQ(message.find("Wrong-Pa55word"), std::string::npos);

  // The right password then lists the files.
  LogOnAs(FtpTestServer::kUser, FtpTestServer::kPassword);
  ConnectAndList();
  EXPECT_EQ(w.List1()->count(), 21);
}

// A name list larger than it may be shows its refusal, naming the folder and
// the server, and no row; a server that keeps replying to the log-on is
// named in a message and the conversation ends there.
TEST_F(DownloadWindowTest, AListingOrRepliesTooLargeAreToldAndNothingIsListed) {
  {
    FtpTestServer server(server_root_, {"--listing", QString::number(8 << 20)});
    kServer1.set(server.Host().toStdString());
    DownloadWindow& w = Open();
    ConnectAndList();
    const std::string refusal = "Error 63 - The listing of \"/pub/stats\" on " +
                                server.Host().toStdString() +
                                " is larger than 1048576 bytes, so nothing of it was kept";
    EXPECT_EQ(w.lblStatus()->text().toStdString(), StatusLine(refusal));
    EXPECT_EQ(w.List1()->count(), 0);
    EXPECT_TRUE(Messages().empty());
  }
  window_.reset();
  statuses.clear();
  testing::TempFolder root;
  FtpTestServer server(root.path(), {"--banner", QString::number(1 << 20)});
  kServer1.set(server.Host().toStdString());
  DownloadWindow& w = Open();
  QTest::mouseClick(w.cmdConnect(), Qt::LeftButton);
  const std::string refusal = "The reply of " + server.Host().toStdString() +
                              " is larger than 65536 bytes, so nothing of it was kept";
  EXPECT_EQ(statuses, (std::vector<QString>{"Connecting...",
                                            QString::fromStdString(StatusLine("8 - " + refusal))}));
  EXPECT_EQ(Messages(), std::vector<std::string>{refusal});
  EXPECT_EQ(shell.host.icons.back(), MsgIcon::Exclamation);
  QTest::qWait(300);  // no step follows (a slow machine only looks for less time)
  EXPECT_EQ(statuses.size(), 2u);
  EXPECT_TRUE(w.cmdConnect()->isEnabled());
  EXPECT_EQ(w.List1()->count(), 0);
}

// The limit on the end of an attempt once it is cancelled: under a
// millisecond on a quiet machine and tens of milliseconds on a busy one
// (connect_cancel_bench), and far under the 20 s the server is given to answer.
constexpr qint64 kCancelEndsWithinMs = 10000;

// A server that takes the connection and never answers: Cancel, Escape and
// the close box each end the attempt at once; left alone, it ends as "no
// answer from <host>".
TEST_F(DownloadWindowTest, ASilentServerIsCancelledAtOnceOrHasNoAnswer) {
  QTcpServer silent;  // the system takes the connection; nothing ever answers
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  const QString host = QString("127.0.0.1:%1").arg(silent.serverPort());
  kServer1.set(host.toStdString());
  const struct {
    const char* how;
    std::function<void(DownloadWindow&)> cancel;
    bool closes;
  } cases[] = {
      {"Cancel", [](DownloadWindow& w) { QTest::mouseClick(w.CmdDisconnect(), Qt::LeftButton); },
       false},
      {"Escape", [](DownloadWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, true},
      {"close box", [](DownloadWindow& w) { w.close(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    statuses.clear();
    DownloadWindow& w = Open();
    QElapsedTimer clock;
    qint64 asked = -1;
    bool cancel_offered = false;
    QTimer::singleShot(400, [&] {
      cancel_offered = w.CmdDisconnect()->isEnabled() && w.CmdDisconnect()->text() == "Cancel";
      asked = clock.elapsed();
      c.cancel(w);
    });
    clock.start();
    QTest::mouseClick(w.cmdConnect(), Qt::LeftButton);  // returns when the attempt has ended
    const qint64 ended = clock.elapsed();
    ASSERT_GE(asked, 0);
    EXPECT_TRUE(cancel_offered);
    EXPECT_LT(ended - asked, kCancelEndsWithinMs)
        << "ended " << ended - asked << " ms after the request";
    EXPECT_EQ(w.isVisible(), !c.closes);
    if (!c.closes) {
      EXPECT_EQ(w.lblStatus()->text(), "Connecting was cancelled.");
      EXPECT_TRUE(w.cmdConnect()->isEnabled());
      EXPECT_FALSE(w.CmdDisconnect()->isEnabled());
      EXPECT_EQ(w.CmdDisconnect()->text(), "Disconnect");
    }
    EXPECT_TRUE(Messages().empty());
  }

  // Left alone, the attempt ends when the server has not answered in time.
  statuses.clear();
  DownloadWindow& w = Open();
  w.Ftp1()->SetAnswerSeconds(1);
  QTest::mouseClick(w.cmdConnect(), Qt::LeftButton);
  const std::string status = "28 - No answer from " + host.toStdString();
  EXPECT_EQ(w.lblStatus()->text().toStdString(), status);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "There was no answer from " + host.toStdString() +
                               ". The server took the connection but did not answer; please try "
                               "again later.");
  EXPECT_EQ(shell.host.titles[0], status);
  EXPECT_TRUE(w.cmdConnect()->isEnabled());
  EXPECT_FALSE(Shown("Changing Directory..."));
}

// A file far larger than a week's stats is refused while it arrives, and
// nothing of it stays in the program folder.
TEST_F(DownloadWindowTest, AFileOverOneMebibyteIsRefusedAndRemoved) {
  FtpTestServer server(server_root_);
  kServer1.set(server.Host().toStdString());
  std::ofstream(server.Stats() / "big.01", std::ios::binary) << std::string(2 << 20, '7');
  const std::string before = *ReadFileBytes(season_);
  DownloadWindow& w = Open();
  ConnectAndList();
  ClickRow(w.List1(), "big.01");
  const size_t from = statuses.size();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"Error ", "File "}, from));
  EXPECT_EQ(w.lblStatus()->text(),
            "Error 63 - big.01 is larger than 1048576 bytes, so it was not kept");
  EXPECT_FALSE(Shown("File received successfully!"));
  for (const QString& status : statuses)
    if (status.startsWith("Retrieving File. Bytes Received = ")) {
      EXPECT_LE(status.mid(34).toLongLong(), 1 << 20) << status.toStdString();
    }
  for (const auto& entry : fs::directory_iterator(shell.folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name.front(), '~') << name;
    EXPECT_NE(name, "big.01");
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ReadFileBytes(season_), before);
  // A week's file still comes and is imported.
  ClickRow(w.List1(), "wk01.01");
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"File imported successfully!", "File not imported."}, from));
  EXPECT_TRUE(w.lblStatus()->text().startsWith("File imported successfully! "))
      << w.lblStatus()->text().toStdString();
}

// The Local File box names a file of the program folder: a folder part,
// relative or absolute, is refused and nothing is fetched; a long refusal
// wraps within the window.
TEST_F(DownloadWindowTest, ALocalFileWithAFolderPartIsRefused) {
  FtpTestServer server(server_root_);
  kServer1.set(server.Host().toStdString());
  testing::TempFolder elsewhere;
  DownloadWindow& w = Open();
  ConnectAndList();
  const int width = w.width();
  const std::string long_name = std::string(300, 'n') + ".01";
  for (const std::string& typed :
       {std::string("../wk01.01"), (elsewhere.path() / "wk01.01").string(),
        std::string("sub/wk01.01"), (elsewhere.path() / long_name).string()}) {
    SCOPED_TRACE(typed);
    ClickRow(w.List1(), "wk01.01");
    w.txtLocalFile()->setText(QString::fromStdString(typed));
    shell.host.messages.clear();
    const size_t from = statuses.size();
    QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
    // The refusal quotes one short line of what was typed.
    const std::string refusal =
        "The Local File is saved in the program folder, so it takes a file name without a "
        "folder: " +
        QuoteTyped(typed);
    EXPECT_EQ(Messages(), std::vector<std::string>{refusal});
    EXPECT_EQ(w.lblStatus()->text().toStdString(), refusal);
    EXPECT_EQ(statuses.size(), from + 1);  // no "Retrieving File"
    QTest::qWait(200);                     // nor later (a slow machine only looks for less time)
    EXPECT_FALSE(Shown("File received successfully!"));
    // The window keeps its width; the status wraps onto more lines.
    QApplication::processEvents();
    EXPECT_LE(w.width(), width);
    EXPECT_LE(w.lblStatus()->width(), w.width());
    EXPECT_LE(w.height(), w.screen()->availableGeometry().height());
    EXPECT_GE(w.lblStatus()->height(), w.lblStatus()->heightForWidth(w.lblStatus()->width()));
  }
  // A status keeps to a few lines, however long the name typed.
  EXPECT_LE(w.lblStatus()->heightForWidth(w.lblStatus()->width()),
            4 * w.lblStatus()->fontMetrics().lineSpacing() + 8);
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  EXPECT_FALSE(fs::exists(shell.folder.path().parent_path() / "wk01.01"));
  EXPECT_FALSE(fs::exists(shell.folder.path() / "sub"));
}

TEST_F(DownloadWindowTest, AFailedGetOrImportIsReportedAsSuch) {
  FtpTestServer server(server_root_);
  kServer1.set(server.Host().toStdString());
  std::ofstream(server.Stats() / "wk99.01") << "not the lines of a stat file\r\n";
  const std::string before = *ReadFileBytes(season_);
  DownloadWindow& w = Open();
  ConnectAndList();
  ASSERT_EQ(w.List1()->count(), 22);

  // A file that arrives but cannot be imported.
  ClickRow(w.List1(), "wk99.01");
  size_t from = statuses.size();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"File imported successfully!", "File not imported.", "Error "}, from));
  EXPECT_TRUE(Shown("File received successfully!"));
  EXPECT_EQ(w.lblStatus()->text(), "File not imported.");
  EXPECT_FALSE(Shown("File imported successfully!"));
  EXPECT_EQ(Messages().size(), 1u);  // the importer's reason
  EXPECT_EQ(ReadFileBytes(season_), before);

  // A file gone from the server after the listing.
  fs::remove(server.Stats() / "wk05.01");
  ClickRow(w.List1(), "wk05.01");
  from = statuses.size();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"Error ", "File "}, from));
  EXPECT_TRUE(w.lblStatus()->text().startsWith("Error 78 - "))
      << w.lblStatus()->text().toStdString();
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "File received successfully!"), 1);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(fs::exists(shell.folder.path() / "wk05.01"));
  EXPECT_EQ(ReadFileBytes(season_), before);
  // The connection stays usable.
  EXPECT_FALSE(w.cmdConnect()->isEnabled());
  EXPECT_TRUE(w.CmdDisconnect()->isEnabled());

  // A season file typed as the local file is refused: nothing is fetched over it.
  ClickRow(w.List1(), "wk01.01");
  w.txtLocalFile()->setText("2001.nfl");
  from = statuses.size();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(QString::fromStdString(Messages().back()), w.lblStatus()->text());
  EXPECT_EQ(statuses.size(), from + 1);  // the refusal, and no "Retrieving File"
  EXPECT_EQ(ReadFileBytes(season_), before);
}

// Names that read as something else are not listed, a folder is told as one,
// a Local File of ".01" alone (a hidden file) is refused, and a week fetched
// again says that its import changed nothing.
TEST_F(DownloadWindowTest, DisguisedNamesFoldersAndRepeatsAreToldAsWhatTheyAre) {
  FtpTestServer server(server_root_);
  kServer1.set(server.Host().toStdString());
  for (const char* name : {"rtl\u202Egnp.01", "\u200Fhidden.01", "wk\u200B05.01", ".01"})
    std::ofstream(server.Stats() / name) << "a disguised file\r\n";
  fs::create_directory(server.Stats() / "wk30.01");
  DownloadWindow& w = Open();
  ConnectAndList();
  const std::vector<QString> rows = Rows(w.List1());
  std::set<std::string> expected = testing::StatNames();
  expected.insert("wk30.01");
  std::set<std::string> listed;
  for (const QString& row : rows)
    listed.insert(row.toStdString());
  EXPECT_EQ(listed, expected);

  // The folder.
  ClickRow(w.List1(), "wk30.01");
  size_t from = statuses.size();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"Error ", "File "}, from));
  EXPECT_TRUE(statuses.back().contains("\"wk30.01\" is a folder on the server, not a file"))
      << statuses.back().toStdString();
  EXPECT_FALSE(Shown("File received successfully!"));
  EXPECT_FALSE(fs::exists(shell.folder.path() / "wk30.01"));

  // ".01" alone as the Local File.
  ClickRow(w.List1(), "wk02.01");
  w.txtLocalFile()->setText(".01");
  shell.host.messages.clear();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"A download is never saved as a hidden file, "
                                                 "whose name starts with \".\": \".01\""});
  EXPECT_FALSE(fs::exists(shell.folder.path() / ".01"));

  // The same week twice: the second import finds it all there.
  std::string imported;
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    ClickRow(w.List1(), "wk02.01");
    from = statuses.size();
    shell.host.messages.clear();
    QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
    ASSERT_TRUE(
        WaitForStatus({"File imported successfully!", "File not imported.", "Error "}, from));
    if (time == 1) imported = *ReadFileBytes(season_);
  }
  EXPECT_EQ(statuses.back().toStdString(),
            "File imported successfully! Nothing changed: the season file held it all already.");
  // The import's message box says the same as the status line.
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(),
            "Import of Week 2 Completed\r\nNothing changed: the season file held it all already.");
  EXPECT_EQ(ReadFileBytes(season_), imported);
}

TEST_F(DownloadWindowTest, WithoutAServerFileAStatFileOnDiskIsImported) {
  testing::ScriptedDialogBackend dialogs;
  const std::string before = *ReadFileBytes(season_);
  DownloadWindow& w = Open();

  // Cancel: nothing is imported.
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_EQ(dialogs.opened.size(), 1u);
  const FileDialogRecord& asked = dialogs.opened[0];
  EXPECT_EQ(asked.Title, " Import A Stat File ");
  EXPECT_EQ(asked.File, "*.01");
  // Stat files only: the filter's pattern is "*.01", so season files do not show.
  EXPECT_EQ(asked.Filter, std::string("*.01\0*.01\0\0", 11));
  EXPECT_NE(asked.Flags & kOfnFileMustExist, 0u);
  EXPECT_EQ(asked.Owner, static_cast<DialogOwner>(&w));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ReadFileBytes(season_), before);

  // A file chosen: imported, and the Standings window refreshed.
  const fs::path chosen = testing::TestDataFolder() / "import-2001" / "wk01.01";
  dialogs.file_answers.push_back(testing::ScriptedDialogBackend::Pick(chosen.string()));
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Import of Week 1 Completed"});
  EXPECT_NE(ReadFileBytes(season_), before);
  EXPECT_NE(Record("Chicago"), "0 - 0 - 0");
  EXPECT_EQ(w.windowTitle(), "Stats Download Client");

  // A path in the local box and no server file: the window closes, importing nothing.
  w.txtLocalFile()->setText(QString::fromStdString(chosen.string()));
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(dialogs.opened.size(), 2u);
  EXPECT_EQ(Messages().size(), 1u);
}

// The Local File box never names another kind of file of the program folder:
// the current formula stays whole. A stat file of the name is replaced only
// when the user says Yes.
TEST_F(DownloadWindowTest, ADownloadNeverReplacesTheUsersOtherFiles) {
  FtpTestServer server(server_root_);
  kServer1.set(server.Host().toStdString());
  const fs::path formula = shell.folder.path() / "default.fla";
  if (!fs::exists(formula)) fs::copy_file(BundledDataFolder() / "default.fla", formula);
  const std::string formula_bytes = *ReadFileBytes(formula);
  std::ofstream(shell.folder.path() / "FormulaList.txt") << "the test log\r\n";
  const std::string before = *ReadFileBytes(season_);
  DownloadWindow& w = Open();
  ConnectAndList();
  for (const char* typed : {"default.fla", "FormulaList.txt", "2001.nfl.old", "Tavex.ini"}) {
    SCOPED_TRACE(typed);
    ClickRow(w.List1(), "wk05.01");
    w.txtLocalFile()->setText(typed);
    shell.host.messages.clear();
    const size_t from = statuses.size();
    QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
    const std::string refusal =
        std::string(
            "A download is kept only under a stat file's name, ending in \".01\", so "
            "that it never replaces another kind of file: \"") +
        typed + "\"";
    EXPECT_EQ(Messages(), std::vector<std::string>{refusal});
    EXPECT_EQ(w.lblStatus()->text().toStdString(), refusal);
    EXPECT_EQ(statuses.size(), from + 1);  // no "Retrieving File"
  }
  QTest::qWait(200);  // nothing arrives later (a slow machine only looks for less time)
  EXPECT_FALSE(Shown("File received successfully!"));
  EXPECT_EQ(ReadFileBytes(formula), formula_bytes);
  EXPECT_EQ(ReadFileBytes(shell.folder.path() / "FormulaList.txt"), "the test log\r\n");
  EXPECT_EQ(ReadFileBytes(season_), before);

  // A stat file of that name: No keeps it, Yes fetches over it and imports.
  const fs::path local = shell.folder.path() / "wk05.01";
  std::ofstream(local) << "last week's download\r\n";
  const std::string question =
      "\"wk05.01\" is in the program folder already.\r\nReplace it with the file from the "
      "server?";
  ClickRow(w.List1(), "wk05.01");
  shell.host.messages.clear();
  shell.host.answers = {false};
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{question});
  EXPECT_EQ(w.lblStatus()->text(),
            "Nothing was fetched; the file in the program folder stays as it was.");
  QTest::qWait(200);  // and stays so (a slow machine only looks for less time)
  EXPECT_EQ(ReadFileBytes(local), "last week's download\r\n");
  shell.host.answers = {true};
  const size_t from = statuses.size();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"File imported successfully!", "File not imported.", "Error "}, from));
  EXPECT_EQ(ReadFileBytes(local), ReadFileBytes(server.Stats() / "wk05.01"));
  EXPECT_NE(ReadFileBytes(season_), before);
}

// While a file arrives, the Disconnect button is Cancel, as during a
// connect: it ends the transfer, nothing of the file is kept and a file of
// that name stays as it was; the connection serves the next get.
TEST_F(DownloadWindowTest, CancelEndsASlowTransferAndKeepsNothingOfIt) {
  FtpTestServer server(server_root_, {"--slow", "100"});
  std::ofstream(server.Stats() / "tiny.01") << "no games\r\n";
  kServer1.set(server.Host().toStdString());
  const fs::path local = shell.folder.path() / "wk05.01";
  std::ofstream(local) << "last week's download\r\n";
  const std::string before = *ReadFileBytes(season_);
  DownloadWindow& w = Open();
  ConnectAndList();
  ClickRow(w.List1(), "wk05.01");
  shell.host.answers = {true};  // replace it
  size_t from = statuses.size();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  EXPECT_FALSE(w.cmdConnect()->isEnabled());
  EXPECT_TRUE(w.CmdDisconnect()->isEnabled());
  EXPECT_EQ(w.CmdDisconnect()->text(), "Cancel");
  // Part of the file has arrived.
  ASSERT_TRUE(testing::WaitFor("the first bytes of the file", [&] {
    for (size_t i = from; i < statuses.size(); ++i)
      if (statuses[i].startsWith("Retrieving File. Bytes Received = ") &&
          statuses[i].mid(34).toLongLong() > 0)
        return true;
    return false;
  }));
  bool partial = false;
  for (const auto& entry : fs::directory_iterator(shell.folder.path()))
    partial = partial || entry.path().filename().string().starts_with("~wk05.01");
  EXPECT_TRUE(partial);  // what arrives goes beside the file, not over it
  from = statuses.size();
  QTest::mouseClick(w.CmdDisconnect(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"The transfer was cancelled", "File ", "Error "}, from));
  EXPECT_EQ(w.lblStatus()->text(), "The transfer was cancelled; nothing of wk05.01 was kept.");
  EXPECT_FALSE(Shown("File received successfully!"));
  EXPECT_EQ(w.CmdDisconnect()->text(), "Disconnect");
  EXPECT_TRUE(w.CmdDisconnect()->isEnabled());
  EXPECT_FALSE(w.cmdConnect()->isEnabled());
  for (const auto& entry : fs::directory_iterator(shell.folder.path()))
    EXPECT_NE(entry.path().filename().string().front(), '~') << entry.path();
  EXPECT_EQ(ReadFileBytes(local), "last week's download\r\n");
  EXPECT_EQ(ReadFileBytes(season_), before);

  // The next get goes through.
  ClickRow(w.List1(), "tiny.01");
  from = statuses.size();
  QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
  ASSERT_TRUE(WaitForStatus({"File imported successfully!", "File not imported.", "Error "}, from));
  EXPECT_TRUE(Shown("File received successfully!"));
  EXPECT_EQ(ReadFileBytes(shell.folder.path() / "tiny.01"), "no games\r\n");
}

// An edit typed in Input Stats and not saved yet (its box not left) is saved
// or dropped, as the user answers, before an import; afterwards the window
// shows the file, and nothing it held undoes the import.
TEST_F(DownloadWindowTest, AnEditNotSavedYetNeverUndoesAnImport) {
  testing::ScriptedDialogBackend dialogs;
  const fs::path stat_file = testing::TestDataFolder() / "import-2001" / "wk01.01";
  std::vector<StatLine> games;
  std::string error;
  ASSERT_TRUE(ReadStatFile(stat_file, games, error)) << error;
  const std::string schedule = *ReadFileBytes(season_);
  const struct {
    MsgAnswer answer;
    bool imported;
  } cases[] = {{MsgAnswer::Cancel, false}, {MsgAnswer::No, true}, {MsgAnswer::Yes, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    ASSERT_EQ(WriteFileAtomically(season_, schedule), "");
    shell.main->cboYears()->setCurrentIndex(shell.main->cboYears()->findText("2000"));
    shell.main->cboYears()->setCurrentIndex(shell.main->cboYears()->findText("2001"));
    shell.main->cboWeek()->setCurrentIndex(shell.main->cboWeek()->findText("Wk 1 of 2001"));
    auto* input = dynamic_cast<InputStatsWindow*>(shell.main->SwitchTo("FORM2"));
    ASSERT_NE(input, nullptr);
    input->refresh();
    ASSERT_TRUE(input->game());
    const int record = input->game()->record;
    GameRecord game;
    ASSERT_TRUE(ReadGameRecord(season_, record, game));
    const auto line = std::find_if(games.begin(), games.end(), [&](const StatLine& l) {
      return l.record.HomeTeam == game.HomeTeam && l.record.AwayTeam == game.AwayTeam;
    });
    ASSERT_NE(line, games.end());
    const int imported = line->record.AwayScore;
    // Typed, not left.
    QLineEdit* score = input->txtData(3);
    score->setFocus();
    score->selectAll();
    QTest::keyClicks(score, "99");
    ASSERT_EQ(score->text(), "99");

    DownloadWindow& w = Open();
    shell.host.messages.clear();
    shell.host.choices = {c.answer};
    dialogs.file_answers.push_back(testing::ScriptedDialogBackend::Pick(stat_file.string()));
    QTest::mouseClick(w.cmdGetFile(), Qt::LeftButton);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages()[0].find("Input Stats holds a change of "), 0u) << Messages()[0];
    EXPECT_NE(Messages()[0].find("that is not saved yet.\r\nSave it before the import?\r\nYes "
                                 "saves it, No drops it, Cancel keeps it and the import does "
                                 "not start."),
              std::string::npos)
        << Messages()[0];
    ASSERT_TRUE(ReadGameRecord(season_, record, game));
    if (!c.imported) {
      EXPECT_EQ(w.lblStatus()->text(), "File not imported.");
      EXPECT_TRUE(ReadFileBytes(season_) == schedule);
      EXPECT_EQ(score->text(), "99");  // the edit is still there
      window_.reset();
      shell.main->activeChild()->Unload();  // its unload saves the edit: no matter here
      continue;
    }
    EXPECT_EQ(game.AwayScore, imported);
    EXPECT_EQ(score->text().toInt(), imported);
    // Refreshed, left, closed: the window writes nothing over the import.
    const std::string after = *ReadFileBytes(season_);
    shell.main->RefreshActiveChild(true);
    input->cmdNext_Click();
    window_.reset();
    input->Unload();
    EXPECT_TRUE(ReadFileBytes(season_) == after) << "the window wrote over the import";
    ASSERT_TRUE(ReadGameRecord(season_, record, game));
    EXPECT_EQ(game.AwayScore, imported);
  }
}

TEST_F(DownloadWindowTest, ImportStatsOpensItModallyOverTheMainWindow) {
  QToolBar* toolbar = shell.main->cToolbar2();
  ASSERT_TRUE(toolbar->actions()[0]->isEnabled());
  QString name, title;
  bool modal = false;
  bool messages_over_it = false;
  testing::WhenShown<QWidget> user([&](QWidget* opened) {
    name = opened->objectName();
    title = opened->windowTitle();
    modal = opened->isModal() && opened->parentWidget() == shell.main.get();
    messages_over_it = shell.host.owner() == opened;
    opened->close();
  });
  QTest::mouseClick(toolbar->widgetForAction(toolbar->actions()[0]), Qt::LeftButton);
  ASSERT_TRUE(testing::WaitFor("the window shown and closed",
                               [&] { return user.Acted() && !QApplication::activeModalWidget(); }));
  EXPECT_EQ(name, "frmDownload");
  EXPECT_EQ(title, "Stats Download Client");
  EXPECT_TRUE(modal);
  EXPECT_TRUE(messages_over_it);
  EXPECT_EQ(shell.host.owner(), shell.main.get());
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Standings]");
}

}  // namespace
}  // namespace tavex
