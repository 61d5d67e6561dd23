#include "components/ui/kv_get.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QImage>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include "components/download.h"
#include "components/rtf_model.h"
#include "platform/file_io.h"
#include "platform/run_time_error.h"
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

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Puts a file whole into the served folder, which lets the server answer a
// "held/" request for it.
void Release(const fs::path& path, const std::string& bytes) {
  WriteFile(path.string() + ".part", bytes);
  fs::rename(path.string() + ".part", path);
}

// Everything a KvGet reported, in order.
struct Recorder {
  struct Doc {
    QString document;
    QString handle;
    int type;
    QImage picture;
  };
  struct Failure {
    QString description;
    int code;
    QString handle;
  };
  struct Step {
    QString status;
    int code;
    QString handle;
    qint32 bytes;
  };

  explicit Recorder(KvGet& get) {
    QObject::connect(&get, &KvGet::DocReceived,
                     [this](const QString& d, const QString& h, qint32 t, const QImage& p) {
                       docs.push_back({d, h, t, p});
                     });
    QObject::connect(&get, &KvGet::Error, [this](const QString& d, qint16 c, const QString& h) {
      errors.push_back({d, c, h});
    });
    QObject::connect(&get, &KvGet::Progress,
                     [this](const QString& s, qint16 c, qint32 b, qint32, const QString& h) {
                       steps.push_back({s, c, h, b});
                     });
  }

  size_t Finished() const { return docs.size() + errors.size(); }
  ::testing::AssertionResult WaitFor(size_t finished) {
    return testing::WaitFor(std::to_string(finished) + " requests to finish",
                            [&] { return Finished() >= finished; });
  }
  std::vector<int> Codes(const QString& handle) const {
    std::vector<int> codes;
    for (const Step& step : steps)
      if (step.handle == handle) codes.push_back(step.code);
    return codes;
  }

  std::vector<Doc> docs;
  std::vector<Failure> errors;
  std::vector<Step> steps;
};

// Whether a file holds the test server's made-up bytes (byte i is i % 251), `size` of them.
bool HoldsMadeUpBytes(const fs::path& file, size_t size) {
  const std::optional<std::string> bytes = ReadFileBytes(file);
  if (!bytes || bytes->size() != size) return false;
  for (size_t i = 0; i < size; ++i)
    if (static_cast<unsigned char>((*bytes)[i]) != i % 251) return false;
  return true;
}

class KvGetTest : public ::testing::Test {
 protected:
  KvGetTest() {
    fs::create_directories(served_);
    fs::create_directories(program_);
  }

  TempFolder folder_;
  fs::path served_ = folder_.path() / "site";
  fs::path program_ = folder_.path() / "Tavex";
};

