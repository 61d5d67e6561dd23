#include "components/ui/async_read.h"

#include <QNetworkRequest>

#include "components/download.h"

namespace tavex {

namespace {

// The bytes a read into a file moves from the network layer to disk at a time.
constexpr qint64 kChunkBytes = 64 * 1024;

}  // namespace

AsyncRead::AsyncRead(QNetworkAccessManager& network, const QUrl& url, QObject* parent,
                     std::optional<File> file)
    : QObject(parent), to_file_(file.has_value()) {
  // Queued before the request so that it precedes every report of the reply.
  QMetaObject::invokeMethod(
      this, [this] { Report(kStatusFinding, 0, -1); }, Qt::QueuedConnection);
  if (file)
    if (std::string error = file_.Begin(file->path, file->limits); !error.empty()) {
      Fail(error);
      return;
    }
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  reply_ = network.get(request);
  reply_->setParent(this);
  // A file is taken from the network layer as it comes, which then holds
  // little of it: it waits for the read before it takes more from the server.
  if (to_file_) reply_->setReadBufferSize(kReadBufferBytes);
  connect(reply_, &QNetworkReply::socketStartedConnecting, this,
          [this] { Report(kStatusConnecting, 0, -1); });
  connect(reply_, &QNetworkReply::redirected, this, [this] { Report(kStatusRedirecting, 0, -1); });
  connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A file declared larger than it may be is refused before its bytes.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (to_file_ && !done_ && status >= 200 && status < 300 && length.isValid())
      if (std::string refusal = file_.Declare(length.toULongLong()); !refusal.empty())
        return Fail(refusal);
    if (last_status_ < kStatusBeginData) Report(kStatusBeginData, 0, length.toLongLong());
  });
  connect(reply_, &QNetworkReply::readyRead, this, &AsyncRead::Receive);
  connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 read, qint64 total) {
    if (read > 0)
      Report(last_status_ < kStatusBeginData ? kStatusBeginData : kStatusMoreData, read, total);
  });
  connect(reply_, &QNetworkReply::finished, this, &AsyncRead::Finish);
}

AsyncRead::~AsyncRead() {
  if (reply_ && !reply_->isFinished()) {
    reply_->disconnect(this);
    reply_->abort();
  }
  // The file is removed once its flush has ended.
  if (flusher_.joinable()) flusher_.join();
}

void AsyncRead::Cancel() {
  done_ = true;
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
  }
  if (!flusher_.joinable()) file_.Discard();
}

void AsyncRead::Report(qint16 code, qint64 bytes_read, qint64 bytes_total) {
  if (done_) return;
  last_status_ = code;
  emit StatusChanged(code, bytes_read, bytes_total);
}

void AsyncRead::Receive() {
  if (done_ || !reply_) return;
  const qint64 available = reply_->bytesAvailable();
  if (!to_file_) {
    Hold(data_.size() + available);
    data_.append(reply_->readAll());
    return;
  }
  Hold(available);
  // An error page is no part of the file.
  if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300) {
    reply_->skip(available);
    return;
  }
  char chunk[kChunkBytes];
  for (qint64 n; (n = reply_->read(chunk, kChunkBytes)) > 0;)
    if (std::string error = file_.Write(chunk, static_cast<size_t>(n)); !error.empty())
      return Fail(error);
}

void AsyncRead::Finish() {
  if (done_) return;
  http_status_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  http_reason_ = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  const QNetworkReply::NetworkError error = reply_->error();
  if (error == QNetworkReply::NoError && http_status_ < 400) {
    Receive();  // what the last report left
    if (done_) return;
    const qint64 size = to_file_ ? FileBytes() : data_.size();
    Report(kStatusEndData, size, size);
    if (done_) return;
    if (to_file_) {
      // Flushing a large file takes a while: the window goes on meanwhile.
      flusher_ = std::thread([this] {
        flush_error_ = file_.Flush();
        QMetaObject::invokeMethod(this, &AsyncRead::Flushed, Qt::QueuedConnection);
      });
      return;
    }
    succeeded_ = true;
  } else if (error == QNetworkReply::ConnectionRefusedError && last_status_ < kStatusConnecting) {
    last_status_ = kStatusConnecting;  // refused before the connecting report came
  }
  file_.Discard();
  done_ = true;
  emit Completed();
}

void AsyncRead::Flushed() {
  if (flusher_.joinable()) flusher_.join();
  if (done_) {  // cancelled meanwhile
    file_.Discard();
    return;
  }
  if (flush_error_.empty())
    succeeded_ = true;
  else
    file_error_ = flush_error_;
  done_ = true;
  emit Completed();
}

void AsyncRead::Fail(const std::string& why) {
  file_error_ = why;
  file_.Discard();
  done_ = true;
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
  }
  QMetaObject::invokeMethod(this, &AsyncRead::Completed, Qt::QueuedConnection);
}

std::string AsyncRead::KeepFile(const std::filesystem::path& path) {
  return file_.Keep(path);
}

void EndReads(QObject& owner) {
  for (AsyncRead* read : owner.findChildren<AsyncRead*>(Qt::FindDirectChildrenOnly)) {
    read->Cancel();
    delete read;
  }
}

}  // namespace tavex
