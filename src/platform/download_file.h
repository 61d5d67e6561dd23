#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tavex {

// What a download may be: the most bytes it keeps (0 for no limit), and
// whether an empty one is refused.
struct DownloadLimits {
  uint64_t largest = 0;
  bool refuse_empty = false;

  // Whether `more` bytes after the `held` ones (no more than the largest
  // size) take a download past its largest size.
  bool Passes(uint64_t held, uint64_t more) const { return largest > 0 && more > largest - held; }
};

// A file that comes in over the network, written to disk as it arrives: a
// temporary file of the program's own (CreateTemporaryBeside) beside the
// name it is kept under, open from the first byte until it has been renamed
// over that name, so that memory holds none of it and a download that ends
// early leaves nothing. Every download of the program (a stat file, a
// program a link leads to, a document) is kept through it.
//
// The name is replaced itself: a symbolic link of that name is replaced by
// the file, and the file it leads to is left alone, so a download never
// writes outside the folder of its name. A file of that name the user made
// read-only (RefuseProtectedFile) is not replaced.
//
// Every call but Flush runs on one thread; Flush may run on another, while
// the first calls nothing.
class DownloadFile {
 public:
  DownloadFile() = default;
  ~DownloadFile() { Discard(); }
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  // Opens a new temporary file beside `path`, where the download is to be
  // kept; `limits` hold for it. Returns an error text (a protected file of
  // that name, a folder that cannot be written), empty when it is open.
  std::string Begin(const std::filesystem::path& path, DownloadLimits limits);

  // The length a server declares before the bytes: past the largest size,
  // the download is refused at once and its temporary removed. Returns the
  // refusal ("setup.exe is larger than 1048576 bytes, so it was not kept"),
  // empty when it may come.
  std::string Declare(uint64_t length);

  // Writes bytes as they arrive. Returns an error text when they take the
  // download past its largest size (that refusal) or cannot be written, and
  // then the temporary is removed; empty otherwise.
  std::string Write(const char* data, size_t size);

  // Flushes what was written to disk: the slow step of a large download,
  // which may run on another thread. Returns an error text, and then the
  // temporary is removed.
  std::string Flush();

  // Keeps the download under `path` (a name in the folder of the one given
  // to Begin; empty for that one): flushes it if Flush has not, renames the
  // temporary over the name and only then closes it. An empty download is
  // refused when the limits say so. Returns an error text, and then nothing
  // is kept and the name is left as it was.
  std::string Keep(const std::filesystem::path& path = {});

  // Removes the temporary file: nothing of the download is kept.
  void Discard();

  // Whether a temporary file is open, the bytes written to it, and its path.
  bool IsOpen() const { return fd_ >= 0; }
  uint64_t Bytes() const { return bytes_; }
  const std::filesystem::path& Temporary() const { return temp_; }

  // The refusal of a download larger than `largest` bytes, named by `name`.
  static std::string TooLargeText(const std::string& name, uint64_t largest);

 private:
  std::string Refuse(std::string why);

  std::filesystem::path path_;
  std::filesystem::path temp_;
  DownloadLimits limits_;
  int fd_ = -1;
  uint64_t bytes_ = 0;
  bool flushed_ = false;
};

}  // namespace tavex