TEST_F(KvGetTest, TextHtmlAndFilesArriveWithoutBlockingTheWindow) {
  WriteFile(served_ / "page.htm", "<html><title>Week 3</title><body>A&amp;B</body></html>");
  WriteFile(served_ / "tavex.rtf", "{\\rtf1 new picks}");
  WriteFile(program_ / "tavex.rtf", "{\\rtf1 old picks}");
  HttpTestServer server(served_);
  KvGet get(program_);
  Recorder got(get);

  // The server holds the text's reply until the file is there, and the test
  // puts it there only once GetURL has returned: a GetURL that waited for its
  // reply would get the server's 404 a minute later.
  get.GetURL(server.Url("held/picks.txt"), "text", 1);
  get.GetURL(server.Url("page.htm"), "html", 2);
  get.GetURL(server.Url("page.htm"), "html file", 4, "page.txt");
  get.GetURL(server.Url("tavex.rtf"), "file", 3, "tavex.rtf");
  EXPECT_EQ(get.FileType("file"), 3);
  EXPECT_EQ(get.Filename("file"), QString::fromStdString((program_ / "tavex.rtf").string()));
  EXPECT_EQ(got.Finished(), 0u);  // nothing arrives inside GetURL
  EXPECT_TRUE(get.IsPending("text"));
  Release(served_ / "picks.txt", "Pick: NYJ \xB1 3\r\n");
  ASSERT_TRUE(got.WaitFor(4));
  ASSERT_TRUE(got.errors.empty()) << got.errors[0].description.toStdString();

  std::map<QString, Recorder::Doc> by_handle;
  for (const auto& doc : got.docs)
    by_handle[doc.handle] = doc;
  EXPECT_EQ(by_handle["text"].document, QString::fromUtf8("Pick: NYJ ± 3\r\n"));
  EXPECT_EQ(by_handle["text"].type, 1);
  EXPECT_EQ(by_handle["html"].document, "Week 3\r\n\r\nA&B");
  EXPECT_EQ(by_handle["html"].type, 2);
  EXPECT_EQ(ReadFileBytes(program_ / "page.txt"), "Week 3\r\n\r\nA&B\r\n");
  EXPECT_EQ(by_handle["html file"].document,
            QString::fromStdString((program_ / "page.txt").string()));
  EXPECT_EQ(by_handle["file"].document, QString::fromStdString((program_ / "tavex.rtf").string()));
  EXPECT_EQ(ReadFileBytes(program_ / "tavex.rtf"), "{\\rtf1 new picks}");
  // A downloaded file is never made a program.
  struct stat info {};
  ASSERT_EQ(::stat((program_ / "tavex.rtf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0111, 0u);

  // Each request reports its own steps, from finding the resource to the end of the data.
  for (const QString handle : {"text", "html", "html file", "file"}) {
    const std::vector<int> codes = got.Codes(handle);
    ASSERT_FALSE(codes.empty()) << handle.toStdString();
    EXPECT_EQ(codes.front(), 1) << handle.toStdString();
    EXPECT_EQ(codes.back(), 6) << handle.toStdString();
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << handle.toStdString();
  }
  EXPECT_EQ(got.steps.back().status, "Finished receiving data.");
  EXPECT_FALSE(get.IsPending("text"));
  EXPECT_THROW(get.FileType("text"), RunTimeError);
}

TEST_F(KvGetTest, PicturesAndRedirects) {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString((served_ / "logo.png").string())));
  WriteFile(served_ / "not-a-picture.png", "plain text");
  WriteFile(served_ / "b.txt", "moved here");
  HttpTestServer server(served_);
  KvGet get(program_);
  Recorder got(get);

  get.GetURL(server.Url("logo.png"), "logo", 5);
  ASSERT_TRUE(got.WaitFor(1));
  ASSERT_EQ(got.docs.size(), 1u);
  EXPECT_EQ(got.docs[0].document, "");
  EXPECT_EQ(got.docs[0].type, 5);
  EXPECT_EQ(got.docs[0].picture.size(), QSize(7, 5));
  EXPECT_EQ(got.docs[0].picture.pixelColor(3, 2), QColor(Qt::red));

  get.GetURL(server.Url("not-a-picture.png"), "bad");  // the type stays 5
  ASSERT_TRUE(got.WaitFor(2));
  ASSERT_EQ(got.errors.size(), 1u);
  EXPECT_EQ(got.errors[0].description, "Invalid picture");
  EXPECT_EQ(got.errors[0].code, 481);

  get.GetURL(server.Url("redirect/b.txt"), "moved", 1);
  ASSERT_TRUE(got.WaitFor(3));
  ASSERT_EQ(got.docs.size(), 2u);
  EXPECT_EQ(got.docs[1].document, "moved here");
  const std::vector<int> codes = got.Codes("moved");
  EXPECT_NE(std::find(codes.begin(), codes.end(), 3), codes.end());
}

TEST_F(KvGetTest, TwoRequestsAtOnceKeepTheirOwnTypeFileAndStatus) {
  WriteFile(served_ / "b.rtf", "second asked");
  HttpTestServer server(served_);
  KvGet get(program_);
  Recorder got(get);

  get.GetURL(server.Url("held/a.txt"), "A", 1);  // answered once a.txt is there
  get.GetURL(server.Url("b.rtf"), "B", 3);
  EXPECT_EQ(get.FileType("A"), 1);
  EXPECT_EQ(get.FileType("B"), 3);
  ASSERT_TRUE(got.WaitFor(1));
  // B finished first while A is still waiting for its data.
  ASSERT_EQ(got.docs.size(), 1u);
  EXPECT_EQ(got.docs[0].handle, "B");
  EXPECT_EQ(got.docs[0].type, 3);
  EXPECT_TRUE(get.IsPending("A"));
  EXPECT_LT(get.LastStatus("A"), 6);
  Release(served_ / "a.txt", "first asked");
  ASSERT_TRUE(got.WaitFor(2));
  ASSERT_EQ(got.docs.size(), 2u);
  EXPECT_EQ(got.docs[1].handle, "A");
  EXPECT_EQ(got.docs[1].type, 1);
  EXPECT_EQ(got.docs[1].document, "first asked");
  EXPECT_EQ(ReadFileBytes(program_ / "b.rtf"), "second asked");
  EXPECT_FALSE(fs::exists(program_ / "a.txt"));
}

TEST_F(KvGetTest, ErrorPagesAndClosedPortsAreErrors) {
  WriteFile(program_ / "tavex.rtf", "kept");
  HttpTestServer server(served_);
  KvGet get(program_);
  Recorder got(get);

  get.GetURL(server.Url("missing.rtf"), "missing", 3, "tavex.rtf");
  get.GetURL(server.Url("status/500"), "broken", 1);
  get.GetURL(server.Url("status/401"), "locked", 2);
  ASSERT_TRUE(got.WaitFor(3));
  EXPECT_TRUE(got.docs.empty());
  std::map<QString, Recorder::Failure> by_handle;
  for (const auto& error : got.errors)
    by_handle[error.handle] = error;
  EXPECT_EQ(by_handle["missing"].code, 404);
  EXPECT_EQ(by_handle["missing"].description, "The server answered 404 File not found");
  EXPECT_EQ(by_handle["broken"].code, 500);
  EXPECT_EQ(by_handle["locked"].code, 401);
  EXPECT_EQ(ReadFileBytes(program_ / "tavex.rtf"), "kept");  // the error page is not saved

  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  get.GetURL(QString("http://127.0.0.1:%1/x.txt").arg(port), "closed", 1);
  ASSERT_TRUE(got.WaitFor(4));
  ASSERT_EQ(got.errors.size(), 4u);
  EXPECT_EQ(got.errors[3].handle, "closed");
  EXPECT_EQ(got.errors[3].description, "Could not Connect");
  EXPECT_EQ(got.errors[3].code, 2);
}

TEST_F(KvGetTest, CancelEndsASlowReplyAndFreesItsHandle) {
  WriteFile(served_ / "a.txt", "after the cancel");
  HttpTestServer server(served_);
  KvGet get(program_);
  Recorder got(get);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);

  get.GetURL(server.Url("trickle"), "slow", 1);
  // Ten bytes every 50 ms: three steps come within about 0.2 s on a quiet machine.
  ASSERT_TRUE(testing::WaitFor("three steps of the slow reply", [&] {
    const auto codes = got.Codes("slow");
    return std::count(codes.begin(), codes.end(), 5) >= 3;
  }));
  EXPECT_GT(ticks, 3);  // the event loop ran all along
  get.CancelURL("slow");
  EXPECT_FALSE(get.IsPending("slow"));
  const size_t steps = got.steps.size();
  // Nothing more comes in the next steps' time (a slow machine only looks
  // at fewer of them).
  QTest::qWait(300);
  EXPECT_EQ(got.Finished(), 0u);
  EXPECT_EQ(got.steps.size(), steps);  // nothing more about the cancelled read

  // The same handle serves a new request at once.
  get.GetURL(server.Url("a.txt"), "slow", 1);
  ASSERT_TRUE(got.WaitFor(1));
  ASSERT_EQ(got.docs.size(), 1u);
  EXPECT_EQ(got.docs[0].document, "after the cancel");

  // Without a handle, GetURL and CancelURL mean the same request.
  get.GetURL(server.Url("trickle"));
  EXPECT_TRUE(get.IsPending("Wrcy Qncj"));
  get.CancelURL();
  EXPECT_FALSE(get.IsPending("Wrcy Qncj"));
  get.CancelURL("never started");  // nothing to cancel: nothing happens
  QTest::qWait(200);  // and no step of the cancelled read follows (sooner on a slow machine)
  EXPECT_EQ(got.Finished(), 1u);
  // A control closed in the middle of a read ends it quietly.
  {
    KvGet closing(program_);
    Recorder closing_got(closing);
    closing.GetURL(server.Url("trickle"), "slow", 1);
    ASSERT_TRUE(testing::WaitFor("three steps of the read cut short",
                                 [&] { return closing_got.Codes("slow").size() >= 3; }));
  }
  QTest::qWait(100);  // its reply, still coming, reaches nothing (a crash would show here)
}

