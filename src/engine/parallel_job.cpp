/*
 * Runs numbered units of work on threads that claim them from a shared counter, while the calling
 * thread either works too or waits and polls its host. A drop flag tested before each claim ends
 * the workers early, yet a unit already running is completed. Joining waits for the count of
 * working threads to reach zero.
 */
#include "engine/parallel_job.h"

#include <algorithm>

namespace tavex {

Pacer::Pacer(std::function<bool()> poll, std::chrono::milliseconds interval)
    : poll_(std::move(poll)), interval_(std::max(interval, std::chrono::milliseconds(0))) {}

bool Pacer::Poll() {
  if (stopped_) return false;
  if (!poll_) return true;
  const Clock::time_point now = Clock::now();
  // The minimum time point marks that no poll has happened yet, so the first one skips the
  // interval test.
  if (last_ != Clock::time_point::min() && now < Due()) return true;
  last_ = now;
  stopped_ = !poll_();
  return !stopped_;
}

ParallelJob::ParallelJob(size_t count, int workers, std::function<void(size_t)> fn)
    : count_(count), fn_(std::move(fn)) {
  const size_t threads = std::min<size_t>(static_cast<size_t>(std::max(workers, 0)), count);
  // Set before a thread starts, since each worker counts itself out as it ends.
  working_ = threads;
  workers_.reserve(threads);
  for (size_t t = 0; t < threads; ++t)
    workers_.emplace_back([this] {
      Work();
      const std::lock_guard lock(mutex_);
      if (--working_ == 0) ended_.notify_all();
    });
}

ParallelJob::~ParallelJob() {
  dropped_ = true;
  Join();
}

void ParallelJob::Work() {
  for (size_t i; !dropped_.load(std::memory_order_relaxed) && (i = next_.fetch_add(1)) < count_;)
    fn_(i);
}

void ParallelJob::Join() {
  {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return working_ == 0; });
  }
  for (std::thread& worker : workers_)
    if (worker.joinable()) worker.join();
}

bool ParallelJob::Finish(Pacer& pacer, OnStop on_stop) {
  if (!pacer.active() || workers_.empty()) {
    // A pacer stopped earlier leaves units unclaimed here only under OnStop::Drop.
    if (!pacer.stopped() || on_stop == OnStop::Finish) Work();
    Join();
    return !pacer.stopped();
  }
  // 1. Watch: poll when due, wait until the next poll is due or the work is done.
  bool done = false;
  while (!done && pacer.Poll()) {
    std::unique_lock lock(mutex_);
    done = ended_.wait_until(lock, pacer.Due(), [this] { return working_ == 0; });
  }
  // 2. Stopped: drop what has not begun; the running units end.
  if (!done && on_stop == OnStop::Drop) dropped_ = true;
  Join();
  return !pacer.stopped();
}

}  // namespace tavex
