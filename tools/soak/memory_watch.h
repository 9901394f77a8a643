// The soak's memory-growth check: after a warm-up, the heap beside the
// listed bullets may wander by allocator slack but not grow with the frame
// count, and (without AddressSanitizer, whose quarantine holds freed
// memory) neither may the resident size.
#pragma once

#include <cstddef>
#include <string>

#include "memory.h"

class BulletManage;

class MemoryWatch {
 public:
  explicit MemoryWatch(long frames);

  // Empty, or why memory is found to grow.
  std::string Check(long frame, const BulletManage& list);

  long WarmUp() const { return warm_up; }
  const MemorySample& AtWarmUp() const { return start; }
  // The heap in use beside the listed bullets, after the warm-up and at
  // the last sample.
  std::size_t OtherHeapAtWarmUp() const { return start_other_heap; }
  std::size_t OtherHeapLast() const { return last_other_heap; }

 private:
  long warm_up;
  std::size_t per_bullet;
  MemorySample start;
  std::size_t start_other_heap = 0;
  std::size_t last_other_heap = 0;
};

// The heap may wander by this much beside the listed bullets.
constexpr std::size_t HEAP_SLACK_BYTES = 256 * 1024;
constexpr long RESIDENT_SLACK_KIB = 16 * 1024;
