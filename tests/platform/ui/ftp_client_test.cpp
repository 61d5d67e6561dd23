#include "platform/ui/ftp_client.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/ftp_protocol.h"
#include "platform/run_time_error.h"
#include "shell/stats_download.h"
#include "support/any_file_holds.h"
#include "support/files_in.h"
#include "support/import_files.h"
#include "support/temp_folder.h"
#include "support/ui/ftp_test_server.h"
#include "support/ui/wait_for.h"
#include "support/unwritable_folder.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::AnyFileHolds;
using testing::FilesIn;
using testing::FtpTestServer;
using testing::StatNames;
using testing::TempFolder;

// Everything an FtpClient reported, in order.
struct Recorder {
  struct Finished {
    int method;
    int error;
    QString text;
  };

  explicit Recorder(FtpClient& client) {
    QObject::connect(&client, &FtpClient::Connected, [this] { Note("Connected"); });
    QObject::connect(&client, &FtpClient::Disconnected, [this] { Note("Disconnected"); });
    QObject::connect(&client, &FtpClient::DirItem, [this](const QString& item) {
      Note("DirItem");
      items.push_back(item.toStdString());
    });
    QObject::connect(&client, &FtpClient::Progress, [this](qint32 bytes) {
      Note("Progress");
      progress.push_back(bytes);
    });
    QObject::connect(&client, &FtpClient::Done,
                     [this](qint32 method, qint32 error, const QString& text) {
                       Note("Done " + std::to_string(method));
                       done.push_back({method, error, text});
                     });
  }

  void Note(const std::string& event) {
    events.push_back(event);
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) off_ui_thread = true;
  }
  ::testing::AssertionResult WaitForDone(size_t count) {
    return testing::WaitFor(std::to_string(count) + " Done events",
                            [&] { return done.size() >= count; });
  }
  std::set<std::string> ListedStatFiles() const {
    std::set<std::string> names;
    for (const std::string& item : items)
      if (auto name = ListedStatFile(item)) names.insert(*name);
    return names;
  }
  // Every text that an event carried.
  std::string Texts() const {
    std::string all;
    for (const auto& finished : done)
      all += finished.text.toStdString() + "\n";
    for (const auto& item : items)
      all += item + "\n";
    return all;
  }

  std::vector<std::string> events;
  std::vector<std::string> items;
  std::vector<int> progress;
  std::vector<Finished> done;
  bool off_ui_thread = false;
};

std::string ServedFile(const std::string& name) {
  return ReadFileBytes(fs::path(TAVEX_TEST_DATA) / "import-2001" / name).value();
}

class FtpClientTest : public ::testing::Test {
 protected:
  FtpClientTest() {
    fs::create_directories(root_);
    fs::create_directories(program_);
  }

  // Connects as the named user of the test server, expecting success.
  void LogOn(FtpClient& client, const FtpTestServer& server,
             const char* password = FtpTestServer::kPassword) {
    client.SetHost(server.Host());
    client.SetUserName(FtpTestServer::kUser);
    client.SetPassword(password);
    client.Connect();
  }

  // Starts the download of "wk01.01" into the program folder from a slow
  // server, and waits for its first bytes.
  ::testing::AssertionResult StartSlowGet(FtpClient& client, const Recorder& got,
                                          const FtpTestServer& server) {
    LogOn(client, server);
    client.SetRemoteDirectory("/pub/stats");
    client.SetRemoteFile("wk01.01");
    client.SetLocalFile(QString::fromStdString((program_ / "wk01.01").string()));
    client.Get();
    return testing::WaitFor("the first bytes of the file",
                            [&] { return !got.progress.empty() && got.progress.back() > 0; });
  }

  TempFolder folder_;
  fs::path root_ = folder_.path() / "server";
  fs::path program_ = folder_.path() / "Tavex";
};

