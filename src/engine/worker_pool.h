#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tavex {

// Lets a host's events run while the calling thread waits for worker
// threads: `poll` runs the events and says whether to go on. It is called at
// most every `interval`, counted from its last call; the first call is due
// at once. Once poll has said stop it is never called again.
class Pacer {
 public:
  using Clock = std::chrono::steady_clock;

  // No poll: the calling thread works instead of watching.
  Pacer() = default;
  Pacer(std::function<bool()> poll, std::chrono::milliseconds interval);

  bool active() const { return static_cast<bool>(poll_); }
  bool stopped() const { return stopped_; }
  // Calls poll when it is due; false once poll has said stop.
  bool Poll();
  // When the next poll is due.
  Clock::time_point Due() const { return last_ + interval_; }

 private:
  std::function<bool()> poll_;
  std::chrono::milliseconds interval_{0};
  Clock::time_point last_ = Clock::time_point::min();
  bool stopped_ = false;
};

// Worker threads, started once and kept for the jobs that follow, that run
// one job at a time: units of work fn(0) to fn(count - 1), in any order and
// each once. The pool's end drops what is not begun and waits for the rest.
// A unit that throws (memory that runs out) drops the rest of its job, and
// Finish throws its exception on the calling thread.
class WorkerPool {
 public:
  // What Finish does once the pacer has said stop.
  enum class OnStop { Drop, Finish };

  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Starts a job on the workers, the job before it finished or dropped.
  // What fn refers to must last until the job is finished or dropped.
  void Start(size_t count, std::function<void(size_t)> fn);

  // Waits until every unit of the job has run. With an active pacer the
  // calling thread only watches: it waits in timed waits that end when the
  // pacer is due and polls between them; once the pacer says stop it polls
  // no more and, with OnStop::Drop, the units not yet begun are dropped.
  // Without one it runs units itself, as it runs the job of a pool with no
  // workers here whole. Returns false when the pacer said stop while it
  // watched or before; throws what a unit threw, once the job has ended.
  bool Finish(Pacer& pacer, OnStop on_stop = OnStop::Drop);

  // Drops the units of the job not yet begun and waits for the running ones.
  void Drop();

 private:
  struct Job {
    size_t count = 0;
    std::function<void(size_t)> fn;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic<bool> dropped{false};
    std::atomic<int> inside{0};  // threads running its units
    std::exception_ptr error;    // the first a unit threw; under the pool's mutex
  };
  // Runs units of the job until none is left or it is dropped.
  void Work(Job& job);
  // Whether the job has ended: every unit run, or dropped with none running.
  static bool Ended(const Job& job);
  void WaitForEnd(const std::shared_ptr<Job>& job);
  // Throws what a unit of the ended job threw, if one did.
  void ThrowUnitError(Job& job);

  std::mutex mutex_;
  std::condition_variable wake_;   // a new job, or the pool's end
  std::condition_variable ended_;  // a job's units all run, or none running after a drop
  std::shared_ptr<Job> job_;
  uint64_t generation_ = 0;
  bool quit_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace tavex
