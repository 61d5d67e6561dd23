#pragma once

#include <cstddef>
#include <cstdint>

namespace tavex {

// The owner of one block of memory, held by a handle and locked for its
// address. Ordinary memory stands in for the platform's global memory: a
// block is always zero-filled and never moves, so the flags of an
// allocation are kept for nothing.
class cMemory {
 public:
  cMemory() = default;
  ~cMemory() { FreeMemory(); }
  cMemory(const cMemory&) = delete;
  cMemory& operator=(const cMemory&) = delete;

  // The block's handle, 0 when none.
  uintptr_t Handle() const { return handle_; }
  // Frees the held block, then takes `handle`: a block another cMemory gave
  // up with ReleaseDontFreeMemory (or 0).
  void SetHandle(uintptr_t handle);
  // 0 without a block; otherwise the block's address, locking it first.
  void* Pointer();
  // The block's size in bytes, 0 without one.
  size_t Size() const;

  // Frees any held block and allocates `lSize` zeroed bytes; false for a
  // negative size.
  bool AllocateMemory(int32_t lSize, uint32_t dwFlags);
  // Locks a held, unlocked block; false without a block or when locked
  // already (the first address stays).
  bool LockMemory();
  void UnlockMemory();
  void FreeMemory();
  // Unlocks and gives the block up without freeing it: the caller owns its
  // handle now.
  void ReleaseDontFreeMemory();

 private:
  uintptr_t handle_ = 0;
  void* locked_ = nullptr;
};

}  // namespace tavex
