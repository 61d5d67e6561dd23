/*
 * Runs counted units of work on a fixed set of threads while the calling thread works along or
 * polls a host callback. Start publishes a Job under the mutex and raises the generation; a woken
 * worker copies the shared pointer and claims units in Work. Finish and Drop wait on ended_ until
 * Ended holds, which must happen before the next Start replaces the job.
 */
#include "engine/worker_pool.h"

#include <algorithm>

namespace tavex {

Pacer::Pacer(std::function<bool()> poll, std::chrono::milliseconds interval)
    : poll_(std::move(poll)), interval_(std::max(interval, std::chrono::milliseconds(0))) {}

bool Pacer::Poll() {
  if (stopped_) return false;
  if (!poll_) return true;
  const Clock::time_point now = Clock::now();
  if (last_ != Clock::time_point::min() && now < Due()) return true;
  last_ = now;
  stopped_ = !poll_();
  return !stopped_;
}

WorkerPool::WorkerPool(int workers) {
  workers_.reserve(static_cast<size_t>(std::max(workers, 0)));
  for (int t = 0; t < workers; ++t)
    workers_.emplace_back([this] {
      uint64_t seen = 0;
      for (;;) {
        std::shared_ptr<Job> job;
        {
          std::unique_lock lock(mutex_);
          // The generation, not the notification, marks a new job, so a Start made before this
          // thread first waits is still seen.
          wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
          if (quit_) return;
          seen = generation_;
          job = job_;
        }
        if (job) Work(*job);
      }
    });
}

WorkerPool::~WorkerPool() {
  Drop();
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_)
    worker.join();
}

void WorkerPool::Start(size_t count, std::function<void(size_t)> fn) {
  auto job = std::make_shared<Job>();
  job->count = count;
  job->fn = std::move(fn);
  {
    const std::lock_guard lock(mutex_);
    job_ = std::move(job);
    ++generation_;
  }
  if (!workers_.empty()) wake_.notify_all();
}

void WorkerPool::Work(Job& job) {
  // Counted in before dropped is tested: a thread arriving after Ended saw a dropped job with none
  // inside finds dropped set and runs no unit.
  ++job.inside;
  for (size_t i; !job.dropped && (i = job.next.fetch_add(1)) < job.count;) {
    try {
      job.fn(i);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!job.error) job.error = std::current_exception();
      job.dropped = true;
      break;
    }
    if (++job.done == job.count) {
      // Taking the mutex keeps this notice from falling between a waiter's test of Ended and its
      // sleep, where it would be lost.
      const std::lock_guard lock(mutex_);
      ended_.notify_all();
    }
  }
  if (--job.inside == 0 && job.dropped) {
    const std::lock_guard lock(mutex_);
    ended_.notify_all();
  }
}

bool WorkerPool::Ended(const Job& job) {
  return job.done == job.count || (job.dropped && job.inside == 0);
}

void WorkerPool::WaitForEnd(const std::shared_ptr<Job>& job) {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [&] { return Ended(*job); });
}

bool WorkerPool::Finish(Pacer& pacer, OnStop on_stop) {
  std::shared_ptr<Job> job;
  {
    const std::lock_guard lock(mutex_);
    job = job_;
  }
  if (!job) return !pacer.stopped();
  if (!pacer.active() || workers_.empty()) {
    if (pacer.stopped() && on_stop == OnStop::Drop) job->dropped = true;
    Work(*job);
    WaitForEnd(job);
    ThrowUnitError(*job);
    return !pacer.stopped();
  }
  // 1. Watch: poll when due, wait until the next poll is due or the job has ended.
  bool ended = false;
  while (!ended && pacer.Poll()) {
    std::unique_lock lock(mutex_);
    // False when the wait times out with the job still running, which leads back to Poll.
    ended = ended_.wait_until(lock, pacer.Due(), [&] { return Ended(*job); });
  }
  // 2. Stopped: drop what has not begun; the running units end.
  if (!ended && on_stop == OnStop::Drop) job->dropped = true;
  WaitForEnd(job);
  ThrowUnitError(*job);
  return !pacer.stopped();
}

void WorkerPool::ThrowUnitError(Job& job) {
  std::exception_ptr error;
  {
    const std::lock_guard lock(mutex_);
    // Swapped out so the exception is thrown once; a later Finish on the same job finds none.
    std::swap(error, job.error);
  }
  if (error) std::rethrow_exception(error);
}

void WorkerPool::Drop() {
  std::shared_ptr<Job> job;
  {
    const std::lock_guard lock(mutex_);
    job = job_;
  }
  if (!job) return;
  job->dropped = true;
  // Returns at once for a job that has run whole, since done already equals count.
  WaitForEnd(job);
}

}  // namespace tavex