TEST_F(KvGetTest, DefaultsAndRefusedFileNames) {
  WriteFile(served_ / "home.txt", "home page");
  WriteFile(program_ / "2001.nfl", "season");
  HttpTestServer server(served_);
  KvGet get(program_);
  Recorder got(get);

  // Every argument left out: the URL property, the default handle, type 1.
  get.SetURL(server.Url("home.txt"));
  get.GetURL();
  EXPECT_EQ(get.Filename("Wrcy Qncj"), QString::fromStdString((program_ / "home.txt").string()));
  EXPECT_THROW(get.GetURL(server.Url("home.txt")), RunTimeError);  // still pending
  ASSERT_TRUE(got.WaitFor(1));
  ASSERT_EQ(got.docs.size(), 1u);
  EXPECT_EQ(got.docs[0].handle, "Wrcy Qncj");
  EXPECT_EQ(got.docs[0].type, 1);
  EXPECT_EQ(got.docs[0].document, "home page");
  EXPECT_FALSE(fs::exists(program_ / "home.txt"));  // text is not saved

  // Files named by the address or the caller go only by plain name into the folder.
  get.GetURL(server.Url("2001.nfl"), "season", 3);
  get.GetURL(server.Url("home.txt"), "up", 3, "../home.txt");
  get.GetURL(server.Url(""), "folder", 3);
  get.GetURL(server.Url("home.txt"), "named", 4, "2001.NFL");
  EXPECT_FALSE(get.IsPending("season"));
  ASSERT_TRUE(got.WaitFor(5));
  ASSERT_EQ(got.errors.size(), 4u);
  for (const auto& error : got.errors)
    EXPECT_EQ(error.code, 75) << error.handle.toStdString();
  EXPECT_EQ(got.errors[0].description, "A download never replaces a season file: \"2001.nfl\"");
  EXPECT_EQ(ReadFileBytes(program_ / "2001.nfl"), "season");
  EXPECT_FALSE(fs::exists(folder_.path() / "home.txt"));

  // A name changed while the request runs is checked again before saving.
  get.GetURL(server.Url("slow/300/home.txt"), "late", 3, "fine.txt");
  get.SetFilename("late", "2001.nfl");
  ASSERT_TRUE(got.WaitFor(6));
  EXPECT_EQ(got.errors.back().handle, "late");
  EXPECT_EQ(ReadFileBytes(program_ / "2001.nfl"), "season");
  EXPECT_FALSE(fs::exists(program_ / "fine.txt"));
}

