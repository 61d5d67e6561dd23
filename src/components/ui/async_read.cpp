#include "components/ui/async_read.h"

#include <QNetworkRequest>

#include "components/download.h"

namespace tavex {

AsyncRead::AsyncRead(QNetworkAccessManager& network, const QUrl& url, QObject* parent)
    : QObject(parent) {
  // Queued before the request so that it precedes every report of the reply.
  QMetaObject::invokeMethod(
      this, [this] { Report(kStatusFinding, 0, -1); }, Qt::QueuedConnection);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  reply_ = network.get(request);
  reply_->setParent(this);
  connect(reply_, &QNetworkReply::socketStartedConnecting, this,
          [this] { Report(kStatusConnecting, 0, -1); });
  connect(reply_, &QNetworkReply::redirected, this, [this] { Report(kStatusRedirecting, 0, -1); });
  connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
    if (last_status_ < kStatusBeginData)
      Report(kStatusBeginData, 0,
             reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong());
  });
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
}

void AsyncRead::Cancel() {
  done_ = true;
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
  }
}

void AsyncRead::Report(qint16 code, qint64 bytes_read, qint64 bytes_total) {
  if (done_) return;
  last_status_ = code;
  emit StatusChanged(code, bytes_read, bytes_total);
}

void AsyncRead::Finish() {
  if (done_) return;
  http_status_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  http_reason_ = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  const QNetworkReply::NetworkError error = reply_->error();
  if (error == QNetworkReply::NoError && http_status_ < 400) {
    data_ = reply_->readAll();
    Report(kStatusEndData, data_.size(), data_.size());
    succeeded_ = true;
  } else if (error == QNetworkReply::ConnectionRefusedError && last_status_ < kStatusConnecting) {
    last_status_ = kStatusConnecting;  // refused before the connecting report came
  }
  done_ = true;
  emit Completed();
}

void EndReads(QObject& owner) {
  for (AsyncRead* read : owner.findChildren<AsyncRead*>(Qt::FindDirectChildrenOnly)) {
    read->Cancel();
    delete read;
  }
}

}  // namespace tavex
