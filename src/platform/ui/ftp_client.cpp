#include "platform/ui/ftp_client.h"

#include <curl/curl.h>

#include <QEventLoop>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/download_buffer.h"
#include "platform/download_file.h"
#include "platform/ftp_protocol.h"
#include "platform/run_time_error.h"
#include "platform/typed_text.h"

namespace tavex {

namespace {

namespace fs = std::filesystem;

// How long the worker waits for a reply and for data that has stopped coming,
// before it gives up on an operation. (How long it waits for a connection and
// the server's greeting is the client's answer time.)
constexpr long kReplySeconds = 30;
constexpr long kStalledSeconds = 60;
// How long closing a connection waits for the server's goodbye.
constexpr long kQuitSeconds = 2;
// How long the worker sleeps between looks at a transfer, at most; a cancel
// wakes it at once. Short: libcurl does not always wake the wait when the data
// connection of a transfer over a kept connection is due, so each file after
// the first would wait out the whole sleep.
constexpr int kPollMs = 50;

// The end of an operation on the worker thread: 0, or an error number and text.
struct Outcome {
  int code = 0;
  std::string text;
  bool reached_host = true;  // false when no connection to the host was made
};

Outcome NotConnected() {
  return {kErrNotConnected, "Not connected to a server", false};
}

Outcome Cancelled() {
  return {FtpClient::kErrCancelled, "The operation was cancelled", false};
}

// The server's last refusal among its replies ("530 Login incorrect."), line
// end removed; empty when it refused nothing.
std::string LastRefusal(const std::vector<std::string>& replies) {
  for (auto reply = replies.rbegin(); reply != replies.rend(); ++reply) {
    if (reply->empty() || (reply->front() != '4' && reply->front() != '5')) continue;
    std::string text = *reply;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
      text.pop_back();
    return VisibleText(text);
  }
  return "";
}

static_assert(FtpClient::kErrNoAnswer == CURLE_OPERATION_TIMEDOUT);
static_assert(FtpClient::kErrLogOnRefused == CURLE_LOGIN_DENIED);
static_assert(FtpClient::kErrCancelled == CURLE_ABORTED_BY_CALLBACK);
static_assert(FtpClient::kErrServerReply == CURLE_WEIRD_SERVER_REPLY);

// The server as a message names it: "name", or "name:port" off port 21.
std::string HostText(const FtpHost& host) {
  const std::string name = VisibleText(host.name);
  return host.port == kFtpDefaultPort ? name : name + ":" + std::to_string(host.port);
}

qint32 Clamp32(curl_off_t value) {
  return static_cast<qint32>(std::clamp<curl_off_t>(value, 0, std::numeric_limits<qint32>::max()));
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// A Connect waiting for its outcome (UI thread only).
struct FtpClient::ConnectWait {
  std::optional<Outcome> outcome;
  QEventLoop* loop = nullptr;
};

struct FtpClient::Job {
  enum class Kind { Connect, ChangeDirectory, List, Get, Disconnect };
  explicit Job(Kind what = Kind::Disconnect) : kind(what) {}

  Kind kind;
  uint64_t number = 0;  // the order of the job; a cancel ends the jobs before a number
  long answer_seconds = 0;
  long long max_bytes = 0;
  FtpHost host;
  std::string user;
  std::string password;
  std::string directory;
  std::string remote_file;
  std::string local_file;
  // Connect only: called on the worker thread with the outcome.
  std::function<void(const Outcome&)> connected;
};

// Owns the connection (one easy handle) and runs the queued operations in
// order on a thread of its own; posts their events to the client's thread.
class FtpClient::Worker {
 public:
  explicit Worker(FtpClient* client) : client_(client), thread_([this] { Run(); }) {}

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    abort_ = true;
    WakeTransfer();
    wake_.notify_one();
    thread_.join();
  }

  // Ends the jobs numbered below `number`: the one running returns at once
  // with kErrCancelled, the queued ones too when their turn comes.
  void CancelBelow(uint64_t number) {
    cancel_below_ = number;
    WakeTransfer();
  }

  void Push(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    while (true) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Handle(job);
    }
    // A connect still waiting for its outcome hears that it ended.
    std::lock_guard lock(mutex_);
    for (const Job& job : jobs_)
      if (job.connected) job.connected({kErrNotConnected, "The connection was closed", false});
    Close();
  }

