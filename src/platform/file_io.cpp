#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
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
  // Takes another descriptor, closing the one it had.
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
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

bool IsFolderNotWritableError(int error_number) {
  return error_number == EACCES || error_number == EPERM || error_number == EROFS;
}

int CreateTemporaryBeside(const fs::path& file, fs::path& temp, std::string& error,
                          int* error_number) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::random_device random;
  for (int attempt = 0; attempt < 10; ++attempt) {
    char digits[kTemporaryRandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
    std::string temp_name = "~";
    temp_name.append(file.filename().string()).append(kTemporaryMark);
    temp_name.append(digits).append(".tmp");
    temp = folder / temp_name;
    BeforeChange();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // Held while the descriptor (or a copy of it) is open. Where the file
      // system has no locks the clean-up cannot take one either, and leaves
      // the file.
      [[maybe_unused]] const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  const int cause = errno;
  if (error_number) *error_number = cause;
  if (IsFolderNotWritableError(cause))
    error = "Cannot write " + file.string() + ": the folder " + folder.string() +
            " cannot be written (" + ErrorText(cause) + ")";
  else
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
  // A copy of the descriptor keeps the temporary file locked from its
  // closing until it has been renamed (the lock goes with the last copy).
  Descriptor lock(-1);
  auto fail = [&](const std::string& what, int error_number) {
    ::unlink(temp.c_str());
    fd.Close();
    lock.Close();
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
  lock.Reset(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
  if (lock.get() < 0) return fail("Cannot write " + temp.string(), errno);
  BeforeChange();
  if (const int close_error = fd.Close(); close_error != 0)
    return fail("Cannot write " + temp.string(), close_error);

  // 3. The temporary file takes the file's place, and its lock goes.
  BeforeChange();
  if (::rename(temp.c_str(), path.c_str()) != 0)
    return fail("Cannot replace " + path.string(), errno);
  lock.Close();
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

bool IsProgramTemporaryName(const std::string& name) {
  return TemporaryFileTarget(name).has_value() || name == kWriteProbeName;
}

uint64_t FilesWritten() {
  return files_written.load(std::memory_order_relaxed);
}

void NoteFileWritten() {
  files_written.fetch_add(1, std::memory_order_relaxed);
}

std::optional<std::string> TemporaryFileTarget(const std::string& name) {
  constexpr std::string_view kMark = kTemporaryMark, kEnd = ".tmp";
  constexpr size_t kTail = kMark.size() + kTemporaryRandomDigits + kEnd.size();
  if (name.size() < 1 + 1 + kTail || name.front() != '~' || !name.ends_with(kEnd))
    return std::nullopt;
  const size_t mark = name.size() - kTail;
  if (name.compare(mark, kMark.size(), kMark) != 0) return std::nullopt;
  for (size_t i = mark + kMark.size(); i < name.size() - kEnd.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i])) && (name[i] < 'a' || name[i] > 'f'))
      return std::nullopt;
  return name.substr(1, mark - 1);
}

bool IsAtomicWriteTemporaryName(const std::string& name) {
  return TemporaryFileTarget(name).has_value();
}

namespace {

// Removes one file of the program's own that a crash left: a regular file
// last written at least `min_age` ago whose lock can be taken at once (a
// writer holds it until its file is renamed). True when it was removed.
bool RemoveIfStale(const fs::path& path, fs::file_time_type::duration min_age) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EACCES)
    fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  Descriptor file(fd);
  struct stat opened {};
  if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
  const auto written = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(opened.st_mtim.tv_sec) +
          std::chrono::nanoseconds(opened.st_mtim.tv_nsec)));
  if (std::chrono::system_clock::now() - written < min_age) return false;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return false;
  // Still the file that was opened, under the same name.
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
      named.st_ino != opened.st_ino)
    return false;
  return ::unlink(path.c_str()) == 0;
}

}  // namespace

int RemoveStaleTemporaryFiles(const fs::path& folder, fs::file_time_type::duration min_age,
                              const std::vector<std::string>& subfolders) {
  int removed = 0;
  // `of`: only the temporary files of that file name; none for all.
  auto sweep = [&](const fs::path& dir, const std::optional<std::string>& of = std::nullopt) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      const std::string name = entry.path().filename().string();
      if (!IsProgramTemporaryName(name)) continue;
      if (of && TemporaryFileTarget(name) != of) continue;
      if (RemoveIfStale(entry.path(), min_age)) ++removed;
    }
  };
  sweep(folder);
  for (const std::string& subfolder : subfolders)
    sweep(folder / subfolder);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // A linked file is rewritten beside the file the link leads to.
    std::error_code entry_error;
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
