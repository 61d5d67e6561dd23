#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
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

// Units of work, fn(0) to fn(count - 1), run on worker threads of the job's
// own that start with it, in any order and each once. Finish waits for
// them; the job's end drops the units not begun and waits for the others.
class ParallelJob {
 public:
  // What Finish does once the pacer has said stop.
  enum class OnStop { Drop, Finish };

  ParallelJob(size_t count, int workers, std::function<void(size_t)> fn);
  ~ParallelJob();
  ParallelJob(const ParallelJob&) = delete;
  ParallelJob& operator=(const ParallelJob&) = delete;

  // Waits until every unit has run. With an active pacer the calling thread
  // only watches: it waits in timed waits that end when the pacer is due and
  // polls between them; once the pacer says stop it polls no more and, with
  // OnStop::Drop, the units not yet begun are dropped. Without one it runs
  // units itself, as it runs a job with no workers here whole. Returns false
  // when the pacer said stop while it watched or before.
  bool Finish(Pacer& pacer, OnStop on_stop = OnStop::Drop);

 private:
  void Work();
  // Waits, without polling, until no worker runs a unit; then joins them.
  void Join();

  const size_t count_;
  const std::function<void(size_t)> fn_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> dropped_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  size_t working_ = 0;  // workers not yet done, under mutex_
  std::vector<std::thread> workers_;
};

}  // namespace tavex
