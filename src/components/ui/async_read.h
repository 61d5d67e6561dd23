#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace tavex {

// One read of a URL in the background, past any cache, reporting the status
// codes of the download control: 1 finding the resource, 2 connecting, 3
// redirected, 4 beginning to receive data, 5 more data, 6 finished. Signals
// arrive on the thread that started the read; the constructor returns at once.
class AsyncRead : public QObject {
  Q_OBJECT

 public:
  AsyncRead(QNetworkAccessManager& network, const QUrl& url, QObject* parent = nullptr);
  ~AsyncRead() override;

  // The status code of the latest report (0 before the first).
  qint16 LastStatus() const { return last_status_; }
  // Whether the read finished with all its data and no HTTP error.
  bool Succeeded() const { return succeeded_; }
  // The HTTP status and reason of the reply (0 and empty when none came).
  int HttpStatus() const { return http_status_; }
  const QString& HttpReason() const { return http_reason_; }
  // The data read, once Succeeded.
  const QByteArray& Data() const { return data_; }

  // Ends the read; no signal follows.
  void Cancel();

 signals:
  void StatusChanged(qint16 code, qint64 bytes_read, qint64 bytes_total);
  void Completed();

 private:
  void Report(qint16 code, qint64 bytes_read, qint64 bytes_total);
  void Finish();

  QPointer<QNetworkReply> reply_;
  qint16 last_status_ = 0;
  bool done_ = false;
  bool succeeded_ = false;
  int http_status_ = 0;
  QString http_reason_;
  QByteArray data_;
};

// Ends and deletes every read that `owner` holds, while the network access
// they use still exists: owners call it from their destructor.
void EndReads(QObject& owner);

}  // namespace tavex
