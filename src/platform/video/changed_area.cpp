#include "platform/video/changed_area.h"

#include <algorithm>
#include <cstdint>

namespace luna_internal {

namespace {

constexpr std::size_t MOST_EDGES = 2 * static_cast<std::size_t>(MOST_COVERS_MET) + 2;

struct Span {
  std::int64_t left;
  std::int64_t right;
};

// The kept rectangles that hold all of rows [top, bottom), clipped to the
// picture's columns, from left to right.
std::size_t spans_holding(const std::vector<Cover>& kept, std::size_t count, std::int64_t top,
                          std::int64_t bottom, int width, Span* spans) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Cover& k = kept[i];
    if (k.top > top || k.bottom < bottom) continue;
    const std::int64_t left = std::max<std::int64_t>(0, k.left);
    const std::int64_t right = std::min<std::int64_t>(width, k.right);
    if (left >= right) continue;
    // Put in its place: a few at most.
    std::size_t at = n++;
    for (; at > 0 && spans[at - 1].left > left; --at) spans[at] = spans[at - 1];
    spans[at] = Span{left, right};
  }
  return n;
}

// Adds columns [left, right) of rows [top, bottom), joined to a rectangle
// that ends just above them with the same columns.
void add_area(std::vector<SDL_Rect>& areas, std::int64_t left, std::int64_t right, std::int64_t top,
              std::int64_t bottom) {
  const auto x = static_cast<int>(left);
  const auto w = static_cast<int>(right - left);
  for (SDL_Rect& a : areas) {
    if (a.x == x && a.w == w && a.y + a.h == top) {
      a.h = static_cast<int>(bottom) - a.y;
      return;
    }
  }
  areas.push_back(SDL_Rect{x, static_cast<int>(top), w, static_cast<int>(bottom - top)});
}

}  // namespace

void changed_areas(int width, int height, const std::vector<Cover>& kept,
                   std::vector<SDL_Rect>& areas) {
  areas.clear();
  const std::size_t count = std::min(kept.size(), static_cast<std::size_t>(MOST_COVERS_MET));
  std::int64_t edges[MOST_EDGES];
  std::size_t n = 0;
  edges[n++] = 0;
  edges[n++] = height;
  for (std::size_t i = 0; i < count; ++i) {
    edges[n++] = std::clamp<std::int64_t>(kept[i].top, 0, height);
    edges[n++] = std::clamp<std::int64_t>(kept[i].bottom, 0, height);
  }
  std::sort(edges, edges + n);
  n = static_cast<std::size_t>(std::unique(edges, edges + n) - edges);
  for (std::size_t e = 0; e + 1 < n; ++e) {
    const std::int64_t top = edges[e];
    const std::int64_t bottom = edges[e + 1];
    Span spans[MOST_COVERS_MET];
    const std::size_t held = spans_holding(kept, count, top, bottom, width, spans);
    std::int64_t left = 0;
    for (std::size_t i = 0; i < held; ++i) {
      if (spans[i].left > left) add_area(areas, left, spans[i].left, top, bottom);
      left = std::max(left, spans[i].right);
    }
    if (left < width) add_area(areas, left, width, top, bottom);
  }
}

}  // namespace luna_internal