TEST_F(KvGetTest, ALogOnAnswersTheServerAndNeverTravelsInAnAddress) {
  const std::string password = "pw-Ky7#q";
  WriteFile(served_ / "tavex.rtf", "{\\rtf1 this week}");
  WriteFile(program_ / "tavex.rtf", "{\\rtf1 last week}");
  const fs::path log = folder_.path() / "requests.log";
  HttpTestServer server(served_, {"--user", "picks", "--password", QString::fromStdString(password),
                                  "--log", QString::fromStdString(log.string())});
  const QString address = server.Url("private/tavex.rtf");

  // A wrong password, and a log-on written into the address: both refused,
  // the older file kept.
  {
    KvGet get(program_);
    Recorder got(get);
    get.SetLogOn("picks", "not-the-password");
    get.GetURL(address, "wrong", 3, "tavex.rtf");
    QUrl with_user(address);
    with_user.setUserName("picks");
    with_user.setPassword(QString::fromStdString(password));
    KvGet bare(program_);
    Recorder bare_got(bare);
    bare.GetURL(with_user.toString(), "in address", 3, "tavex.rtf");
    ASSERT_TRUE(got.WaitFor(1));
    ASSERT_TRUE(bare_got.WaitFor(1));
    ASSERT_EQ(got.errors.size(), 1u);
    EXPECT_EQ(got.errors[0].code, 401);
    ASSERT_EQ(bare_got.errors.size(), 1u);
    EXPECT_EQ(bare_got.errors[0].code, 401);
    EXPECT_EQ(bare_got.errors[0].description.toStdString().find(password), std::string::npos);
    EXPECT_EQ(ReadFileBytes(program_ / "tavex.rtf"), "{\\rtf1 last week}");
  }

  KvGet get(program_);
  Recorder got(get);
  get.SetLogOn("picks", QString::fromStdString(password));
  get.GetURL(address, "right", 3, "tavex.rtf");
  ASSERT_TRUE(got.WaitFor(1));
  ASSERT_EQ(got.docs.size(), 1u) << got.errors[0].description.toStdString();
  EXPECT_EQ(ReadFileBytes(program_ / "tavex.rtf"), "{\\rtf1 this week}");

  const std::string requests = ReadFileBytes(log).value();
  EXPECT_NE(requests.find("GET /private/tavex.rtf HTTP/1.1\nauthorized\n"), std::string::npos)
      << requests;
  EXPECT_EQ(requests.find(password), std::string::npos) << requests;
}

