#pragma once

#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <filesystem>
#include <map>
#include <utility>

#include "components/download.h"
#include "components/ui/async_read.h"

namespace tavex {

// The download control: reads URLs in the background and hands each finished
// document to its host as text (type 1), as HTML turned into text (2 and any
// other type), as a file saved in the program folder (3), as HTML turned
// into text saved in the program folder (4) or as a picture (5). Each request
// carries a handle chosen by the caller, so that several can run at once;
// every event names the handle it belongs to and arrives on the UI thread.
// Only web addresses (http, https) are read. Files are saved under a plain
// file name (RefuseDownloadName) in the program folder, whole or not at all,
// never as a season file and never marked executable; a file (type 3) is
// written to disk as it arrives (AsyncRead), so that memory holds no more
// of it than the network layer's share whatever its size. Any other document is held in memory
// up to LargestDocumentBytes of its type (a text or page, and a page's text,
// no more than the document viewer shows; a picture 8 MiB): past that, by
// its declared length or its bytes, it is refused at once, naming its
// address, and nothing of it is kept.
class KvGet : public QObject {
  Q_OBJECT

 public:
  explicit KvGet(std::filesystem::path program_folder, QObject* parent = nullptr);
  ~KvGet() override { EndReads(*this); }

  // The document type and the local file of a pending request. Throw
  // RunTimeError 5 for a handle that is not pending.
  int32_t FileType(const QString& sHandle) const;
  void SetFileType(const QString& sHandle, int32_t type);
  QString Filename(const QString& sHandle) const;  // the full path in the program folder
  void SetFilename(const QString& sHandle, const QString& name);

  // The log-on that answers a server's request for one (HTTP authentication),
  // once a request: a refused log-on ends the request with its error. The
  // name and password travel only in the authentication header, never in an
  // address; an address that holds a user part loses it.
  void SetLogOn(const QString& user, const QString& password) {
    user_ = user;
    password_ = password;
  }

  // What the files of later requests (types 3 and 4) may be: by default at
  // most kLargestDownloadBytes, an empty one kept. A file past the largest
  // size is refused as soon as its declared length or its bytes pass it.
  void SetDownloadLimits(const DownloadLimits& limits) { limits_ = limits; }

  // The address read when GetURL is given none.
  const QString& URL() const { return url_; }
  void SetURL(const QString& New_URL) { url_ = New_URL; }

  // Starts a request and returns at once. An empty handle is "Wrcy Qncj", an
  // empty URL the URL property; a non-zero type becomes the default type for
  // later calls; the local file is sFilename, or else the URL's last path
  // segment. Throws RunTimeError 457 when the handle is still pending. An
  // address that is no web address, and a file name that may not be saved,
  // are reported through Error (code 75).
  void GetURL(QString URL = {}, QString sHandle = {}, int32_t sFileType = 0,
              QString sFilename = {});

  // Ends a pending request (an empty handle is "Wrcy Qncj", as for GetURL):
  // no event follows for it, and the handle can be used again at once.
  void CancelURL(QString sHandle = {});

  // Whether a request with this handle is pending, and its latest status code.
  bool IsPending(const QString& sHandle) const { return requests_.count(sHandle) != 0; }
  qint16 LastStatus(const QString& sHandle) const;

  // The most bytes of a document any read of this control held in memory at
  // once (AsyncRead::LargestHeld), and the most the network layer had
  // waiting for one (AsyncRead::LargestWaiting), over the reads that have ended.
  qint64 LargestHeld() const { return largest_held_; }
  qint64 LargestWaiting() const { return largest_waiting_; }

  // The plain text of an HTML page, also written to SaveAsFile (relative to
  // the program folder) when that is not empty.
  QString HTML2Text(const QString& HTMLString, const QString& SaveAsFile = {}) const;

 signals:
  // A step of a request: the status text, its code, bytes read and expected.
  void Progress(const QString& Status, qint16 StatusCode, qint32 BytesRead, qint32 TotalBytes,
                const QString& Handle);
  // A finished request: the text, or the saved file's path, or (type 5) the picture.
  void DocReceived(const QString& Document, const QString& Handle, qint32 FileType,
                   const QImage& PicValue);
  // A request that failed: why, with the last status code (the HTTP status
  // for an error page, 75 for a document or file refused or not written: its
  // name, its size, a disk that refused it). Nothing of it is kept.
  void Error(const QString& ErrorDescription, qint16 ErrorCode, const QString& Handle);

 private:
  struct Request {
    int32_t file_type;
    QString file_name;
    QString url;
    DownloadLimits limits;
    AsyncRead* read;
  };

  // Ends a read: what it held is counted, and it is deleted once its events are through.
  void Retire(AsyncRead* read);

  const Request& Pending(const QString& handle) const;
  Request& Pending(const QString& handle) {
    return const_cast<Request&>(std::as_const(*this).Pending(handle));
  }
  std::filesystem::path LocalPath(const QString& name) const;
  void OnStatus(const QString& handle, qint16 code, qint64 bytes_read, qint64 bytes_total);
  void Complete(const QString& handle);
  QString Deliver(const Request& request, AsyncRead& read, QImage& picture);

  std::filesystem::path program_folder_;
  QNetworkAccessManager network_;
  QString url_;
  QString user_;
  QString password_;
  int32_t default_file_type_ = 1;
  QString default_file_name_;
  DownloadLimits limits_{kLargestDownloadBytes, false};
  qint64 largest_held_ = 0;
  qint64 largest_waiting_ = 0;
  std::map<QString, Request> requests_;
};

}  // namespace tavex
