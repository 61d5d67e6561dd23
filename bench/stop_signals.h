#pragma once

// Ctrl+C, TERM and HUP stop a benchmark between two steps, so that it removes
// what it made before it ends; its waits are cut short (no restart).
#include <signal.h>

#include <csignal>

namespace tavex::bench {

// The signal that stopped the benchmark; 0 while none has.
inline volatile std::sig_atomic_t stop_signal = 0;

inline void OnStopSignal(int signal) {
  stop_signal = signal;
}

inline void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaction(signal, &action, nullptr);
}

// Once everything is removed: ends the benchmark as the stop signal would
// have, if one came.
inline void EndIfStopped() {
  if (!stop_signal) return;
  std::signal(stop_signal, SIG_DFL);
  std::raise(stop_signal);
}

}  // namespace tavex::bench
