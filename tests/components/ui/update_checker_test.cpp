/*
 * Runs UpdateChecker against a local HTTP server that serves version files from a temporary
 * folder, and checks which signal each answer leads to. The URL and current version are set first,
 * then Check starts the request and returns; the signal comes later, while the test waits. The
 * size test also reads the refusal text and the byte counts the checker keeps after a run.
 */
#include "components/ui/update_checker.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>

#include <fstream>
#include <optional>

#include "components/version_file.h"
#include "platform/program_folder.h"
#include "support/temp_folder.h"
#include "support/ui/http_test_server.h"
#include "support/ui/network_share.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

using testing::HttpTestServer;
using testing::kNetworkShare;
using testing::TempFolder;

// The one event a check raised, with its arguments.
struct Outcome {
  // Stays empty when no signal came, which matches none of the expected events.
  QString event;
  QStringList args;
};

// Each handler appends to the list instead of setting a flag, so a repeated or second signal shows
// up in the count. A check that times out gives an empty Outcome, since front() of an empty vector
// is undefined.
Outcome RunCheck(const QString& url, const QString& current) {
  UpdateChecker checker;
  checker.SetDownloadURL(url);
  // Replaces the program's own version, so the outcomes do not change with each release.
  checker.SetCurrentVersion(current);
  std::vector<Outcome> outcomes;
  QObject::connect(&checker, &UpdateChecker::NoConnection, [&] {
    outcomes.push_back({"NoConnection", {}});
  });
  QObject::connect(&checker, &UpdateChecker::UpToDate, [&](const QString& c, const QString& o) {
    outcomes.push_back({"UpToDate", {c, o}});
  });
  QObject::connect(&checker, &UpdateChecker::UpdateAvailable,
                   [&](const QString& v, const QString& d, const QString& c, const QString& o) {
                     outcomes.push_back({"UpdateAvailable", {v, d, c, o}});
                   });
  checker.Check();
  EXPECT_TRUE(outcomes.empty());  // Check returns before the answer
  EXPECT_TRUE(testing::WaitFor("the outcome of the check", [&] { return !outcomes.empty(); }));
  QTest::qWait(50);  // no second outcome follows (a slow machine only looks for less time)
  EXPECT_EQ(outcomes.size(), 1u);
  return outcomes.empty() ? Outcome{} : outcomes.front();
}

TEST(UpdateChecker, ThreeOutcomes) {
  TempFolder site;
  // Binary mode keeps the line ends as written; text mode would turn \n into \r\n on Windows and
  // blur the difference between same.txt and crlf.txt.
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(site.path() / name, std::ios::binary) << text;
  };
  write("same.txt",
        "Version = 2.0.14\nDownloadURL = http://host/setup.exe\n"
        "CustomData = All is well\n--end--\nOtherData = Nothing new\n--end--\n");
  write("crlf.txt", "Version = 2.0.14\r\nDownloadURL = http://host/setup.exe\r\n");
  // The quotation marks are the single bytes AB and BB here and must come back as « and », so the
  // file is not read as UTF-8.
  write("newer.txt",
        "Version = 2.0.15\nDownloadURL = http://host/setup215.exe\n"
        "CustomData = Better \xABpicks\xBB\nand more\n--end--\nOtherData = see site\n--end--\n");
  // As numbers 9 is below 14, so this is older, although a comparison of texts would put 2.0.9
  // after 2.0.14.
  write("older.txt", "Version = 2.0.9\nDownloadURL = http://host/old.exe\n");
  write("noversion.txt", "<html>moved</html>\n");
  HttpTestServer server(site.path());

  // Listening obtains a free port and closing gives it up, so a connection there finds no
  // listener. The port is read before close(), after which serverPort() returns 0.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString closed_url = QString("http://127.0.0.1:%1/v.txt").arg(closed.serverPort());
  closed.close();

  const struct {
    QString url;
    QString current;
    QString event;
    QStringList args;
  } cases[] = {
      {server.Url("same.txt"), "2.0.14", "UpToDate", {"All is well\n", "Nothing new\n"}},
      {server.Url("crlf.txt"), "2.0.14", "UpToDate", {"", ""}},
      {server.Url("newer.txt"),
       "2.0.14",
       "UpdateAvailable",
       {"2.0.15", "http://host/setup215.exe", QString::fromUtf8("Better «picks»\nand more\n"),
        "see site\n"}},
      {server.Url("newer.txt"), "2.0.*", "UpToDate", {}},
      {server.Url("older.txt"), "2.0.14", "UpToDate", {"", ""}},
      {server.Url("noversion.txt"), "2.0.14", "NoConnection", {}},
      {server.Url("missing.txt"), "2.0.14", "NoConnection", {}},
      {closed_url, "2.0.14", "NoConnection", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    const Outcome outcome = RunCheck(c.url, c.current);
    EXPECT_EQ(outcome.event, c.event);
    // A row with an empty list leaves the arguments unchecked, as for the 2.0.* pattern; a row of
    // two empty strings does check them.
    if (!c.args.isEmpty()) {
      EXPECT_EQ(outcome.args, c.args);
    }
  }
}

