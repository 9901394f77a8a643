// The test program's allocator can be armed to fail: once armed with n,
// the next n allocations through operator new succeed and the one after
// throws std::bad_alloc. Disarmed (the normal state) it only forwards to
// malloc, so GoogleTest and the rest of the program are not disturbed.
// It also keeps count of the bytes held through operator new, and of the
// most held at once, so that a test can bound what a call costs.
#pragma once

#include <atomic>

namespace failing_allocator {

// -1: disarmed; n >= 0: allocations left before the failure.
extern std::atomic<long> allocations_before_failure;

inline void arm(long successes) {
  allocations_before_failure.store(successes, std::memory_order_relaxed);
}

inline void disarm() {
  allocations_before_failure.store(-1, std::memory_order_relaxed);
}

// True once an armed failure has been thrown (the allocator disarms
// itself when it throws).
inline bool fired() {
  return allocations_before_failure.load(std::memory_order_relaxed) == -1;
}

// Bytes held through operator new right now (as malloc sizes the blocks),
// counted from the program's start.
long long held_bytes();
// The most held at once since the last restart_peak.
long long peak_bytes();
void restart_peak();

}  // namespace failing_allocator