TEST_F(FtpClientTest, ListsTheStatsFolderOnTheUiThread) {
  FtpTestServer server(root_);
  FtpClient client;
  Recorder got(client);
  client.SetHost(server.Host());
  client.SetUserName("anonymous");
  client.SetPassword("guest@tavex.example");
  client.Connect();
  EXPECT_TRUE(client.IsConnected());
  EXPECT_EQ(got.events, std::vector<std::string>{"Connected"});  // before Connect returns

  // The folder reads back as the server names it.
  client.SetRemoteDirectory("/pub/../pub/stats/");
  client.ChangeDirectory();
  client.List();
  EXPECT_EQ(got.done.size(), 0u);  // both calls return at once
  ASSERT_TRUE(got.WaitForDone(2));
  EXPECT_EQ(got.done[0].method, kFtpChangeDirectory);
  EXPECT_EQ(got.done[0].error, 0) << got.done[0].text.toStdString();
  EXPECT_EQ(client.RemoteDirectory(), "/pub/stats");
  EXPECT_EQ(got.done[1].method, kFtpList);
  EXPECT_EQ(got.done[1].error, 0) << got.done[1].text.toStdString();
  EXPECT_EQ(got.events.back(), "Done 11");  // every name comes before the end of the list
  EXPECT_FALSE(got.off_ui_thread);

  std::set<std::string> all = StatNames();
  all.insert({"wk01.010", "wk01.01.txt", "readme.txt"});
  EXPECT_EQ(std::set<std::string>(got.items.begin(), got.items.end()), all);
  EXPECT_EQ(got.items.size(), all.size());
  EXPECT_EQ(got.ListedStatFiles(), StatNames());

  // A folder named from the log-on folder.
  client.SetRemoteDirectory("ftp/pub/stats");
  client.ChangeDirectory();
  ASSERT_TRUE(got.WaitForDone(3));
  EXPECT_EQ(got.done[2].error, 0);
  EXPECT_EQ(client.RemoteDirectory(), "/ftp/pub/stats");
  // A folder that is not there: an error, and the folder stays as set.
  client.SetRemoteDirectory("/pub/none");
  client.ChangeDirectory();
  client.List();
  ASSERT_TRUE(got.WaitForDone(5));
  EXPECT_EQ(got.done[3].method, kFtpChangeDirectory);
  EXPECT_NE(got.done[3].error, 0);
  EXPECT_NE(got.done[3].text, "");
  EXPECT_EQ(client.RemoteDirectory(), "/pub/none");
  EXPECT_EQ(got.done[4].method, kFtpList);
  EXPECT_NE(got.done[4].error, 0);
  EXPECT_EQ(got.items.size(), all.size());  // no names of a failed list
}

TEST_F(FtpClientTest, GetsEveryWeekWholeAndByteForByte) {
  FtpTestServer server(root_);
  std::ofstream(program_ / "wk02.01")
      << "a stale file from last week that is longer than the new one " << std::string(3000, 'x');
  FtpClient client;
  Recorder got(client);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  for (const std::string& name : StatNames()) {
    client.SetRemoteFile(QString::fromStdString(name));
    client.SetLocalFile(QString::fromStdString((program_ / name).string()));
    client.Get();
  }
  ASSERT_TRUE(got.WaitForDone(21));
  for (const auto& finished : got.done) {
    EXPECT_EQ(finished.method, kFtpGet);
    EXPECT_EQ(finished.error, 0) << finished.text.toStdString();
  }
  for (const std::string& name : StatNames())
    EXPECT_EQ(ReadFileBytes(program_ / name), ServedFile(name)) << name;
  EXPECT_EQ(FilesIn(program_), StatNames());  // no temporary file is left
  ASSERT_FALSE(got.progress.empty());
  EXPECT_EQ(got.progress.back(), static_cast<int>(ServedFile("wk21.01").size()));
  EXPECT_EQ(std::string(got.events[got.events.size() - 2]), "Progress");
  EXPECT_EQ(std::string(got.events.back()), "Done 12");
  EXPECT_EQ(got.Texts().find(FtpTestServer::kPassword), std::string::npos);
  EXPECT_FALSE(AnyFileHolds(program_, FtpTestServer::kPassword));
}

