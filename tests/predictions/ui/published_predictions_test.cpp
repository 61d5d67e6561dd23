#include "predictions/ui/published_predictions.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QUrl>

#include <fstream>
#include <optional>
#include <set>

#include "components/ui/kv_get.h"
#include "platform/file_io.h"
#include "platform/ui/settings.h"
#include "support/files_in.h"
#include "support/temp_folder.h"
#include "support/ui/http_test_server.h"
#include "support/ui/network_share.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using testing::HttpTestServer;
using testing::kNetworkShare;
using testing::TempFolder;

// What one fetch of the published predictions ended with: the file received
// or the error's text, the received document's handle and type.
struct Fetched {
  QString received;
  QString failed;
  QString handle;
  qint32 type = 0;
};

Fetched Fetch(KvGet& get) {
  Fetched got;
  const QMetaObject::Connection received = QObject::connect(
      &get, &KvGet::DocReceived,
      [&](const QString& document, const QString& handle, qint32 type, const QImage&) {
        got.received = document;
        got.handle = handle;
        got.type = type;
      });
  const QMetaObject::Connection failed = QObject::connect(
      &get, &KvGet::Error,
      [&](const QString& description, qint16, const QString&) { got.failed = description; });
  GetPublishedPredictions(get);
  EXPECT_TRUE(testing::WaitFor("the download's end",
                               [&] { return !got.received.isEmpty() || !got.failed.isEmpty(); }));
  QObject::disconnect(received);
  QObject::disconnect(failed);
  return got;
}

class PublishedPredictionsTest : public ::testing::Test {
 protected:
  PublishedPredictionsTest() { Clear(); }
  ~PublishedPredictionsTest() override { Clear(); }
  static void Clear() {
    for (const char* key :
         {"Settings/PredictionsURL", "Settings/PredictionsUser", "Settings/PredictionsPassword"})
      OpenSettingsStore()->remove(key);
  }
  static QString Stored(const char* key) { return OpenSettingsStore()->value(key).toString(); }
};

TEST_F(PublishedPredictionsTest, AStoredAddressLosesItsUserPart) {
  const PublishedPredictions defaults = ReadPublishedPredictions();
  EXPECT_TRUE(defaults.address.startsWith("https://"));
  EXPECT_TRUE(defaults.address.endsWith("/predictions/tavex.rtf"));
  EXPECT_EQ(defaults.user, "");

  // Name and password move to their own settings when those are empty...
  OpenSettingsStore()->setValue("Settings/PredictionsURL",
                                "https://bob:s%40fe@picks.example/predictions/tavex.rtf");
  PublishedPredictions read = ReadPublishedPredictions();
  EXPECT_EQ(read.address, "https://picks.example/predictions/tavex.rtf");
  EXPECT_EQ(read.user, "bob");
  EXPECT_EQ(read.password, "s@fe");
  EXPECT_EQ(Stored("Settings/PredictionsURL"), "https://picks.example/predictions/tavex.rtf");

  // ...and never replace the ones stored there.
  OpenSettingsStore()->setValue("Settings/PredictionsURL", "https://old:pw@picks.example/x.rtf");
  read = ReadPublishedPredictions();
  EXPECT_EQ(read.address, "https://picks.example/x.rtf");
  EXPECT_EQ(read.user, "bob");
  EXPECT_EQ(read.password, "s@fe");
  EXPECT_FALSE(Stored("Settings/PredictionsURL").contains("pw"));
}

TEST_F(PublishedPredictionsTest, TheDocumentArrivesWithTheStoredLogOn) {
  TempFolder folder;
  const fs::path site = folder.path() / "site";
  const fs::path program = folder.path() / "Tavex";
  fs::create_directories(site);
  fs::create_directories(program);
  std::ofstream(site / "tavex.rtf") << "{\\rtf1 Week 9 picks}";
  std::ofstream(program / "tavex.rtf") << "{\\rtf1 Week 8 picks}";
  const fs::path log = folder.path() / "requests.log";
  HttpTestServer server(site, {"--user", "picks", "--password", "Pw#9;x", "--log",
                               QString::fromStdString(log.string())});
  QUrl address(server.Url("private/tavex.rtf"));
  address.setUserName("picks");
  address.setPassword("Pw#9;x");
  OpenSettingsStore()->setValue("Settings/PredictionsURL", address.toString());

  KvGet get(program);
  const Fetched got = Fetch(get);
  ASSERT_EQ(got.failed, "");
  EXPECT_EQ(got.handle, "wrcy qncj");
  EXPECT_EQ(got.type, 3);
  EXPECT_EQ(got.received, QString::fromStdString((program / "tavex.rtf").string()));
  EXPECT_EQ(ReadFileBytes(program / "tavex.rtf"), "{\\rtf1 Week 9 picks}");
  const std::string requests = ReadFileBytes(log).value();
  EXPECT_NE(requests.find("authorized"), std::string::npos);
  EXPECT_EQ(requests.find("Pw#9;x"), std::string::npos) << requests;
  EXPECT_EQ(requests.find("Pw%239"), std::string::npos) << requests;
  EXPECT_FALSE(Stored("Settings/PredictionsURL").contains("Pw"));
}

// A document larger than the viewer shows is refused as soon as its declared
// length (sent slowly) or its bytes pass that size, the read holding no more
// of it than a chunk and the network layer no more than its share, and
// "tavex.rtf" stays as it was; one of that size is kept.
TEST_F(PublishedPredictionsTest, ADocumentLargerThanTheViewerShowsIsNotKept) {
  TempFolder folder;
  const fs::path site = folder.path() / "site";
  const fs::path program = folder.path() / "Tavex";
  fs::create_directories(site);
  fs::create_directories(program);
  HttpTestServer server(site);
  const uint64_t largest = kLargestPublishedPredictionsBytes;
  EXPECT_EQ(largest, kMaxDocumentBytes);
  const struct {
    QString path;
    bool kept;
    std::optional<qint64> most_waiting;  // unchecked: a body ended by closing
  } cases[] = {
      {QString("declared/%1/tavex.rtf").arg(1LL << 40), false, kNetworkShare},
      {QString("unsized/%1/tavex.rtf").arg(largest + 1), false, std::nullopt},
      {QString("bytes/%1/tavex.rtf").arg(largest), true, kNetworkShare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    std::ofstream(program / "tavex.rtf", std::ios::trunc) << "{\\rtf1 Week 8 picks}";
    OpenSettingsStore()->setValue("Settings/PredictionsURL", server.Url(c.path));
    KvGet get(program);
    const Fetched got = Fetch(get);
    EXPECT_LE(get.LargestHeld(), AsyncRead::kChunkBytes);
    if (c.most_waiting) {
      EXPECT_LE(get.LargestWaiting(), *c.most_waiting);
    }
    if (c.kept) {
      EXPECT_EQ(got.failed, "");
      EXPECT_EQ(fs::file_size(program / "tavex.rtf"), largest);
    } else {
      EXPECT_EQ(got.failed.toStdString(), "tavex.rtf is larger than " + std::to_string(largest) +
                                              " bytes, so it was not kept");
      EXPECT_EQ(ReadFileBytes(program / "tavex.rtf"), "{\\rtf1 Week 8 picks}");
    }
    EXPECT_EQ(FilesIn(program), std::set<std::string>{"tavex.rtf"});
  }
}

}  // namespace
}  // namespace tavex
