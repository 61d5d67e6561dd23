#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include "components/ui/async_read.h"

namespace tavex {

// Finds out whether a newer version of the program has been published: Check
// reads the version file at DownloadURL in the background and, when it has
// arrived (or failed), raises exactly one of NoConnection, UpToDate and
// UpdateAvailable on the UI thread. A version file larger than
// kLargestVersionFileBytes is refused as it arrives, and NoConnection follows
// with the refusal in Refusal.
class UpdateChecker : public QObject {
  Q_OBJECT

 public:
  explicit UpdateChecker(QObject* parent = nullptr);
  ~UpdateChecker() override { EndReads(*this); }

  // Starts reading the version file; a check still running is dropped.
  void Check();

  // The address of the version file.
  const QString& DownloadURL() const { return download_url_; }
  void SetDownloadURL(const QString& url) { download_url_ = url; }

  // The running program's version ("1.0.0"); a pattern such as "2.0.*"
  // counts every matching published version as current.
  const QString& CurrentVersion() const { return current_version_; }
  void SetCurrentVersion(const QString& version) { current_version_ = version; }

  // Why the last check read no version when the version file was refused
  // (too large: the address and that nothing of it was kept); empty when it
  // came, or could not be read at all.
  const QString& Refusal() const { return refusal_; }

  // The most bytes of a version file any check held in memory at once
  // (AsyncRead::LargestHeld), and the most the network layer had waiting for
  // one (AsyncRead::LargestWaiting), over the checks that have ended.
  qint64 LargestHeld() const { return largest_held_; }
  qint64 LargestWaiting() const { return largest_waiting_; }

 signals:
  // No published version could be read.
  void NoConnection();
  // The published version is the running one, or older.
  void UpToDate(const QString& sCustomData, const QString& sOtherData);
  // A newer version is published.
  void UpdateAvailable(const QString& sNewVersion, const QString& sDownloadURL,
                       const QString& sCustomData, const QString& sOtherData);

 private:
  void Completed();

  QNetworkAccessManager network_;
  QPointer<AsyncRead> read_;
  QString download_url_;
  QString current_version_;
  QString refusal_;
  qint64 largest_held_ = 0;
  qint64 largest_waiting_ = 0;
};

}  // namespace tavex
