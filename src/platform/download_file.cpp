#include "platform/download_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"

namespace tavex {

namespace fs = std::filesystem;

std::string DownloadFile::TooLargeText(const std::string& name, uint64_t largest) {
  return name + " is larger than " + std::to_string(largest) + " bytes, so it was not kept";
}

std::string DownloadFile::Refuse(std::string why) {
  Discard();
  return why;
}

std::string DownloadFile::Begin(const fs::path& path, DownloadLimits limits) {
  Discard();
  path_ = path;
  limits_ = limits;
  bytes_ = 0;
  flushed_ = false;
  // A file of that name the user protects stays; a link of that name is
  // replaced itself, whatever it leads to.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    if (std::string refusal = RefuseProtectedFile(path); !refusal.empty()) return refusal;
  std::string error;
  int cause = 0;
  fd_ = CreateTemporaryBeside(path, temp_, error, &cause);
  // The cause first: it stays in sight before a long name.
  if (fd_ < 0 && IsFolderNotWritableError(cause)) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return std::strerror(cause) + (": the folder " + folder.string() + " cannot be written");
  }
  if (fd_ < 0) return std::strerror(cause) + (": cannot write " + temp_.string());
  return "";
}

std::string DownloadFile::Declare(uint64_t length) {
  if (limits_.Passes(0, length))
    return Refuse(TooLargeText(path_.filename().string(), limits_.largest));
  return "";
}

std::string DownloadFile::Write(const char* data, size_t size) {
  if (fd_ < 0) return "Cannot write " + path_.string() + ": the download has ended";
  if (limits_.Passes(bytes_, size))
    return Refuse(TooLargeText(path_.filename().string(), limits_.largest));
  for (size_t written = 0; written < size;) {
    const ssize_t n = ::write(fd_, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int cause = errno;
      return Refuse(std::strerror(cause) + (": cannot write " + temp_.string()));
    }
    written += static_cast<size_t>(n);
  }
  bytes_ += size;
  return "";
}

std::string DownloadFile::Flush() {
  if (fd_ < 0) return "Cannot write " + path_.string() + ": the download has ended";
  if (DiskSync().sync_file(fd_) != 0) {
    const int cause = errno;
    return Refuse(std::strerror(cause) + (": cannot write " + temp_.string()));
  }
  flushed_ = true;
  return "";
}

std::string DownloadFile::Keep(const fs::path& path) {
  const fs::path target = path.empty() ? path_ : path;
  if (fd_ < 0) return "Cannot write " + target.string() + ": the download has ended";
  // 1. What the limits refuse.
  if (limits_.refuse_empty && bytes_ == 0)
    return Refuse(target.filename().string() + " is empty, so it was not kept");
  // 2. The bytes on disk, and a file the user protects (since Begin) left alone.
  if (!flushed_)
    if (std::string error = Flush(); !error.empty()) return error;
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    if (std::string refusal = RefuseProtectedFile(target); !refusal.empty()) return Refuse(refusal);
  // 3. The temporary takes the name, still open, and is closed only then.
  if (::rename(temp_.c_str(), target.c_str()) != 0) {
    const int cause = errno;
    return Refuse(std::strerror(cause) + (": cannot replace " + target.string()));
  }
  ::close(fd_);  // flushed already: a failed close loses nothing
  fd_ = -1;
  temp_.clear();
  NoteFileWritten();
  return "";
}

void DownloadFile::Discard() {
  if (fd_ < 0) return;
  ::unlink(temp_.c_str());
  ::close(fd_);
  fd_ = -1;
  temp_.clear();
}

}  // namespace tavex