// A file is written to disk as it arrives: a download holds a chunk of it,
// and the network layer no more than its share, for a file eight times as
// large too, while a text, which is held in memory, holds all of it.
TEST_F(KvGetTest, AFileHoldsBoundedMemoryWhateverItsSize) {
  HttpTestServer server(served_);
  for (const int size : {2 << 20, 16 << 20}) {
    SCOPED_TRACE(size);
    KvGet get(program_);
    Recorder got(get);
    get.GetURL(server.Url(QString("bytes/%1/setup.exe").arg(size)), "file", 3);
    ASSERT_TRUE(got.WaitFor(1));
    ASSERT_EQ(got.docs.size(), 1u) << got.errors[0].description.toStdString();
    EXPECT_TRUE(HoldsMadeUpBytes(program_ / "setup.exe", static_cast<size_t>(size)));
    EXPECT_EQ(FilesIn(program_), std::set<std::string>{"setup.exe"});
    EXPECT_EQ(got.steps.back().bytes, size);
    EXPECT_GT(get.LargestHeld(), 0);
    EXPECT_LE(get.LargestHeld(), AsyncRead::kChunkBytes);
    EXPECT_LE(get.LargestWaiting(), kNetworkShare);
  }

  KvGet text(program_);
  Recorder got(text);
  text.GetURL(server.Url(QString("bytes/%1/picks.txt").arg(2 << 20)), "text", 1);
  ASSERT_TRUE(got.WaitFor(1));
  ASSERT_EQ(got.docs.size(), 1u);
  EXPECT_GE(text.LargestHeld(), 2 << 20);
}

