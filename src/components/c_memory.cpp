/*
 * Keeps a zero-filled heap block behind an integer handle, which is the address of a Block record.
 * AllocateMemory or SetHandle supplies the block, and FreeMemory, also run by the destructor,
 * deletes it.
 */
#include "components/c_memory.h"

#include <memory>

namespace tavex {

namespace {

struct Block {
  size_t size;
  std::unique_ptr<uint8_t[]> bytes;
};

Block* BlockOf(uintptr_t handle) {
  return reinterpret_cast<Block*>(handle);
}

}  // namespace

void cMemory::SetHandle(uintptr_t handle) {
  FreeMemory();
  handle_ = handle;
}

void* cMemory::Pointer() {
  if (!handle_) return nullptr;
  if (!locked_) LockMemory();
  return locked_;
}

size_t cMemory::Size() const {
  return handle_ ? BlockOf(handle_)->size : 0;
}

bool cMemory::AllocateMemory(int32_t lSize, uint32_t /*dwFlags*/) {
  FreeMemory();
  if (lSize < 0) return false;
  const auto size = static_cast<size_t>(lSize);
  // A size of 0 still gets one byte, while Size reports 0.
  auto* block = new Block{size, std::make_unique<uint8_t[]>(size == 0 ? 1 : size)};
  handle_ = reinterpret_cast<uintptr_t>(block);
  return true;
}

bool cMemory::LockMemory() {
  if (!handle_ || locked_) return false;
  locked_ = BlockOf(handle_)->bytes.get();
  return locked_ != nullptr;
}

void cMemory::UnlockMemory() {
  if (handle_ && locked_) locked_ = nullptr;
}

void cMemory::FreeMemory() {
  if (!handle_) return;
  // Must come before handle_ is cleared: UnlockMemory does nothing without a handle, and locked_
  // would keep the old address.
  UnlockMemory();
  delete BlockOf(handle_);
  handle_ = 0;
}

void cMemory::ReleaseDontFreeMemory() {
  UnlockMemory();
  handle_ = 0;
}

}  // namespace tavex
