#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/download_file.h"

namespace tavex {

// A download held in memory (a page, a picture, a version file, a server's
// listing), taken as it arrives up to its largest size: past that size, by
// the length a server declares or by the bytes that came, it is refused at
// once, and then it holds nothing and takes nothing more. Every read into
// memory counts its bytes here, as a read into a file does in DownloadFile.
class DownloadBuffer {
 public:
  // `name` names the download in its refusal ("The listing of /pub/stats on
  // host"); `largest` is its largest size in bytes, 0 for no limit.
  explicit DownloadBuffer(std::string name = {}, uint64_t largest = 0);

  // The length a server declares before the bytes. Returns the refusal of a
  // length past the largest size (and then it holds nothing), empty when the
  // bytes may come.
  std::string Declare(uint64_t length);

  // Takes bytes as they arrive. Returns the refusal when they take the
  // download past its largest size, or when it was refused before (and then
  // it holds nothing); empty otherwise.
  std::string Append(const char* data, size_t size);

  // The bytes taken so far; empty once refused.
  const std::string& Data() const { return data_; }
  bool Refused() const { return refused_; }
  uint64_t Largest() const { return limits_.largest; }

  // Drops what it holds, its memory too, for a new download of the same name and size.
  void Clear();

  // The refusal of a download larger than `largest` bytes, named by `name`:
  // "<name> is larger than <largest> bytes, so nothing of it was kept".
  static std::string TooLargeText(std::string_view name, uint64_t largest);

 private:
  std::string Refuse();

  std::string name_;
  DownloadLimits limits_;
  std::string data_;
  bool refused_ = false;
};

}  // namespace tavex