TEST_F(FtpClientTest, NamesWithAFolderAreNeitherListedAsStatFilesNorFetched) {
  FtpTestServer server(root_, {"--lying"});
  // Files the lying names would reach on the server.
  std::ofstream(root_ / "pub" / "evil.01") << "outside the stats folder";
  fs::create_directories(server.Stats() / "sub");
  std::ofstream(server.Stats() / "sub" / "x.01") << "in a sub folder";
  FtpClient client;
  Recorder got(client);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  client.List();
  ASSERT_TRUE(got.WaitForDone(1));
  const std::set<std::string> items(got.items.begin(), got.items.end());
  EXPECT_TRUE(items.count("../evil.01"));
  EXPECT_TRUE(items.count("sub/x.01"));
  EXPECT_EQ(got.ListedStatFiles(), StatNames());

  for (const char* name : {"../evil.01", "sub/x.01", "..", ""}) {
    client.SetRemoteFile(name);
    client.SetLocalFile(QString::fromStdString((program_ / "evil.01").string()));
    client.Get();
  }
  ASSERT_TRUE(got.WaitForDone(5));
  for (size_t i = 1; i < got.done.size(); ++i) {
    EXPECT_EQ(got.done[i].method, kFtpGet);
    EXPECT_EQ(got.done[i].error, kErrPathFileAccess) << got.done[i].text.toStdString();
  }
  EXPECT_TRUE(FilesIn(program_).empty());
}

TEST_F(FtpClientTest, UnreachableHostsAreError10057) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString closed_host = QString("127.0.0.1:%1").arg(closed.serverPort());
  closed.close();

  for (const QString& host : {closed_host, QString("no-such-host.invalid"), QString("user@host")}) {
    FtpClient client;
    Recorder got(client);
    client.SetHost(host);
    client.SetUserName("anonymous");
    client.SetPassword("secret-guest");
    try {
      client.Connect();
      ADD_FAILURE() << "connected to " << host.toStdString();
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), kErrNotConnected) << host.toStdString();
      EXPECT_NE(error.description(), "") << host.toStdString();
      EXPECT_EQ(error.description().find("secret-guest"), std::string::npos);
    }
    EXPECT_FALSE(client.IsConnected());
    // Without a connection every operation ends with the same error.
    client.SetRemoteDirectory("/pub/stats");
    client.ChangeDirectory();
    client.List();
    client.SetRemoteFile("wk01.01");
    client.SetLocalFile(QString::fromStdString((program_ / "wk01.01").string()));
    client.Get();
    ASSERT_TRUE(got.WaitForDone(3));
    for (const auto& finished : got.done)
      EXPECT_EQ(finished.error, kErrNotConnected);
    EXPECT_TRUE(got.items.empty());
    EXPECT_EQ(std::count(got.events.begin(), got.events.end(), "Connected"), 0);
  }
  EXPECT_TRUE(FilesIn(program_).empty());
}

// The limit on how long a Connect may take to end once it is asked to: far
// under the 20 s a silent server is given to answer, and far over what it
// takes (under a millisecond on a quiet machine, tens of milliseconds on a
// busy one: connect_cancel_bench).
constexpr qint64 kEndsWithinMs = 10000;

TEST_F(FtpClientTest, ConnectLetsEventsRunAndSurvivesItsClientClosing) {
  QTcpServer silent;  // takes the connection and never greets
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  auto* client = new FtpClient;
  client->SetHost(QString("127.0.0.1:%1").arg(silent.serverPort()));
  client->SetUserName("anonymous");
  client->SetPassword("guest");
  // The event loop runs while Connect waits: ten ticks of a timer, and at the
  // tenth the window closes, taking the client with it.
  int ticks = 0;
  QElapsedTimer clock;
  qint64 deleted = -1;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (++ticks != 10) return;
    timer.stop();
    deleted = clock.elapsed();
    delete client;
  });
  timer.start(20);
  clock.start();
  try {
    client->Connect();
    ADD_FAILURE() << "connected to a server that never answered";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), kErrNotConnected);
  }
  ASSERT_GE(deleted, 0) << "Connect returned before its client closed";
  EXPECT_LT(clock.elapsed() - deleted, kEndsWithinMs) << "the connect outlived its client";
}