// A file larger than it may be is refused as soon as the length the server
// declares, or the bytes that came, pass the limit; nothing of it is kept.
TEST_F(KvGetTest, AFilePastItsLimitOrEmptyIsRefusedAndNothingIsKept) {
  WriteFile(program_ / "huge.exe", "the older one");
  HttpTestServer server(served_);
  KvGet get(program_);
  get.SetDownloadLimits({1 << 20, true});
  Recorder got(get);
  const struct {
    QString path;
    const char* error;  // empty: kept
  } cases[] = {
      // 2 GiB declared, 20 KB a second: refused before its bytes (which would
      // end after 400 KB with a transfer cut short).
      {"declared/2147483648/huge.exe", "huge.exe is larger than 1048576 bytes, so it was not kept"},
      // No length declared: refused once the bytes pass the limit.
      {"unsized/3145728/unsized.exe",
       "unsized.exe is larger than 1048576 bytes, so it was not kept"},
      {"bytes/0/empty.exe", "empty.exe is empty, so it was not kept"},
      {"bytes/1048576/largest.exe", ""},
      {"unsized/1048576/unsized-largest.exe", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const size_t finished = got.Finished();
    get.GetURL(server.Url(c.path), "file", 3);
    ASSERT_TRUE(got.WaitFor(finished + 1));
    const std::string name = DefaultLocalFile(c.path.toStdString());
    if (*c.error) {
      ASSERT_FALSE(got.errors.empty());
      EXPECT_EQ(got.errors.back().description.toStdString(), c.error);
      EXPECT_EQ(got.errors.back().code, 75);
      EXPECT_EQ(fs::exists(program_ / name), name == "huge.exe");
    } else {
      ASSERT_FALSE(got.docs.empty());
      EXPECT_EQ(got.docs.back().handle, "file");
      EXPECT_TRUE(HoldsMadeUpBytes(program_ / name, 1 << 20));
    }
    for (const Recorder::Step& step : got.steps)
      EXPECT_LE(step.bytes, (1 << 20) + AsyncRead::kReadBufferBytes);
  }
  EXPECT_EQ(got.docs.size(), 2u);
  EXPECT_EQ(FilesIn(program_),
            (std::set<std::string>{"huge.exe", "largest.exe", "unsized-largest.exe"}));
  EXPECT_EQ(ReadFileBytes(program_ / "huge.exe"), "the older one");
}

// A document held in memory is refused as soon as the length the server
// declares (a huge one, sent slowly) or the bytes that came pass the largest
// size its type may have: the read ends, it held no more than that size and
// a chunk, the network layer no more than its share, and nothing of it is
// kept. A document of the largest size comes whole.
class KvGetMemoryTest : public KvGetTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(KvGetMemoryTest, ADocumentPastItsTypesLargestSizeIsRefusedAsItArrives) {
  const int32_t type = GetParam();
  const uint64_t largest = LargestDocumentBytes(type);
  EXPECT_EQ(largest, type == kDocPicture ? kLargestPictureBytes : kMaxDocumentBytes);
  // Within the limit: made-up bytes of its size, or for a picture one just under it.
  QString within = QString("bytes/%1/within.htm").arg(largest);
  if (type == kDocPicture) {
    QImage image(1024, 2730, QImage::Format_RGB888);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString((served_ / "within.bmp").string()), "BMP"));
    const uint64_t size = fs::file_size(served_ / "within.bmp");
    ASSERT_LE(size, largest);
    ASSERT_GT(size, largest - 64 * 1024);
    within = "within.bmp";
  }
  HttpTestServer server(served_);
  const auto kept = static_cast<qint64>(largest);
  const struct {
    QString path;
    bool refused;
    qint64 most_held;
    std::optional<qint64> most_waiting;  // unchecked: a body ended by closing
  } cases[] = {
      {QString("declared/%1/huge.htm").arg(8 * largest), true, 0, kNetworkShare},
      {QString("unsized/%1/unsized.htm").arg(largest + 1), true, kept + AsyncRead::kChunkBytes,
       std::nullopt},
      {within, false, kept, kNetworkShare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    KvGet get(program_);
    Recorder got(get);
    const QString url = server.Url(c.path);
    get.GetURL(url, "memory", type, "page.txt");
    ASSERT_TRUE(got.WaitFor(1));
    if (c.refused) {
      ASSERT_EQ(got.errors.size(), 1u);
      EXPECT_EQ(got.errors[0].description.toStdString(),
                DocumentAtText(type, url.toStdString()) + " is larger than " +
                    std::to_string(largest) + " bytes, so nothing of it was kept");
      EXPECT_EQ(got.errors[0].code, 75);
      EXPECT_EQ(FilesIn(program_), std::set<std::string>{});
    } else {
      ASSERT_EQ(got.docs.size(), 1u) << got.errors[0].description.toStdString();
      if (type == kDocText) {
        EXPECT_EQ(got.docs[0].document.size(), static_cast<qsizetype>(largest));
      }
      if (type == kDocPicture) {
        EXPECT_EQ(got.docs[0].picture.size(), QSize(1024, 2730));
      }
      EXPECT_EQ(FilesIn(program_), type == kDocHtmlAsTextFile ? std::set<std::string>{"page.txt"}
                                                              : std::set<std::string>{});
    }
    if (!c.refused) {
      EXPECT_GE(get.LargestHeld(), static_cast<qint64>(largest) - 64 * 1024);
    }
    EXPECT_LE(get.LargestHeld(), c.most_held);
    if (c.most_waiting) {
      EXPECT_LE(get.LargestWaiting(), *c.most_waiting);
    }
    for (const Recorder::Step& step : got.steps)
      EXPECT_LE(static_cast<qint64>(step.bytes), c.most_held + c.most_waiting.value_or(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Types, KvGetMemoryTest,
                         ::testing::Values(kDocText, kDocHtmlAsText, kDocHtmlAsTextFile,
                                           kDocPicture),
                         [](const ::testing::TestParamInfo<int32_t>& type) {
                           return std::string(type.param == kDocText             ? "Text"
                                              : type.param == kDocHtmlAsText     ? "Html"
                                              : type.param == kDocHtmlAsTextFile ? "HtmlFile"
                                                                                 : "Picture");
                         });

// A page within its size whose text would be larger than the viewer shows
// (a list's numbers and line ends take more room than its tags) is refused
// too, and nothing of it is kept.
TEST_F(KvGetTest, APageWhoseTextWouldPassTheLargestSizeIsRefused) {
  std::string page = "<body><ol>";
  for (int i = 0; i < 3'500'000; ++i)
    page += "<li>";
  ASSERT_LE(page.size(), kMaxDocumentBytes);
  WriteFile(served_ / "list.htm", page);
  HttpTestServer server(served_);
  for (const int32_t type : {kDocHtmlAsText, kDocHtmlAsTextFile}) {
    SCOPED_TRACE(type);
    KvGet get(program_);
    Recorder got(get);
    const QString url = server.Url("list.htm");
    get.GetURL(url, "list", type, "list.txt");
    ASSERT_TRUE(got.WaitFor(1));
    ASSERT_EQ(got.errors.size(), 1u);
    EXPECT_EQ(got.errors[0].description.toStdString(),
              "The text of " + DocumentAtText(type, url.toStdString()) + " is larger than " +
                  std::to_string(kMaxDocumentBytes) + " bytes, so nothing of it was kept");
    EXPECT_EQ(got.errors[0].code, 75);
    EXPECT_EQ(FilesIn(program_), std::set<std::string>{});
  }
}

// A reply cut short, a cancel and a control closed in the middle of a file
// leave no file and no temporary file, and the older file as it was.
TEST_F(KvGetTest, AFileCutShortOrCancelledLeavesNothing) {
  WriteFile(program_ / "setup.exe", "the older one");
  HttpTestServer server(served_);
  const std::set<std::string> before = FilesIn(program_);
  auto arriving = [&](Recorder& got) {
    return testing::WaitFor("the first bytes of the file",
                            [&] { return !got.steps.empty() && got.steps.back().bytes > 0; });
  };
  {
    KvGet get(program_);
    Recorder got(get);
    get.GetURL(server.Url("cut/4194304/setup.exe"), "cut", 3);
    ASSERT_TRUE(got.WaitFor(1));
    ASSERT_EQ(got.errors.size(), 1u);
    EXPECT_EQ(got.errors[0].description, "Trouble receiving data");
    EXPECT_EQ(FilesIn(program_), before);

    get.GetURL(server.Url("declared/1000000/setup.exe"), "cancelled", 3);
    ASSERT_TRUE(arriving(got));
    EXPECT_EQ(FilesIn(program_).size(), before.size() + 1);  // the file arriving
    get.CancelURL("cancelled");
    EXPECT_TRUE(
        testing::WaitFor("the arriving file removed", [&] { return FilesIn(program_) == before; }));

    get.GetURL(server.Url("declared/1000000/setup.exe"), "closed", 3);
    ASSERT_TRUE(arriving(got));
  }
  EXPECT_EQ(FilesIn(program_), before);
  EXPECT_EQ(ReadFileBytes(program_ / "setup.exe"), "the older one");
}

// A link in the program folder is replaced by the file, and the file it led
// to, outside the folder, stays as it was.
TEST_F(KvGetTest, AFileReplacesALinkOfItsNameAndNotWhatItLeadsTo) {
  const fs::path elsewhere = folder_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  WriteFile(elsewhere / "tavex.rtf", "the user's own document");
  fs::create_symlink(elsewhere / "tavex.rtf", program_ / "tavex.rtf");
  WriteFile(served_ / "tavex.rtf", "{\\rtf1 this week}");
  HttpTestServer server(served_);
  KvGet get(program_);
  Recorder got(get);
  get.GetURL(server.Url("tavex.rtf"), "picks", 3, "tavex.rtf");
  ASSERT_TRUE(got.WaitFor(1));
  ASSERT_EQ(got.docs.size(), 1u) << got.errors[0].description.toStdString();
  EXPECT_FALSE(fs::is_symlink(program_ / "tavex.rtf"));
  EXPECT_EQ(ReadFileBytes(program_ / "tavex.rtf"), "{\\rtf1 this week}");
  EXPECT_EQ(ReadFileBytes(elsewhere / "tavex.rtf"), "the user's own document");
  EXPECT_EQ(FilesIn(elsewhere), std::set<std::string>{"tavex.rtf"});
}

TEST(KvGetText, Html2TextConvertsAndSaves) {
  TempFolder folder;
  KvGet get(folder.path());
  EXPECT_EQ(get.HTML2Text("<body>caf&eacute;</body>", "out.txt"), QString::fromUtf8("café"));
  EXPECT_EQ(ReadFileBytes(folder.path() / "out.txt"), "caf\xE9\r\n");
}

}  // namespace
}  // namespace tavex
