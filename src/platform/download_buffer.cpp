/*
 * Collects a download in a string, checking each block against the limit before appending it, so
 * what is held never passes the largest size; a refusal lasts until Clear.
 */
#include "platform/download_buffer.h"

#include <utility>

namespace tavex {

DownloadBuffer::DownloadBuffer(std::string name, uint64_t largest)
    : name_(std::move(name)), limits_{largest, false} {}

std::string DownloadBuffer::TooLargeText(std::string_view name, uint64_t largest) {
  return std::string(name) + " is larger than " + std::to_string(largest) +
         " bytes, so nothing of it was kept";
}

std::string DownloadBuffer::Refuse() {
  Clear();
  // Set after Clear, which resets the flag.
  refused_ = true;
  return TooLargeText(name_, limits_.largest);
}

std::string DownloadBuffer::Declare(uint64_t length) {
  if (refused_ || limits_.Passes(0, length)) return Refuse();
  return "";
}

std::string DownloadBuffer::Append(const char* data, size_t size) {
  if (refused_ || limits_.Passes(data_.size(), size)) return Refuse();
  data_.append(data, size);
  return "";
}

void DownloadBuffer::Clear() {
  // Swapping with a temporary frees the memory, which std::string::clear may keep.
  std::string().swap(data_);
  refused_ = false;
}

}  // namespace tavex
