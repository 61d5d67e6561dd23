#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

namespace tavex {

namespace fs = std::filesystem;

namespace {

std::atomic<uint64_t> files_written{0};

std::string ErrorText(int error_number) {
  return std::strerror(error_number);
}

// Closes a descriptor once, whatever path the function takes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes the descriptor; returns 0 or the errno of a failed close.
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Whether a failed flush means only that the file system cannot flush a
// folder, which is no fault of the write.
bool SyncNotSupported(int error_number) {
  return error_number == EINVAL || error_number == ENOTSUP || error_number == EROFS;
}

// The file that a path leads to through its symbolic links, if any; `target`
// is the path itself when it is no link (or does not exist). Returns an error
// text for a link that cannot be read or a loop of links.
std::string LinkTarget(const fs::path& path, fs::path& target) {
  constexpr int kMaxLinks = 40;
  target = path;
  for (int links = 0;; ++links) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return "";
    if (links == kMaxLinks) return "Cannot replace " + path.string() + ": " + ErrorText(ELOOP);
    const fs::path link = fs::read_symlink(target, ec);
    if (ec) return "Cannot read the link " + target.string() + ": " + ec.message();
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
}

}  // namespace

DiskSyncCalls& DiskSync() {
  static DiskSyncCalls calls{::fsync, ::fsync, nullptr};
  return calls;
}

namespace {

// The test hook before a change of the disk.
void BeforeChange() {
  if (DiskSync().before_change) DiskSync().before_change();
}

}  // namespace

std::optional<unsigned> FilePermissions(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<unsigned>(info.st_mode & 07777);
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<std::string> {
    if (error) *error = "Cannot read " + path.string() + ": " + reason;
    return std::nullopt;
  };
  // Non-blocking, so that a pipe without a writer does not hang the program.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return fail(ErrorText(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail(ErrorText(errno));
  if (S_ISDIR(info.st_mode)) return fail("it is a folder");
  if (!S_ISREG(info.st_mode)) return fail("it is not a regular file");
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ErrorText(errno));
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

int CreateTemporaryBeside(const fs::path& file, fs::path& temp, std::string& error,
                          int* error_number) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::random_device random;
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string temp_name = "~";
    temp_name.append(file.filename().string()).append(".");
    temp_name.append(std::to_string(random() % 1000000)).append(".tmp");
    temp = folder / temp_name;
    BeforeChange();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  const int cause = errno;
  if (error_number) *error_number = cause;
  error = "Cannot write " + temp.string() + ": " + ErrorText(cause);
  return -1;
}

std::string RefuseProtectedFile(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
  // The bits themselves: a privileged user, whom they do not stop, keeps off too.
  const bool no_write_bit = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  const bool denied = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
                      (errno == EACCES || errno == EPERM);
  if (!no_write_bit && !denied) return "";
  return path.string() + " is read-only, so it was left as it is: nothing was written.";
}

std::string WriteFileAtomically(const fs::path& link_or_file, const std::string& bytes,
                                bool* replaced, std::optional<unsigned> mode) {
  if (replaced) *replaced = false;
  // 0. A symbolic link stays a link: the file it leads to is rewritten. An
  //    existing file keeps its permission bits and, where allowed, its owner;
  //    one the user made read-only is not replaced (the rename would need
  //    only the folder's permission).
  fs::path path;
  if (std::string error = LinkTarget(link_or_file, path); !error.empty()) return error;
  if (!RefuseProtectedFile(path).empty()) return RefuseProtectedFile(link_or_file);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

  // 1. A new temporary file beside the file.
  fs::path temp;
  std::string error;
  Descriptor fd(CreateTemporaryBeside(path, temp, error));
  if (fd.get() < 0) return error;
  auto fail = [&](const std::string& what, int error_number) {
    fd.Close();
    ::unlink(temp.c_str());
    return what + ": " + ErrorText(error_number);
  };
  if (exists) {
    // Only a privileged user can give a file away; others keep their own.
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      [[maybe_unused]] const int owned = ::fchown(fd.get(), existing.st_uid, existing.st_gid);
    }
  }
  if (mode || exists) {
    BeforeChange();
    if (::fchmod(fd.get(), mode ? *mode & 07777 : existing.st_mode & 07777) != 0)
      return fail("Cannot write " + temp.string(), errno);
  }

  // 2. The bytes, flushed to disk, and the descriptor closed on every path.
  size_t written = 0;
  while (written < bytes.size()) {
    BeforeChange();
    const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("Cannot write " + temp.string(), errno);
    }
    written += static_cast<size_t>(n);
  }
  BeforeChange();
  if (DiskSync().sync_file(fd.get()) != 0) return fail("Cannot write " + temp.string(), errno);
  BeforeChange();
  if (const int close_error = fd.Close(); close_error != 0)
    return fail("Cannot write " + temp.string(), close_error);

  // 3. The temporary file takes the file's place.
  BeforeChange();
  if (::rename(temp.c_str(), path.c_str()) != 0)
    return fail("Cannot replace " + path.string(), errno);
  if (replaced) *replaced = true;
  NoteFileWritten();

  // 4. The folder's new entry goes to disk too.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int sync_error = 0;
  if (dir.get() >= 0) BeforeChange();
  if (dir.get() < 0)
    sync_error = errno;
  else if (DiskSync().sync_folder(dir.get()) != 0)
    sync_error = errno;
  if (sync_error != 0 && !SyncNotSupported(sync_error))
    return path.string() + " was written, but its folder " + folder.string() +
           " could not be flushed to disk: " + ErrorText(sync_error);
  return "";
}