  void Handle(const Job& job) {
    switch (job.kind) {
      case Job::Kind::Connect:
        job.connected(Connect(job));
        break;
      case Job::Kind::ChangeDirectory:
        ChangeDirectory(job);
        break;
      case Job::Kind::List:
        List(job);
        break;
      case Job::Kind::Get:
        Get(job);
        break;
      case Job::Kind::Disconnect:
        Close();
        Post([](FtpClient& client) {
          client.connected_ = false;
          emit client.Disconnected();
          client.Finish(kFtpDisconnect, 0, {});
        });
        break;
    }
  }

  // Runs `event` on the client's thread, unless the client is gone by then.
  void Post(std::function<void(FtpClient&)> event) {
    FtpClient* client = client_;
    QMetaObject::invokeMethod(
        client, [client, event = std::move(event)] { event(*client); }, Qt::QueuedConnection);
  }

  void PostDone(int method, const Outcome& outcome) {
    Post([method, code = outcome.code, text = QString::fromStdString(outcome.text)](
             FtpClient& client) { client.Finish(method, code, text); });
  }

  // Wakes the worker from its wait in a transfer, if it is in one.
  void WakeTransfer() {
    std::lock_guard lock(multi_mutex_);
    if (multi_) curl_multi_wakeup(multi_);
  }

  bool IsCancelled(const Job& job) const { return abort_ || job.number < cancel_below_; }

  // Closes the connection, if any, without waiting long for the server.
  void Close() {
    if (!curl_) return;
    curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kQuitSeconds);
    curl_easy_cleanup(curl_);
    curl_ = nullptr;
    // The connection lives in the transfer handle: closing it says goodbye.
    std::lock_guard lock(multi_mutex_);
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
  }