TEST_F(FtpClientTest, AWrongPasswordIsRefusedAndNeverShown) {
  FtpTestServer server(root_);
  FtpClient client;
  Recorder got(client);
  try {
    LogOn(client, server, "Wrong-Pa55word");
    ADD_FAILURE() << "logged on with a wrong password";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), FtpClient::kErrLogOnRefused) << error.description();
    // The server's own words, not the library's "Login denied".
    EXPECT_EQ(error.description(), "530 Authentication failed.");
  }
  EXPECT_FALSE(client.IsConnected());
  client.SetRemoteDirectory("/pub/stats");
  client.List();
  ASSERT_TRUE(got.WaitForDone(1));
  EXPECT_EQ(got.done[0].error, kErrNotConnected);
  EXPECT_TRUE(got.items.empty());
  EXPECT_EQ(got.Texts().find("Wrong-Pa55word"), std::string::npos);

  // The right password then works with the same client.
  LogOn(client, server);
  client.List();
  ASSERT_TRUE(got.WaitForDone(2));
  EXPECT_EQ(got.done[1].error, 0);
  EXPECT_EQ(got.ListedStatFiles(), StatNames());
}

// Cancel ends a Connect that waits for a silent server at once; the client
// then connects to a server that answers.
TEST_F(FtpClientTest, CancelEndsAConnectAtOnceAndTheClientStaysUsable) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  FtpClient client;
  Recorder got(client);
  client.SetHost(QString("127.0.0.1:%1").arg(silent.serverPort()));
  QElapsedTimer clock;
  qint64 cancelled = -1;
  QTimer::singleShot(300, [&] {
    cancelled = clock.elapsed();
    client.Cancel();
  });
  clock.start();
  try {
    client.Connect();
    ADD_FAILURE() << "connected to a server that never answered";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), FtpClient::kErrCancelled) << error.description();
  }
  ASSERT_GE(cancelled, 0) << "Connect returned before the cancel";
  EXPECT_LT(clock.elapsed() - cancelled, kEndsWithinMs) << "the cancel did not end the connect";
  EXPECT_FALSE(client.IsConnected());

  FtpTestServer server(root_);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  client.List();
  ASSERT_TRUE(got.WaitForDone(1));
  EXPECT_EQ(got.done[0].error, 0);
  EXPECT_EQ(got.ListedStatFiles(), StatNames());
}

// A file past the client's limit ends its transfer as it arrives: no file,
// no temporary file, and the older local file stays.
TEST_F(FtpClientTest, AFilePastTheLimitIsNotKept) {
  FtpTestServer server(root_);
  std::ofstream(server.Stats() / "big.01", std::ios::binary) << std::string(2 << 20, 'x');
  std::ofstream(program_ / "big.01") << "the old file";
  FtpClient client;
  Recorder got(client);
  client.SetMaxFileSize(1 << 20);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  client.SetRemoteFile("big.01");
  client.SetLocalFile(QString::fromStdString((program_ / "big.01").string()));
  client.Get();
  client.SetRemoteFile("wk02.01");
  client.SetLocalFile(QString::fromStdString((program_ / "wk02.01").string()));
  client.Get();
  ASSERT_TRUE(got.WaitForDone(2));
  EXPECT_EQ(got.done[0].error, 63);
  EXPECT_EQ(got.done[0].text, "big.01 is larger than 1048576 bytes, so it was not kept");
  for (qint32 bytes : got.progress)
    EXPECT_LE(bytes, (1 << 20) + 65536);
  EXPECT_EQ(got.done[1].error, 0);
  EXPECT_EQ(FilesIn(program_), (std::set<std::string>{"big.01", "wk02.01"}));
  EXPECT_EQ(ReadFileBytes(program_ / "big.01"), "the old file");
  EXPECT_EQ(ReadFileBytes(program_ / "wk02.01"), ServedFile("wk02.01"));
}

