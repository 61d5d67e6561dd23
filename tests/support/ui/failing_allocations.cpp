#include "support/ui/failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> fail_from{0};  // 0: nothing fails
std::atomic<size_t> failed{0};

}  // namespace

// The program's operator new: malloc, or a failure while a FailingAllocations
// lives. The default operator delete frees with free(), which matches.
void* operator new(size_t size) {
  const size_t from = fail_from.load(std::memory_order_relaxed);
  if (from != 0 && size >= from) {
    failed.fetch_add(1, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

namespace tavex::testing {

FailingAllocations::FailingAllocations(size_t bytes) {
  fail_from.store(bytes);
}

FailingAllocations::~FailingAllocations() {
  fail_from.store(0);
}

size_t FailingAllocations::Failed() {
  return failed.load();
}

}  // namespace tavex::testing
