#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tavex {

// Counts the bytes a document being read holds against a limit, so that a
// reader stops at the moment the limit is passed, before it allocates what
// would pass it.
class HeldBytes {
 public:
  explicit HeldBytes(size_t limit) : limit_(limit) {}

  // Takes `bytes` more; false, taking nothing, when that would pass the limit.
  bool Take(size_t bytes) {
    if (bytes > limit_ - held_) {
      passed_ = true;
      return false;
    }
    held_ += bytes;
    return true;
  }
  void Give(size_t bytes) { held_ -= std::min(bytes, held_); }

  // Makes room in `v` for one more element, counting its new storage while
  // the old is still held (as it is while the elements move); false, leaving
  // `v` as it was, when that would pass the limit.
  template <typename T>
  bool RoomForOne(std::vector<T>& v) {
    if (v.size() < v.capacity()) return true;
    const size_t old_capacity = v.capacity();
    const size_t capacity = std::max<size_t>(1, old_capacity * 2);
    if (!Take(capacity * sizeof(T))) return false;
    v.reserve(capacity);
    Give(old_capacity * sizeof(T));
    return true;
  }

  // Whether a Take or RoomForOne was refused.
  bool Passed() const { return passed_; }

 private:
  size_t limit_;
  size_t held_ = 0;
  bool passed_ = false;
};

}  // namespace tavex
