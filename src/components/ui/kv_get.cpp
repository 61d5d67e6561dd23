/*
 * Runs downloads over one shared QNetworkAccessManager and turns finished bytes into text, a
 * picture or a saved file. GetURL checks a request, picks memory or disk as its destination and
 * enters it in requests_ under its handle; the read's signals then lead to OnStatus and Complete.
 * Complete takes the entry out of the map, has Deliver convert the data by document type and emits
 * DocReceived or Error. CancelURL takes the same entry out early, so a handle missing from the map
 * means there is nothing left to report.
 */
#include "components/ui/kv_get.h"

#include <QAuthenticator>
#include <QNetworkReply>
#include <algorithm>
#include <limits>

#include "components/download.h"
#include "components/html_to_text.h"
#include "platform/download_buffer.h"
#include "platform/download_file.h"
#include "platform/run_time_error.h"
#include "platform/typed_text.h"
#include "platform/ui/ansi_text.h"

namespace tavex {

namespace {

// Saturates instead of wrapping: a count of 3,000,000,000 bytes is reported as 2,147,483,647
// rather than as a negative number.
qint32 Clamp32(qint64 value) {
  return static_cast<qint32>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                                std::numeric_limits<qint32>::max()));
}

qint16 Clamp16(long long value) {
  return static_cast<qint16>(std::clamp<long long>(value, -32768, 32767));
}

}  // namespace

KvGet::KvGet(std::filesystem::path program_folder, QObject* parent)
    : QObject(parent), program_folder_(std::move(program_folder)), url_(kDefaultHomePage) {
  connect(&network_, &QNetworkAccessManager::authenticationRequired, this,
          [this](QNetworkReply* reply, QAuthenticator* authenticator) {
            // Answered once; asked again, the log-on was refused and the request fails.
            static constexpr char kAnswered[] = "tavexLogOnAnswered";
            // The mark sits on the reply, so each request gets its own single answer. Returning
            // without filling in the authenticator lets the request fail.
            if (user_.isEmpty() || reply->property(kAnswered).toBool()) return;
            reply->setProperty(kAnswered, true);
            authenticator->setUser(user_);
            authenticator->setPassword(password_);
          });
}

const KvGet::Request& KvGet::Pending(const QString& handle) const {
  const auto it = requests_.find(handle);
  if (it == requests_.end())
    throw RunTimeError(kErrInvalidCall, "Invalid procedure call or argument");
  return it->second;
}

int32_t KvGet::FileType(const QString& sHandle) const {
  return Pending(sHandle).file_type;
}

// Takes effect in Deliver, which switches on this type. The read's destination and byte limit stay
// as GetURL chose them from the earlier type.
void KvGet::SetFileType(const QString& sHandle, int32_t type) {
  Pending(sHandle).file_type = type;
}

QString KvGet::Filename(const QString& sHandle) const {
  return QString::fromStdString(LocalPath(Pending(sHandle).file_name).string());
}

void KvGet::SetFilename(const QString& sHandle, const QString& name) {
  Pending(sHandle).file_name = name;
}

qint16 KvGet::LastStatus(const QString& sHandle) const {
  return Pending(sHandle).read->LastStatus();
}

std::filesystem::path KvGet::LocalPath(const QString& name) const {
  return program_folder_ / name.toStdString();
}