// A name list larger than it may be is refused as it arrives (the server
// would send 64 MiB): no name of it is listed, and the client goes on. One
// of the largest size is listed whole.
TEST_F(FtpClientTest, AListingPastItsLargestSizeIsRefusedAndNothingOfItListed) {
  const struct {
    uint64_t bytes;
    bool refused;
  } cases[] = {{uint64_t{64} << 20, true}, {kLargestFtpListingBytes, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    testing::TempFolder root;
    FtpTestServer server(root.path(), {"--listing", QString::number(c.bytes)});
    FtpClient client;
    Recorder got(client);
    LogOn(client, server);
    client.SetRemoteDirectory("/pub/stats");
    client.List();
    client.SetRemoteFile("wk02.01");
    client.SetLocalFile(QString::fromStdString((program_ / "wk02.01").string()));
    client.Get();
    ASSERT_TRUE(got.WaitForDone(2));
    EXPECT_EQ(got.done[0].method, kFtpList);
    if (c.refused) {
      EXPECT_EQ(got.done[0].error, 63);
      EXPECT_EQ(got.done[0].text.toStdString(),
                "The listing of \"/pub/stats\" on " + server.Host().toStdString() +
                    " is larger than 1048576 bytes, so nothing of it was kept");
      EXPECT_TRUE(got.items.empty());
    } else {
      EXPECT_EQ(got.done[0].error, 0) << got.done[0].text.toStdString();
      ASSERT_EQ(got.items.size(), kLargestFtpListingBytes / 16);
      EXPECT_EQ(got.items.front(), "n0000000001.01");
      EXPECT_EQ(got.items.back(), "n0000065536.01");
    }
    EXPECT_EQ(got.done[1].method, kFtpGet);
    EXPECT_EQ(got.done[1].error, 0) << got.done[1].text.toStdString();
    EXPECT_EQ(ReadFileBytes(program_ / "wk02.01"), ServedFile("wk02.01"));
  }
}

// A server that keeps replying (a greeting of 1 MiB) is refused at the log-on,
// naming the server; a long greeting within the limit is taken.
TEST_F(FtpClientTest, AServerThatKeepsReplyingIsRefused) {
  const struct {
    int banner;
    bool refused;
  } cases[] = {{1 << 20, true}, {60'000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banner);
    testing::TempFolder root;
    FtpTestServer server(root.path(), {"--banner", QString::number(c.banner)});
    FtpClient client;
    Recorder got(client);
    try {
      LogOn(client, server);
      EXPECT_FALSE(c.refused) << "logged on";
    } catch (const RunTimeError& error) {
      EXPECT_TRUE(c.refused) << error.description();
      EXPECT_EQ(error.number(), FtpClient::kErrServerReply);
      EXPECT_EQ(error.description(), "The reply of " + server.Host().toStdString() +
                                         " is larger than 65536 bytes, so nothing of it was kept");
    }
    EXPECT_EQ(client.IsConnected(), !c.refused);
  }
}

// A download into a folder that cannot be written names the folder, cause
// first, not the temporary file it could not make.
TEST_F(FtpClientTest, AFolderThatCannotBeWrittenIsNamed) {
  FtpTestServer server(root_);
  testing::UnwritableFolder locked(program_);
  if (!locked.ok()) GTEST_SKIP() << "cannot make a folder unwritable here";
  FtpClient client;
  Recorder got(client);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  client.SetRemoteFile("wk02.01");
  client.SetLocalFile(QString::fromStdString((program_ / "wk02.01").string()));
  client.Get();
  ASSERT_TRUE(got.WaitForDone(1));
  EXPECT_EQ(got.done[0].error, kErrPathFileAccess);
  const std::string text = got.done[0].text.toStdString();
  EXPECT_TRUE(text.ends_with(": the folder " + program_.string() + " cannot be written")) << text;
  EXPECT_EQ(text.find('~'), std::string::npos) << text;
  EXPECT_TRUE(FilesIn(program_).empty());
}

// The local name is replaced itself: a link of the program folder to a file
// elsewhere becomes the fetched file, and the file it led to stays as it
// was; a stat file the user made read-only is not replaced.
TEST_F(FtpClientTest, TheLocalNameIsReplacedNeverWhatALinkLeadsTo) {
  FtpTestServer server(root_);
  const fs::path elsewhere = folder_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "wk02.01") << "the user's own file";
  fs::create_symlink(elsewhere / "wk02.01", program_ / "wk02.01");
  std::ofstream(program_ / "wk03.01") << "kept as it is";
  fs::permissions(program_ / "wk03.01", fs::perms::owner_read | fs::perms::group_read);
  FtpClient client;
  Recorder got(client);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  for (const char* name : {"wk02.01", "wk03.01"}) {
    client.SetRemoteFile(name);
    client.SetLocalFile(QString::fromStdString((program_ / name).string()));
    client.Get();
  }
  ASSERT_TRUE(got.WaitForDone(2));
  EXPECT_EQ(got.done[0].error, 0) << got.done[0].text.toStdString();
  EXPECT_FALSE(fs::is_symlink(program_ / "wk02.01"));
  EXPECT_EQ(ReadFileBytes(program_ / "wk02.01"), ServedFile("wk02.01"));
  EXPECT_EQ(ReadFileBytes(elsewhere / "wk02.01"), "the user's own file");
  EXPECT_EQ(FilesIn(elsewhere), std::set<std::string>{"wk02.01"});
  EXPECT_EQ(got.done[1].error, kErrPathFileAccess);
  EXPECT_NE(got.done[1].text.toStdString().find("wk03.01 is read-only"), std::string::npos)
      << got.done[1].text.toStdString();
  EXPECT_EQ(ReadFileBytes(program_ / "wk03.01"), "kept as it is");
  EXPECT_EQ(FilesIn(program_), (std::set<std::string>{"wk02.01", "wk03.01"}));
}

TEST_F(FtpClientTest, AFileGoneAfterTheListingGivesItsErrorAndNoFile) {
  FtpTestServer server(root_);
  FtpClient client;
  Recorder got(client);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  client.List();
  ASSERT_TRUE(got.WaitForDone(1));
  ASSERT_TRUE(got.ListedStatFiles().count("wk05.01"));
  fs::remove(server.Stats() / "wk05.01");
  fs::remove(server.Stats() / "wk06.01");
  std::ofstream(program_ / "wk06.01") << "last season's week 6";

  for (const char* name : {"wk05.01", "wk06.01"}) {
    client.SetRemoteFile(name);
    client.SetLocalFile(QString::fromStdString((program_ / name).string()));
    client.Get();
  }
  ASSERT_TRUE(got.WaitForDone(3));
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(got.done[i].method, kFtpGet);
    EXPECT_EQ(got.done[i].error, 78) << got.done[i].text.toStdString();  // remote file not found
    EXPECT_NE(got.done[i].text, "");
  }
  EXPECT_EQ(FilesIn(program_), std::set<std::string>{"wk06.01"});
  EXPECT_EQ(ReadFileBytes(program_ / "wk06.01"), "last season's week 6");  // the older file stays
}

