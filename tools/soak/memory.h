// What the process holds in memory, read from the kernel and the C heap.
#pragma once

#include <cstddef>

struct MemorySample {
  long resident_kib = 0;
  long peak_resident_kib = 0;
  // Bytes the heap has handed out and not taken back, from glibc or from
  // AddressSanitizer's allocator, whichever serves the program.
  std::size_t heap_in_use = 0;
};

MemorySample sample_memory();

// What one live heap block adds to MemorySample::heap_in_use.
std::size_t heap_bytes_of(const void* block);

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