// The defaults change before the handle is checked: a call with type 3 that throws for a duplicate
// handle still leaves 3 as the type for a later call with type 0. The file name is worked out
// afresh each time and does not carry over.
void KvGet::GetURL(QString URL, QString sHandle, int32_t sFileType, QString sFilename) {
  if (sHandle.isEmpty()) sHandle = kDefaultDownloadHandle;
  if (URL.isEmpty()) URL = url_;
  if (sFileType != 0) default_file_type_ = sFileType;
  default_file_name_ =
      sFilename.isEmpty() ? QString::fromStdString(DefaultLocalFile(URL.toStdString())) : sFilename;
  if (requests_.count(sHandle))
    throw RunTimeError(kErrDuplicateKey,
                       "This key is already associated with an element of this collection");
  const int32_t type = default_file_type_;
  // Only the network is read ("file:" and the like never are), and a file is
  // saved only under a plain name.
  std::string refusal;
  // The address is tested first, and the name just for the two types that save a file, so a text
  // or picture request is not refused for its file name.
  if (!IsNetworkAddress(URL.toStdString()))
    refusal =
        "Only a web address (http or https) is downloaded, not " + QuoteTyped(URL.toStdString());
  else if (type == kDocFile || type == kDocHtmlAsTextFile)
    refusal = RefuseDownloadName(default_file_name_.toStdString());
  if (!refusal.empty()) {
    // Queued so that Error arrives after GetURL has returned. The lambda holds copies, since the
    // locals are gone by then, and no entry is made, so the handle stays free.
    QMetaObject::invokeMethod(
        this,
        [this, refusal, sHandle] {
          emit Error(QString::fromStdString(refusal), kErrPathFileAccess, sHandle);
        },
        Qt::QueuedConnection);
    return;
  }
  QUrl address(URL);
  address.setUserInfo({});  // a log-on goes only through SetLogOn
  // A file is written to disk as it arrives; anything else is held in memory
  // up to the size its use takes.
  std::variant<AsyncRead::Memory, AsyncRead::File> into;
  if (type == kDocFile)
    into = AsyncRead::File{LocalPath(default_file_name_), limits_};
  else
    into = AsyncRead::Memory{LargestDocumentBytes(type), DocumentAtText(type, URL.toStdString())};
  auto* read = new AsyncRead(network_, address, std::move(into), this);
  // The limits are copied into the entry, so a later SetDownloadLimits leaves this request alone.
  requests_[sHandle] = Request{type, default_file_name_, URL, limits_, read};
  connect(read, &AsyncRead::StatusChanged, this,
          [this, sHandle](qint16 code, qint64 bytes_read, qint64 bytes_total) {
            OnStatus(sHandle, code, bytes_read, bytes_total);
          });
  connect(read, &AsyncRead::Completed, this, [this, sHandle] { Complete(sHandle); });
}

void KvGet::CancelURL(QString sHandle) {
  if (sHandle.isEmpty()) sHandle = kDefaultDownloadHandle;
  const auto it = requests_.find(sHandle);
  if (it == requests_.end()) return;
  it->second.read->Cancel();
  Retire(it->second.read);
  requests_.erase(it);
}

// Runs inside the read's own signals, hence deleteLater: deleting at once would destroy the sender
// during its emit, and Complete still uses the read afterwards.
void KvGet::Retire(AsyncRead* read) {
  largest_held_ = std::max(largest_held_, read->LargestHeld());
  largest_waiting_ = std::max(largest_waiting_, read->LargestWaiting());
  read->deleteLater();
}

// An exception thrown by a directly connected Progress handler ends the request here, and is
// reported with the status code of the step that raised it.
void KvGet::OnStatus(const QString& handle, qint16 code, qint64 bytes_read, qint64 bytes_total) {
  try {
    emit Progress(QString::fromStdString(DownloadStatusText(code)), code, Clamp32(bytes_read),
                  Clamp32(bytes_total), handle);
  } catch (const RunTimeError& error) {
    CancelURL(handle);
    emit Error(QString::fromStdString(error.description()), code, handle);
  } catch (const std::exception& error) {
    CancelURL(handle);
    emit Error(QString::fromUtf8(error.what()), code, handle);
  }
}