  Outcome Connect(const Job& job) {
    Close();
    if (IsCancelled(job)) return Cancelled();
    curl_ = curl_easy_init();
    {
      std::lock_guard lock(multi_mutex_);
      multi_ = curl_multi_init();
    }
    if (!curl_ || !multi_) {
      Close();
      return {CURLE_FAILED_INIT, curl_easy_strerror(CURLE_FAILED_INIT), false};
    }
    host_ = job.host;
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl_, CURLOPT_USERNAME, job.user.c_str());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, job.password.c_str());
    curl_easy_setopt(curl_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, job.answer_seconds);
    curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplySeconds);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Worker::OnData);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &Worker::OnReply);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, this);
    // Logging on is all that a request for the log-on folder without its listing does.
    Outcome outcome = Perform(job, FtpUrl(host_, ""), Mode::NoBody);
    // A refused log-on is told in the server's own words.
    if (outcome.code == CURLE_LOGIN_DENIED)
      if (std::string refusal = LastRefusal(replies_); !refusal.empty()) outcome.text = refusal;
    if (outcome.code != 0) Close();
    return outcome;
  }

  void ChangeDirectory(const Job& job) {
    std::optional<std::string> current;
    Outcome outcome = curl_ ? Outcome{} : NotConnected();
    if (curl_) {
      // The server names its folder in its reply to a PWD after the change.
      curl_slist* pwd = curl_slist_append(nullptr, "PWD");
      curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, pwd);
      outcome = Perform(job, FtpUrl(host_, job.directory), Mode::NoBody);
      curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, nullptr);
      curl_slist_free_all(pwd);
      for (const std::string& reply : replies_)
        if (auto folder = ParsePwdReply(reply)) current = std::move(folder);
    }
    const QString folder = QString::fromStdString(current.value_or(job.directory));
    Post([outcome, folder](FtpClient& client) {
      if (outcome.code == 0) client.directory_ = folder;
      client.Finish(kFtpChangeDirectory, outcome.code, QString::fromStdString(outcome.text));
    });
  }

  void List(const Job& job) {
    // Taken as it arrives, up to its largest size.
    listing_ =
        DownloadBuffer("The listing of " + QuoteTyped(job.directory) + " on " + HostText(host_),
                       kLargestFtpListingBytes);
    write_error_.clear();
    Outcome outcome =
        curl_ ? Perform(job, FtpUrl(host_, job.directory), Mode::NameList) : NotConnected();
    if (listing_.Refused()) outcome = {CURLE_FILESIZE_EXCEEDED, write_error_};
    if (outcome.code == 0) {
      std::vector<QString> names;
      for (const std::string& name : SplitNameList(listing_.Data()))
        names.push_back(QString::fromStdString(name));
      Post([names = std::move(names)](FtpClient& client) {
        for (const QString& name : names)
          emit client.DirItem(name);
      });
    }
    listing_.Clear();
    PostDone(kFtpList, outcome);
  }

  void Get(const Job& job) {
    Outcome outcome = curl_ ? Fetch(job) : NotConnected();
    PostDone(kFtpGet, outcome);
  }

  // Fetches into a temporary file beside the local file, renamed over it when complete.
  Outcome Fetch(const Job& job) {
    const std::string& name = job.remote_file;
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos)
      return {kErrPathFileAccess, "Not a file name in the remote folder: " + QuoteTyped(name)};
    const fs::path local(job.local_file);
    if (local.filename().empty())
      return {kErrPathFileAccess, "No local file name: " + QuoteTyped(job.local_file)};
    // Written as it arrives into the program's temporary file beside it.
    const DownloadLimits limits{static_cast<uint64_t>(std::max(0LL, job.max_bytes)), false};
    if (std::string error = download_.Begin(local, limits); !error.empty())
      return {kErrPathFileAccess, error};
    last_bytes_ = -1;
    write_error_.clear();
    Outcome outcome = Perform(job, FtpUrl(host_, job.directory, name), Mode::File);
    // A file past the limit, by the size the server gave or by its bytes.
    const std::string too_large_text =
        DownloadFile::TooLargeText(local.filename().string(), limits.largest);
    const bool too_large =
        outcome.code == CURLE_FILESIZE_EXCEEDED || write_error_ == too_large_text;
    if (too_large)
      outcome = {CURLE_FILESIZE_EXCEEDED, too_large_text};
    else if (!write_error_.empty())
      outcome = {kErrPathFileAccess, write_error_};
    // A folder of that name is told as one, whatever the server answered to
    // its transfer (a refusal or an end without the file).
    const bool answered = outcome.code == CURLE_REMOTE_FILE_NOT_FOUND ||
                          outcome.code == CURLE_FTP_COULDNT_RETR_FILE ||
                          outcome.code == CURLE_PARTIAL_FILE;
    if (answered && !too_large && IsRemoteFolder(job, name))
      outcome.text =
          QuoteTyped(name) + " is a folder on the server, not a file: nothing was fetched";
    if (outcome.code == 0)
      if (std::string error = download_.Keep(); !error.empty())
        outcome = {kErrPathFileAccess, error};
    download_.Discard();
    return outcome;
  }

  // Whether `name` in the job's remote folder is a folder: the server lets
  // the connection change into it.
  bool IsRemoteFolder(const Job& job, const std::string& name) {
    std::string folder = job.directory;
    if (!folder.empty() && !folder.ends_with('/')) folder.push_back('/');
    folder += name;
    return Perform(job, FtpUrl(host_, folder), Mode::NoBody).code == 0;
  }

  enum class Mode { NoBody, NameList, File };

  // Runs one request on the connection, waking at once for a cancel.
  Outcome Perform(const Job& job, const std::string& url, Mode mode) {
    replies_.clear();
    replies_bytes_ = 0;
    reply_error_.clear();
    error_[0] = '\0';
    if (IsCancelled(job))
      return abort_ ? Outcome{kErrNotConnected, "The connection was closed"} : Cancelled();
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_NOBODY, mode == Mode::NoBody ? 1L : 0L);
    curl_easy_setopt(curl_, CURLOPT_DIRLISTONLY, mode == Mode::NameList ? 1L : 0L);
    curl_easy_setopt(curl_, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(mode == Mode::File ? job.max_bytes : 0));
    mode_ = mode;
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    curl_multi_add_handle(multi_, curl_);
    for (bool finished = false; !finished;) {
      int running = 0;
      if (curl_multi_perform(multi_, &running) != CURLM_OK) {
        code = CURLE_RECV_ERROR;
        break;
      }
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left))
        if (message->msg == CURLMSG_DONE) code = message->data.result, finished = true;
      if (finished || running == 0) break;
      if (IsCancelled(job)) {
        cancelled = true;
        break;
      }
      curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
    // A transfer taken off in the middle drops its connection.
    curl_multi_remove_handle(multi_, curl_);
    if (cancelled)
      return abort_ ? Outcome{kErrNotConnected, "The connection was closed"} : Cancelled();
    if (code == CURLE_OK) return {};
    curl_off_t connect_time = 0;
    curl_easy_getinfo(curl_, CURLINFO_CONNECT_TIME_T, &connect_time);
    if (!reply_error_.empty() && !abort_) return {CURLE_WEIRD_SERVER_REPLY, reply_error_, true};
    // The library's text for the code, and the detail it gives, each once.
    std::string text = curl_easy_strerror(code);
    const std::string detail = error_;
    if (detail.find(text) != std::string::npos)
      text = detail;
    else if (text.find(detail) == std::string::npos)
      text.append(": ").append(detail);
    if (abort_) text = "The connection was closed";
    // The detail may quote the server, whose text is shown, never obeyed.
    return {static_cast<int>(code), VisibleText(text), connect_time > 0};
  }

  static size_t OnData(char* data, size_t size, size_t count, void* self) {
    auto& worker = *static_cast<Worker*>(self);
    const size_t bytes = size * count;
    if (worker.mode_ == Mode::NoBody) return bytes;
    // Written or taken as it arrives; past its limit the transfer ends.
    if (!worker.write_error_.empty()) return 0;
    worker.write_error_ = worker.mode_ == Mode::File ? worker.download_.Write(data, bytes)
                                                     : worker.listing_.Append(data, bytes);
    return worker.write_error_.empty() ? bytes : 0;
  }

  static size_t OnReply(char* data, size_t size, size_t count, void* self) {
    auto& worker = *static_cast<Worker*>(self);
    const size_t bytes = size * count;
    // A server that keeps replying ends the operation.
    if (DownloadLimits{kLargestFtpRepliesBytes}.Passes(worker.replies_bytes_, bytes)) {
      worker.reply_error_ = DownloadBuffer::TooLargeText("The reply of " + HostText(worker.host_),
                                                         kLargestFtpRepliesBytes);
      worker.replies_.clear();
      return 0;
    }
    worker.replies_bytes_ += bytes;
    worker.replies_.emplace_back(data, bytes);
    return bytes;
  }

  static int OnProgress(void* self, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
    auto& worker = *static_cast<Worker*>(self);
    if (worker.abort_) return 1;
    if (worker.mode_ == Mode::File && now != worker.last_bytes_) {
      worker.last_bytes_ = now;
      worker.Post([bytes = Clamp32(now)](FtpClient& client) { emit client.Progress(bytes); });
    }
    return 0;
  }

  FtpClient* client_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::atomic<bool> abort_{false};
  std::atomic<uint64_t> cancel_below_{0};
  std::mutex multi_mutex_;  // guards multi_ for a wake from the client's thread

  // Worker thread only.
  CURL* curl_ = nullptr;
  CURLM* multi_ = nullptr;  // the connection's transfer handle, set and cleared under multi_mutex_
  FtpHost host_;
  char error_[CURL_ERROR_SIZE] = {};
  Mode mode_ = Mode::NoBody;
  DownloadBuffer listing_;  // the name list of a List
  std::vector<std::string> replies_;
  uint64_t replies_bytes_ = 0;
  std::string reply_error_;  // why the server's replies were refused
  DownloadFile download_;
  std::string write_error_;  // why the file or listing coming was not taken
  curl_off_t last_bytes_ = -1;

  std::thread thread_;  // last: starts once every other member is ready
};

