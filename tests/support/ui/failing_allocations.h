#pragma once

#include <cstddef>

namespace tavex::testing {

// For the life of the object, every allocation through operator new of at
// least `bytes` bytes fails with std::bad_alloc, as it does when memory runs
// out; smaller ones go on. The window tests' program replaces operator new
// for it (failing_allocations.cpp); it allocates with malloc otherwise.
class FailingAllocations {
 public:
  explicit FailingAllocations(size_t bytes);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // How many allocations failed so far.
  static size_t Failed();
};

}  // namespace tavex::testing