void KvGet::Complete(const QString& handle) {
  const auto it = requests_.find(handle);
  if (it == requests_.end()) return;
  // Copied and erased before any signal goes out, so a handler can start a new request under the
  // same handle without error 457.
  const Request request = it->second;
  requests_.erase(it);
  Retire(request.read);
  AsyncRead& read = *request.read;
  if (!read.Succeeded()) {
    // The most specific reason wins: a refusal by the read itself, then an HTTP status such as
    // 404, reported as code 404, then the general download error.
    if (!read.Refusal().empty()) {
      emit Error(QString::fromStdString(read.Refusal()), kErrPathFileAccess, handle);
    } else if (read.HttpStatus() >= 400) {
      emit Error(QString("The server answered %1 %2")
                     .arg(read.HttpStatus())
                     .arg(QString::fromStdString(VisibleText(read.HttpReason().toStdString()))),
                 Clamp16(read.HttpStatus()), handle);
    } else {
      emit Error(QString::fromStdString(DownloadErrorText(read.LastStatus())), read.LastStatus(),
                 handle);
    }
    return;
  }
  QString document;
  QImage picture;
  try {
    document = Deliver(request, read, picture);
  } catch (const RunTimeError& error) {
    emit Error(QString::fromStdString(error.description()), Clamp16(error.number()), handle);
    return;
  }
  // Emitted outside the try block, so an exception from a handler is not mistaken for a failed
  // delivery.
  emit DocReceived(document, handle, request.file_type, picture);
}

QString KvGet::Deliver(const Request& request, AsyncRead& read, QImage& picture) {
  const std::string& data = read.Data();
  // A page's text, no larger than the page may be: the tags it takes out
  // make it shorter, and its list numbers and line ends longer.
  const auto page_text = [&] {
    // Qualified because the member function HTML2Text would otherwise hide the free one.
    std::string text = tavex::HTML2Text(data);
    const uint64_t largest = LargestDocumentBytes(request.file_type);
    if (text.size() > largest)
      throw RunTimeError(
          kErrPathFileAccess,
          DownloadBuffer::TooLargeText(
              "The text of " + DocumentAtText(request.file_type, request.url.toStdString()),
              largest));
    return text;
  };
  switch (request.file_type) {
    case kDocText:
      return FromAnsi(data);
    case kDocFile:
    case kDocHtmlAsTextFile: {
      // The name may have changed since the request began: checked again.
      const std::string refusal = RefuseDownloadName(request.file_name.toStdString());
      if (!refusal.empty()) {
        // The bytes of a type 3 read are already on disk, so refusing the name must also drop
        // them.
        read.DiscardFile();
        throw RunTimeError(kErrPathFileAccess, refusal);
      }
      const std::filesystem::path path = LocalPath(request.file_name);
      std::string error;
      // A type 3 read already has its file and just keeps it under the final path. Type 4 writes
      // its text now, each step running only if the one before gave no error, with Keep last.
      if (request.file_type == kDocFile) {
        error = read.KeepFile(path);
      } else {
        // The page's text, kept by the same rule as a file.
        const std::string text = page_text() + "\r\n";
        DownloadFile file;
        error = file.Begin(path, request.limits);
        if (error.empty()) error = file.Write(text.data(), text.size());
        if (error.empty()) error = file.Keep();
      }
      if (!error.empty()) throw RunTimeError(kErrPathFileAccess, error);
      return QString::fromStdString(path.string());
    }
    case kDocPicture:
      // The view does not copy the bytes; they stay owned by the read, which outlives this call.
      // Data that cannot be decoded gives a null image.
      picture = QImage::fromData(QByteArrayView(data.data(), static_cast<qsizetype>(data.size())));
      if (picture.isNull()) throw RunTimeError(kErrInvalidPicture, "Invalid picture");
      return {};
    default:
      return FromAnsi(page_text());
  }
}

QString KvGet::HTML2Text(const QString& HTMLString, const QString& SaveAsFile) const {
  const std::filesystem::path save_as =
      SaveAsFile.isEmpty() ? std::filesystem::path() : LocalPath(SaveAsFile);
  // The converter works on bytes, so the text goes through ToAnsi and back; an empty path stands
  // for no file.
  return FromAnsi(tavex::HTML2Text(ToAnsi(HTMLString), save_as));
}

}  // namespace tavex
