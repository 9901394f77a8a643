#include "memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

// The sanitizer's allocator statistics. gcc ships no header for them, so
// the one call is declared here, weak so that a build without the
// sanitizer still links (and never calls it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long total_pages = 0;
  long resident_pages = 0;
  statm >> total_pages >> resident_pages;
  return resident_pages * (sysconf(_SC_PAGESIZE) / 1024);
}

long peak_resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    long kib = 0;
    fields >> kib;
    return kib;
  }
  return 0;
}

// Bytes handed out and not yet freed. AddressSanitizer's own allocator
// keeps glibc's statistics at 0 and counts its own, without its redzones
// and quarantine.
std::size_t heap_in_use() {
  if (address_sanitizer_build()) return __sanitizer_get_current_allocated_bytes();
  return mallinfo2().uordblks;
}

}  // namespace

std::size_t heap_bytes_of(const void* block) {
  // glibc counts each chunk with its size header; the sanitizer counts the
  // bytes asked for, which is what malloc_usable_size reports there.
  const std::size_t header = address_sanitizer_build() ? 0 : sizeof(std::size_t);
  return malloc_usable_size(const_cast<void*>(block)) + header;
}

MemorySample sample_memory() {
  MemorySample sample;
  sample.resident_kib = resident_kib();
  sample.peak_resident_kib = peak_resident_kib();
  sample.heap_in_use = heap_in_use();
  return sample;
}
