/*
 * Samples the process's memory at the warm-up frame and measures later samples against that
 * baseline. Listed bullets are subtracted from the heap first, because their number rises and
 * falls with play and would hide or mimic a leak.
 */
#include "memory_watch.h"

#include <algorithm>
#include <memory>

#include "bullets/bulletmaker.h"
#include "bullets/bulletmanage.h"

namespace {

constexpr long SAMPLE_EVERY = 10000;
constexpr long LONGEST_WARM_UP = 50000;

// Heap bytes one listed bullet takes.
std::size_t heap_bytes_per_bullet() {
  std::unique_ptr<BulletMaker> probe(new BulletMaker());
  return heap_bytes_of(probe.get());
}

}  // namespace

MemoryWatch::MemoryWatch(long frames)
    : warm_up(std::min(frames / 10, LONGEST_WARM_UP)), per_bullet(heap_bytes_per_bullet()) {}

std::string MemoryWatch::Check(long frame, const BulletManage& list) {
  if (frame % SAMPLE_EVERY != 0 && frame != warm_up) return {};
  // In a run of 200000 frames the warm-up is frame 20000, so frame 10000 passes the test above but
  // must stop here, before a baseline exists.
  if (frame < warm_up) return {};
  const MemorySample now = sample_memory();
  const std::size_t listed = static_cast<std::size_t>(list.count) * per_bullet;
  // Clamped at zero, since the unsigned subtraction would otherwise wrap to a huge value.
  last_other_heap = now.heap_in_use > listed ? now.heap_in_use - listed : 0;
  if (frame == warm_up) {
    start = now;
    start_other_heap = last_other_heap;
    return {};
  }
  if (last_other_heap > start_other_heap + HEAP_SLACK_BYTES)
    return "heap grows: " + std::to_string(start_other_heap) + " bytes after warm-up, now " +
           std::to_string(last_other_heap) + " beside the listed bullets";
  if (!address_sanitizer_build() && now.resident_kib > start.resident_kib + RESIDENT_SLACK_KIB)
    return "resident memory grows: " + std::to_string(start.resident_kib) +
           " KiB after warm-up, now " + std::to_string(now.resident_kib) + " KiB";
  return {};
}