namespace {

// The temporary file of a stat-file download as earlier versions received
// it, "~<name>.01." and six letters or digits ("~wk05.01.Ab3xYz").
bool IsOldDownloadTemporaryName(const std::string& name) {
  constexpr size_t kRandom = 6;
  constexpr std::string_view kStat = ".01.";
  if (name.size() < 1 + 1 + kStat.size() + kRandom || name.front() != '~') return false;
  const size_t random = name.size() - kRandom;
  if (name.compare(random - kStat.size(), kStat.size(), kStat) != 0) return false;
  for (size_t i = random; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

}  // namespace

bool IsProgramTemporaryName(const std::string& name) {
  return IsAtomicWriteTemporaryName(name) || IsOldDownloadTemporaryName(name) ||
         name == kWriteProbeName;
}

uint64_t FilesWritten() {
  return files_written.load(std::memory_order_relaxed);
}

void NoteFileWritten() {
  files_written.fetch_add(1, std::memory_order_relaxed);
}

bool IsAtomicWriteTemporaryName(const std::string& name) {
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() < 1 + 1 + 1 + 1 + kEnd.size() || name.front() != '~' || !name.ends_with(kEnd))
    return false;
  const std::string_view stem(name.data(), name.size() - kEnd.size());
  const size_t dot = stem.rfind('.');
  if (dot == std::string_view::npos || dot < 2 || dot + 1 == stem.size()) return false;
  for (size_t i = dot + 1; i < stem.size(); ++i)
    if (stem[i] < '0' || stem[i] > '9') return false;
  return true;
}

int RemoveStaleTemporaryFiles(const fs::path& folder, fs::file_time_type::duration min_age) {
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  // `of`: only the temporary files of that file name; empty for all.
  auto sweep = [&](const fs::path& dir, const std::string& of = "") {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      std::error_code entry_error;
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file(entry_error) || entry.is_symlink(entry_error) ||
          !IsProgramTemporaryName(name))
        continue;
      if (!of.empty() && !(IsAtomicWriteTemporaryName(name) && name.starts_with("~" + of + ".") &&
                           IsAtomicWriteTemporaryName("~x" + name.substr(1 + of.size()))))
        continue;
      const auto written = entry.last_write_time(entry_error);
      if (entry_error || now - written < min_age) continue;
      if (fs::remove(entry.path(), entry_error)) ++removed;
    }
  };
  sweep(folder);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code entry_error;
    if (entry.is_directory(entry_error) && !entry.is_symlink(entry_error)) sweep(entry.path());
    // A linked file is rewritten beside the file the link leads to.
    if (!entry.is_symlink(entry_error) || !entry.is_regular_file(entry_error)) continue;
    fs::path target;
    if (!LinkTarget(entry.path(), target).empty()) continue;
    const fs::path target_folder = target.has_parent_path() ? target.parent_path() : ".";
    if (fs::equivalent(target_folder, folder, entry_error)) continue;
    sweep(target_folder, target.filename().string());
  }
  return removed;
}

}  // namespace tavex
