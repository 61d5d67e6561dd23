#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>

namespace tavex {
namespace {

// A unit that runs out of memory, on a worker or on the calling thread,
// drops the rest of its job; Finish throws on the calling thread, and the
// pool takes the next job whole.
TEST(WorkerPool, AUnitThatThrowsEndsItsJobAndFinishThrowsIt) {
  constexpr size_t kUnits = 100000;
  const struct {
    int workers;
    bool paced;
  } cases[] = {{0, false}, {3, false}, {3, true}};
  for (const auto& c : cases) {
    WorkerPool pool(c.workers);
    Pacer pacer = c.paced ? Pacer([] { return true; }, std::chrono::milliseconds(1)) : Pacer();
    std::atomic<size_t> ran{0};
    pool.Start(kUnits, [&](size_t unit) {
      if (unit == 10) throw std::bad_alloc();
      ++ran;
    });
    EXPECT_THROW(pool.Finish(pacer), std::bad_alloc) << c.workers << " workers";
    // Run in order on the calling thread, the units after it never begin.
    if (c.workers == 0) {
      EXPECT_EQ(ran.load(), 10u);
    }
    ran = 0;
    pool.Start(kUnits, [&](size_t) { ++ran; });
    EXPECT_TRUE(pool.Finish(pacer));
    EXPECT_EQ(ran.load(), kUnits) << c.workers << " workers";
  }
}

}  // namespace
}  // namespace tavex
