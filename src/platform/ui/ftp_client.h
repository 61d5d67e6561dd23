#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/ftp_protocol.h"

namespace tavex {

// The FTP client of the stats download window. One connection at a time, run
// on a worker thread of its own; every event arrives on the UI thread, in the
// order of the operations. Operations are queued and return at once, except
// Connect, which waits (letting window events run) until the server has
// answered the log-on.
//
// The log-on name and password go to the server only as its USER and PASS
// commands (over TLS when the server offers it), never into an address, an
// event or a file. A file is fetched in binary into a temporary file beside
// its local file and renamed over it only when the whole file has arrived
// (DownloadFile): the local name itself is replaced, a link of that name
// too, never the file a link leads to, and a file the user made read-only
// is not replaced. What else the server sends is held in memory up to a
// size: a name list up to kLargestFtpListingBytes, the replies to one
// operation up to kLargestFtpRepliesBytes (past them it ends with the
// refusal as its error text).
class FtpClient : public QObject {
  Q_OBJECT

 public:
  explicit FtpClient(QObject* parent = nullptr);
  // Ends the work in progress and closes the connection; no event follows.
  ~FtpClient() override;

  // The server of the next Connect: "name" or "name:port" (port 21 by default).
  void SetHost(const QString& host) { host_ = host; }
  const QString& Host() const { return host_; }
  void SetUserName(const QString& name) { user_ = name; }
  const QString& UserName() const { return user_; }
  void SetPassword(const QString& password) { password_ = password; }

  // The number of a RunTimeError of an operation ended by Cancel.
  static constexpr int kErrCancelled = kFtpCancelled;
  // The number of a RunTimeError of a host that took the connection but gave
  // no answer in time.
  static constexpr int kErrNoAnswer = 28;
  // The number of a RunTimeError of a refused log-on.
  static constexpr int kErrLogOnRefused = 67;
  // The number of a RunTimeError of a server whose replies are no FTP
  // replies, or more of them than one operation takes.
  static constexpr int kErrServerReply = 8;

  // How long Connect waits for the connection and the server's greeting, in
  // seconds (20 unless set).
  void SetAnswerSeconds(long seconds) { answer_seconds_ = seconds; }

  // Opens the connection and logs on, then raises Connected. Throws
  // RunTimeError 10057 when the host cannot be found or refuses the
  // connection, kErrNoAnswer ("No answer from <host>") when it gives no
  // answer in time, kErrLogOnRefused with the server's reply ("530 Login
  // incorrect.") when it refuses the log-on, kErrServerReply when its
  // replies are no FTP replies or too long, kErrCancelled after Cancel, and
  // otherwise the library's error code and text. A failed connect leaves the
  // client disconnected.
  void Connect();
  bool IsConnected() const { return connected_; }

  // Ends the operations under way and queued: a waiting Connect throws
  // kErrCancelled at once, the others finish with that error (a Get in the
  // middle of its file removes what had arrived; the local file stays as it
  // was). Operations started afterwards run as usual.
  void Cancel();

  // The remote folder: set before ChangeDirectory, List and Get; after a
  // change of folder it holds the folder that the server reports.
  void SetRemoteDirectory(const QString& directory) { directory_ = directory; }
  const QString& RemoteDirectory() const { return directory_; }

  // Changes to the remote folder: Done(4).
  void ChangeDirectory();
  // Lists the names in the remote folder (every name; the caller filters):
  // DirItem once a name, then Done(11). A name list larger than
  // kLargestFtpListingBytes ends as it arrives, with error 63 and no name.
  void List();

  // The file to fetch from the remote folder, and the path to write it to.
  void SetRemoteFile(const QString& name) { remote_file_ = name; }
  const QString& RemoteFile() const { return remote_file_; }
  void SetLocalFile(const QString& path) { local_file_ = path; }
  const QString& LocalFile() const { return local_file_; }
  // The largest file Get keeps, in bytes (0, the default, for no limit): a
  // larger one ends its transfer as it arrives, with the library's error 63.
  void SetMaxFileSize(qint64 bytes) { max_file_bytes_ = bytes; }
  // Fetches the remote file into the local file: Progress as data arrives,
  // then Done(12). A failed get leaves any earlier local file unchanged.
  void Get();

  // Closes the connection: Disconnected, then Done(9).
  void Disconnect();

 signals:
  void Connected();
  // One name of a listing.
  void DirItem(const QString& Item);
  void Disconnected();
  // An operation has finished: its code (4, 9, 11, 12), and 0 and an empty
  // text, or the error's number and text (10057 without a connection).
  void Done(qint32 LastMethod, qint32 ErrorCode, const QString& ErrorString);
  // The bytes of the file received so far.
  void Progress(qint32 Bytes);

 private:
  class Worker;
  struct Job;
  struct ConnectWait;

  void Post(Job job);
  void Finish(int method, int error, const QString& text);

  QString host_;
  QString user_;
  QString password_;
  QString directory_;
  QString remote_file_;
  QString local_file_;
  bool connected_ = false;
  long answer_seconds_ = 20;
  qint64 max_file_bytes_ = 0;
  uint64_t next_job_ = 0;
  std::shared_ptr<ConnectWait> wait_;  // the Connect waiting, if any
  std::unique_ptr<Worker> worker_;
};

}  // namespace tavex
