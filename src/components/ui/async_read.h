#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <filesystem>
#include <string>
#include <thread>
#include <variant>

#include "platform/download_buffer.h"
#include "platform/download_file.h"

namespace tavex {

// One read of a URL in the background, past any cache, reporting the status
// codes of the download control: 1 finding the resource, 2 connecting, 3
// redirected, 4 beginning to receive data, 5 more data, 6 finished. Signals
// arrive on the thread that started the read; the constructor returns at once.
//
// A read into a file writes its bytes to a temporary file beside that file
// as they arrive (DownloadFile), so that it holds no more than a chunk of it
// in memory whatever its size (the network layer: kReadBufferBytes), and
// flushes it on a thread of its own; the host keeps it (KeepFile) once the
// read has succeeded. A read into memory
// holds the document, up to its largest size (DownloadBuffer). Either is
// refused as soon as the length the server declares or the bytes that came
// pass its largest size: the read ends and holds nothing.
class AsyncRead : public QObject {
  Q_OBJECT

 public:
  // Where a read into a file is kept, and what it may be.
  struct File {
    std::filesystem::path path;
    DownloadLimits limits;
  };
  // What a read into memory may be: its largest size in bytes (0 for no
  // limit), and how its refusal names it ("The page at ...").
  struct Memory {
    uint64_t largest = 0;
    std::string name;
  };

  // The read buffer the network layer has for a read. Its thread hands the
  // read no more than that until the read has taken it, and reads the socket
  // again only once it has handed over what it read before: no more than
  // that of a body with a declared length, but all the socket holds of a
  // body ended by closing the connection (on a plain connection as much as
  // the system's TCP receive buffer, net.ipv4.tcp_rmem, lets in), which it
  // hands over whole when that body ends.
  static constexpr qint64 kReadBufferBytes = 256 * 1024;
  // The most bytes a read takes from the network layer at a time.
  static constexpr qint64 kChunkBytes = 64 * 1024;

  AsyncRead(QNetworkAccessManager& network, const QUrl& url, std::variant<Memory, File> into,
            QObject* parent = nullptr);
  ~AsyncRead() override;

  // The status code of the latest report (0 before the first).
  qint16 LastStatus() const { return last_status_; }
  // Whether the read finished with all its data and no HTTP error (a read
  // into a file: on disk, flushed, waiting for KeepFile).
  bool Succeeded() const { return succeeded_; }
  // Why the read failed other than by the network or the server (it was too
  // large, or its file could not be written or was empty); empty otherwise.
  const std::string& Refusal() const { return refusal_; }
  // The HTTP status and reason of the reply (0 and empty when none came).
  int HttpStatus() const { return http_status_; }
  const QString& HttpReason() const { return http_reason_; }
  // The data of a read into memory, once Succeeded.
  const std::string& Data() const { return buffer_.Data(); }
  // The bytes of a read into a file received so far.
  qint64 FileBytes() const { return file_.Bytes(); }

  // Keeps a read into a file that Succeeded under `path` (a name beside the
  // one it was read for; DownloadFile::Keep). Returns an error text, and
  // then nothing is kept.
  std::string KeepFile(const std::filesystem::path& path);
  // Removes what a read into a file received: nothing is kept.
  void DiscardFile() { file_.Discard(); }

  // The most bytes of the document the read itself held in memory at once:
  // the chunk it took and, for a read into memory, what it kept before.
  qint64 LargestHeld() const { return largest_held_; }
  // The most bytes the network layer had waiting for the read at once (see
  // kReadBufferBytes for what bounds them).
  qint64 LargestWaiting() const { return largest_waiting_; }

  // Ends the read; no signal follows, and nothing of a read into a file is kept.
  void Cancel();

 signals:
  void StatusChanged(qint16 code, qint64 bytes_read, qint64 bytes_total);
  void Completed();

 private:
  void Report(qint16 code, qint64 bytes_read, qint64 bytes_total);
  void Receive();
  void Finish();
  void Flushed();
  // Ends the read with a refusal, reported by Completed.
  void Fail(const std::string& why);
  void Hold(qint64 bytes) { largest_held_ = std::max(largest_held_, bytes); }

  QPointer<QNetworkReply> reply_;
  qint16 last_status_ = 0;
  bool done_ = false;
  bool succeeded_ = false;
  int http_status_ = 0;
  QString http_reason_;
  bool to_file_ = false;
  DownloadBuffer buffer_;
  DownloadFile file_;
  std::string refusal_;
  std::thread flusher_;  // flushes file_ once the data has ended
  std::string flush_error_;
  qint64 largest_held_ = 0;
  qint64 largest_waiting_ = 0;
};

// Ends and deletes every read that `owner` holds, while the network access
// they use still exists: owners call it from their destructor.
void EndReads(QObject& owner);

}  // namespace tavex
