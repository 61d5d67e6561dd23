#include "components/ui/async_read.h"

#include <QNetworkRequest>

#include "components/download.h"

namespace tavex {

AsyncRead::AsyncRead(QNetworkAccessManager& network, const QUrl& url,
                     std::variant<Memory, File> into, QObject* parent)
    : QObject(parent), to_file_(std::holds_alternative<File>(into)) {
  // Queued before the request so that it precedes every report of the reply.
  QMetaObject::invokeMethod(
      this, [this] { Report(kStatusFinding, 0, -1); }, Qt::QueuedConnection);
  if (const File* file = std::get_if<File>(&into)) {
    if (std::string error = file_.Begin(file->path, file->limits); !error.empty()) {
      Fail(error);
      return;
    }
  } else {
    const Memory& memory = std::get<Memory>(into);
    buffer_ = DownloadBuffer(memory.name, memory.largest);
  }
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  reply_ = network.get(request);
  reply_->setParent(this);
  // The document is taken from the network layer as it comes, which then
  // holds little of it: it waits for the read before it takes more from the
  // server, also while the window is busy.
  reply_->setReadBufferSize(kReadBufferBytes);
  connect(reply_, &QNetworkReply::socketStartedConnecting, this,
          [this] { Report(kStatusConnecting, 0, -1); });
  connect(reply_, &QNetworkReply::redirected, this, [this] { Report(kStatusRedirecting, 0, -1); });
  connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A document declared larger than it may be is refused before its bytes.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!done_ && status >= 200 && status < 300 && length.isValid()) {
      const uint64_t declared = length.toULongLong();
      if (std::string refusal = to_file_ ? file_.Declare(declared) : buffer_.Declare(declared);
          !refusal.empty())
        return Fail(refusal);
    }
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
  buffer_.Clear();
}

void AsyncRead::Report(qint16 code, qint64 bytes_read, qint64 bytes_total) {
  if (done_) return;
  last_status_ = code;
  emit StatusChanged(code, bytes_read, bytes_total);
}

void AsyncRead::Receive() {
  if (done_ || !reply_) return;
  const qint64 available = reply_->bytesAvailable();
  largest_waiting_ = std::max(largest_waiting_, available);
  // An error page is no part of the document.
  if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300) {
    reply_->skip(available);
    return;
  }
  char chunk[kChunkBytes];
  for (qint64 n; (n = reply_->read(chunk, kChunkBytes)) > 0;) {
    Hold((to_file_ ? 0 : static_cast<qint64>(buffer_.Data().size())) + n);
    const auto size = static_cast<size_t>(n);
    if (std::string error = to_file_ ? file_.Write(chunk, size) : buffer_.Append(chunk, size);
        !error.empty())
      return Fail(error);
  }
}

void AsyncRead::Finish() {
  if (done_) return;
  http_status_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  http_reason_ = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  const QNetworkReply::NetworkError error = reply_->error();
  if (error == QNetworkReply::NoError && http_status_ < 400) {
    Receive();  // what the last report left
    if (done_) return;
    const qint64 size = to_file_ ? FileBytes() : static_cast<qint64>(buffer_.Data().size());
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
  if (!succeeded_) buffer_.Clear();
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
    refusal_ = flush_error_;
  done_ = true;
  emit Completed();
}

void AsyncRead::Fail(const std::string& why) {
  refusal_ = why;
  file_.Discard();
  buffer_.Clear();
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
