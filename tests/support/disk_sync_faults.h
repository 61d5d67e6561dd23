#pragma once

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/file_io.h"

namespace tavex::testing {

// What the replaced flush calls count and fail.
struct DiskSyncState {
  int file_syncs = 0;
  int file_error = 0;
  int fail_from = 1;
  int fail_to = INT_MAX;
  int folder_error = 0;
};

// Replaces the calls that flush written files to disk for the life of the
// object: counts the file flushes (one for each file written whole) and fails
// the chosen ones, or every folder flush, with an error number.
class DiskSyncFaults {
 public:
  DiskSyncFaults() : saved_(DiskSync()) {
    state_ = DiskSyncState{};
    DiskSync().sync_file = [](int fd) {
      const int call = ++state_.file_syncs;
      if (state_.file_error != 0 && call >= state_.fail_from && call <= state_.fail_to) {
        errno = state_.file_error;
        return -1;
      }
      return ::fsync(fd);
    };
    DiskSync().sync_folder = [](int fd) {
      if (state_.folder_error != 0) {
        errno = state_.folder_error;
        return -1;
      }
      return ::fsync(fd);
    };
  }
  ~DiskSyncFaults() { DiskSync() = saved_; }
  DiskSyncFaults(const DiskSyncFaults&) = delete;
  DiskSyncFaults& operator=(const DiskSyncFaults&) = delete;

  // Fails the file flushes numbered `from` to `to` (counted from 1).
  void FailFiles(int error, int from = 1, int to = INT_MAX) {
    state_.file_error = error, state_.fail_from = from, state_.fail_to = to;
  }
  void FailFolders(int error) { state_.folder_error = error; }
  int file_syncs() const { return state_.file_syncs; }

 private:
  static inline DiskSyncState state_;
  DiskSyncCalls saved_;
};

}  // namespace tavex::testing