// A name of the listing that is a folder on the server is told as one, not
// as a file that failed; the connection goes on.
TEST_F(FtpClientTest, AFolderOnTheServerIsToldAsAFolder) {
  FtpTestServer server(root_);
  fs::create_directory(server.Stats() / "wk30.01");
  std::ofstream(server.Stats() / "wk30.01" / "inside.01") << "a file in the folder";
  FtpClient client;
  Recorder got(client);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  for (const char* name : {"wk30.01", "wk02.01"}) {
    client.SetRemoteFile(name);
    client.SetLocalFile(QString::fromStdString((program_ / name).string()));
    client.Get();
  }
  ASSERT_TRUE(got.WaitForDone(2));
  EXPECT_EQ(got.done[0].method, kFtpGet);
  EXPECT_NE(got.done[0].error, 0);
  EXPECT_EQ(got.done[0].text.toStdString(),
            "\"wk30.01\" is a folder on the server, not a file: nothing was fetched");
  EXPECT_EQ(got.done[1].error, 0) << got.done[1].text.toStdString();
  EXPECT_EQ(FilesIn(program_), std::set<std::string>{"wk02.01"});
  EXPECT_EQ(ReadFileBytes(program_ / "wk02.01"), ServedFile("wk02.01"));
}

TEST_F(FtpClientTest, ClosingInTheMiddleOfATransferLeavesNoPartialFile) {
  FtpTestServer server(root_, {"--slow", "400"});
  std::ofstream(program_ / "wk01.01") << "the old file";
  {
    FtpClient client;
    Recorder got(client);
    ASSERT_TRUE(StartSlowGet(client, got, server));
    EXPECT_LT(got.progress.back(), static_cast<int>(ServedFile("wk01.01").size()));
    EXPECT_EQ(FilesIn(program_).size(), 2u);  // the old file and the one arriving
    // One the next start removes, should the program end here.
    for (const std::string& name : FilesIn(program_))
      EXPECT_TRUE(name == "wk01.01" || IsProgramTemporaryName(name)) << name;
  }
  EXPECT_TRUE(
      testing::WaitFor("the arriving file removed",
                       [&] { return FilesIn(program_) == std::set<std::string>{"wk01.01"}; }))
      << FilesIn(program_).size() << " files";
  EXPECT_EQ(ReadFileBytes(program_ / "wk01.01"), "the old file");
}

