// Rectangles of the CPU canvas's frame that a later step paints over
// without reading what is under it: whatever an earlier step would paint
// there never shows, so it is left unpainted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/base/layer_only.h"

namespace luna_internal {

// Pixels [left, right) x [top, bottom), stored opaquely by the step
// numbered `order` in the frame (each quad and each fill is one step).
struct Cover {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
  std::size_t order;

  bool holds_row(std::int64_t row) const { return row >= top && row < bottom; }
  bool meets(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) const {
    return left < r && l < right && top < b && t < bottom;
  }
  bool holds(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) const {
    return left <= l && r <= right && top <= t && b <= bottom;
  }
};

// The most covers a quad is tested against row by row; further ones are
// left out, which only paints pixels that are then painted over. A region
// the frame leaves as the last frame painted it is one more cover, which
// nothing paints over: a frame keeps no more of them than fit beside its
// covers in this many.
constexpr int MOST_COVERS_MET = 8;

// The order of a region left as the last frame painted it: after every
// step, so that no step of the frame paints there.
constexpr std::size_t KEPT_ORDER = std::numeric_limits<std::size_t>::max();

// The covers of a frame, in the order of their steps.
struct CoverList {
  const Cover* first = nullptr;
  const Cover* last = nullptr;

  // The covers of the steps after step `order`.
  CoverList after(std::size_t order) const {
    CoverList later = *this;
    while (later.first != later.last && later.first->order <= order) ++later.first;
    return later;
  }
};

// Calls paint(lo, hi) for each run of columns lo..hi of `row` (both
// included) that none of the `count` covers hides.
template <class Paint>
void for_each_visible_run(std::int64_t row, std::int64_t lo, std::int64_t hi,
                          const Cover* const* covers, int count, const Paint& paint) {
  for (int i = 0; i < count && lo <= hi; ++i) {
    const Cover& cover = *covers[i];
    if (!cover.holds_row(row) || cover.right <= lo || cover.left > hi) continue;
    // Columns left of the cover go on through the remaining covers; those
    // right of it go on here.
    for_each_visible_run(row, lo, cover.left - 1, covers + i + 1, count - i - 1, paint);
    lo = cover.right;
  }
  if (lo <= hi) paint(lo, hi);
}

}  // namespace luna_internal