FtpClient::FtpClient(QObject* parent) : QObject(parent) {
  InitCurlOnce();
  worker_ = std::make_unique<Worker>(this);
}

FtpClient::~FtpClient() {
  // A Connect still waiting hears that the client is gone.
  if (wait_ && !wait_->outcome) {
    wait_->outcome = Outcome{kErrNotConnected, "The connection was closed", false};
    if (wait_->loop) wait_->loop->quit();
  }
  worker_.reset();
}

void FtpClient::Post(Job job) {
  job.number = next_job_++;
  worker_->Push(std::move(job));
}

void FtpClient::Cancel() {
  worker_->CancelBelow(next_job_);
  if (wait_ && !wait_->outcome) {
    wait_->outcome = Cancelled();
    if (wait_->loop) wait_->loop->quit();
  }
}

void FtpClient::Finish(int method, int error, const QString& text) {
  if (error == kErrNotConnected || method == kFtpDisconnect) connected_ = false;
  emit Done(method, error, text);
}

void FtpClient::Connect() {
  connected_ = false;
  Job job(Job::Kind::Connect);
  const std::string refusal = ParseFtpHost(host_.toStdString(), job.host);
  if (!refusal.empty()) throw RunTimeError(kErrNotConnected, refusal);
  job.user = user_.toStdString();
  job.password = password_.toStdString();

  job.answer_seconds = answer_seconds_;

  // Wait for the log-on here, letting window events run; Cancel and the
  // client's end stop the wait at once.
  QEventLoop loop;
  auto wait = std::make_shared<ConnectWait>();
  wait->loop = &loop;
  job.connected = [this, wait](const Outcome& result) {
    QMetaObject::invokeMethod(
        this,
        [wait, result] {
          if (wait->outcome) return;
          wait->outcome = result;
          if (wait->loop) wait->loop->quit();
        },
        Qt::QueuedConnection);
  };
  QPointer<FtpClient> self(this);
  wait_ = wait;
  Post(std::move(job));
  while (!wait->outcome)
    loop.exec();
  wait->loop = nullptr;
  if (!self) throw RunTimeError(kErrNotConnected, "The connection was closed");
  wait_.reset();

  const Outcome& outcome = *wait->outcome;
  if (outcome.code == 0) {
    connected_ = true;
    emit Connected();
    return;
  }
  if (outcome.code == kErrCancelled)
    throw RunTimeError(kErrCancelled, "The connection attempt was cancelled");
  if (outcome.code == kErrNoAnswer)
    throw RunTimeError(kErrNoAnswer, "No answer from " + host_.toStdString());
  const bool unreachable = outcome.code == CURLE_COULDNT_RESOLVE_HOST ||
                           outcome.code == CURLE_COULDNT_RESOLVE_PROXY ||
                           outcome.code == CURLE_COULDNT_CONNECT;
  throw RunTimeError(unreachable ? kErrNotConnected : outcome.code, outcome.text);
}

void FtpClient::ChangeDirectory() {
  Job job(Job::Kind::ChangeDirectory);
  job.directory = directory_.toStdString();
  Post(std::move(job));
}

void FtpClient::List() {
  Job job(Job::Kind::List);
  job.directory = directory_.toStdString();
  Post(std::move(job));
}

void FtpClient::Get() {
  Job job(Job::Kind::Get);
  job.max_bytes = max_file_bytes_;
  job.directory = directory_.toStdString();
  job.remote_file = remote_file_.toStdString();
  job.local_file = local_file_.toStdString();
  Post(std::move(job));
}

void FtpClient::Disconnect() {
  Post(Job(Job::Kind::Disconnect));
}

}  // namespace tavex