// A version file larger than it may be, by the length the server declares
// (sent slowly) or by its bytes, is refused as it arrives: NoConnection with
// the refusal, no more than that size and a chunk held, and no more than its
// share waiting in the network layer. One of that size is read.
TEST(UpdateChecker, AVersionFilePastItsLargestSizeIsRefused) {
  TempFolder site;
  std::string largest = "Version = 2.0.14\nDownloadURL = http://host/setup.exe\nOtherData = ";
  // The 8 subtracted is the length of the end mark with its line break, so the file comes to
  // exactly the limit and tests the last size accepted.
  largest += std::string(kLargestVersionFileBytes - largest.size() - 8, 'x') + "\n--end--";
  ASSERT_EQ(largest.size(), kLargestVersionFileBytes);
  std::ofstream(site.path() / "largest.txt", std::ios::binary) << largest;
  HttpTestServer server(site.path());
  const auto kept = static_cast<qint64>(kLargestVersionFileBytes);
  // A declared length is refused before any body is held, hence 0. Without one, the excess shows
  // only once bytes arrive, so up to one chunk beyond the limit may be held. The length 1LL << 40
  // needs the 64-bit literal, as an int shift would overflow.
  const struct {
    QString path;
    const char* event;
    qint64 most_held;
    std::optional<qint64> most_waiting;  // unchecked: a body ended by closing
  } cases[] = {
      {QString("declared/%1/version.txt").arg(1LL << 40), "NoConnection", 0, kNetworkShare},
      {QString("unsized/%1/version.txt").arg(kLargestVersionFileBytes + 1), "NoConnection",
       kept + AsyncRead::kChunkBytes, std::nullopt},
      {"largest.txt", "UpToDate", kept, kNetworkShare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // The checker lives in the loop body because its refusal and byte counts are read after the
    // signal.
    UpdateChecker checker;
    checker.SetDownloadURL(server.Url(c.path));
    checker.SetCurrentVersion("2.0.14");
    std::vector<QString> events;
    QObject::connect(&checker, &UpdateChecker::NoConnection,
                     [&] { events.push_back("NoConnection"); });
    QObject::connect(&checker, &UpdateChecker::UpToDate,
                     [&](const QString&, const QString&) { events.push_back("UpToDate"); });
    checker.Check();
    // Fatal on a timeout, because events[0] is read below.
    ASSERT_TRUE(testing::WaitFor("the outcome of the check", [&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<QString>{c.event});
    if (events[0] == "NoConnection") {
      // The text spells out 65536, so a change of kLargestVersionFileBytes has to be made here as
      // well.
      EXPECT_EQ(checker.Refusal().toStdString(),
                "The version file at \"" + server.Url(c.path).toStdString() +
                    "\" is larger than 65536 bytes, so nothing of it was kept");
    } else {
      EXPECT_EQ(checker.Refusal(), "");
    }
    EXPECT_LE(checker.LargestHeld(), c.most_held);
    if (c.most_waiting) {
      EXPECT_LE(checker.LargestWaiting(), *c.most_waiting);
    }
  }
}

TEST(UpdateChecker, StartsWithTheProgramsVersion) {
  UpdateChecker checker;
  // Both values are present from construction, before any setter or Check is called.
  EXPECT_EQ(checker.CurrentVersion(), QString::fromStdString(ProgramVersion()));
  EXPECT_FALSE(checker.DownloadURL().isEmpty());
}

}  // namespace
}  // namespace tavex
