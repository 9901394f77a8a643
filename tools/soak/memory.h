// What the process holds in memory, read from the kernel and the C heap.
#pragma once

#include <cstddef>

struct MemorySample {
  long resident_kib = 0;
  long peak_resident_kib = 0;
  // Bytes the C heap has handed out and not taken back (0 where the heap
  // cannot say, e.g. under AddressSanitizer's own allocator).
  std::size_t heap_in_use = 0;
};

MemorySample sample_memory();

// True when built with AddressSanitizer, whose quarantine holds freed
// memory and makes resident size meaningless as a leak measure.
constexpr bool address_sanitizer_build() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}