// A download that has run for long keeps its temporary file locked: the
// start of a second program, which takes the file for a crash's leftover by
// its age, leaves it, and the download ends whole.
TEST_F(FtpClientTest, ADownloadInProgressSurvivesTheSweepOfASecondStart) {
  FtpTestServer server(root_, {"--slow", "400"});
  FtpClient client;
  Recorder got(client);
  ASSERT_TRUE(StartSlowGet(client, got, server));
  ASSERT_TRUE(got.done.empty()) << "the download ended too soon to be caught";
  const std::set<std::string> arriving = FilesIn(program_);
  ASSERT_EQ(arriving.size(), 1u);
  const fs::path temp = program_ / *arriving.begin();
  ASSERT_TRUE(IsProgramTemporaryName(temp.filename().string())) << temp;
  fs::last_write_time(temp, fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(RemoveStaleTemporaryFiles(program_, std::chrono::minutes(1)), 0);
  EXPECT_TRUE(fs::exists(temp));
  ASSERT_TRUE(got.WaitForDone(1));
  EXPECT_EQ(got.done[0].error, 0) << got.done[0].text.toStdString();
  EXPECT_EQ(FilesIn(program_), std::set<std::string>{"wk01.01"});
  EXPECT_EQ(ReadFileBytes(program_ / "wk01.01"), ServedFile("wk01.01"));
}

TEST_F(FtpClientTest, DisconnectEndsTheConversationUntilTheNextConnect) {
  FtpTestServer server(root_);
  FtpClient client;
  Recorder got(client);
  LogOn(client, server);
  client.Disconnect();
  EXPECT_TRUE(client.IsConnected());  // until the disconnect has happened
  ASSERT_TRUE(got.WaitForDone(1));
  EXPECT_FALSE(client.IsConnected());
  EXPECT_EQ(got.events, (std::vector<std::string>{"Connected", "Disconnected", "Done 9"}));
  EXPECT_EQ(got.done[0].error, 0);

  client.SetRemoteDirectory("/pub/stats");
  client.List();
  ASSERT_TRUE(got.WaitForDone(2));
  EXPECT_EQ(got.done[1].error, kErrNotConnected);

  client.Connect();
  client.List();
  ASSERT_TRUE(got.WaitForDone(3));
  EXPECT_EQ(got.done[2].error, 0);
  EXPECT_EQ(got.ListedStatFiles(), StatNames());
}

TEST_F(FtpClientTest, AnEmptyFolderListsNothing) {
  FtpTestServer server(root_, {"--empty"});
  FtpClient client;
  Recorder got(client);
  LogOn(client, server);
  client.SetRemoteDirectory("/pub/stats");
  client.ChangeDirectory();
  client.List();
  ASSERT_TRUE(got.WaitForDone(2));
  EXPECT_EQ(got.done[1].method, kFtpList);
  EXPECT_EQ(got.done[1].error, 0);
  EXPECT_TRUE(got.items.empty());
}

}  // namespace
}  // namespace tavex
