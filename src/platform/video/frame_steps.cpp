/*
 * Recording and painting are split here: fill() and draw() append steps to now_ and note large
 * opaque rectangles as covers, and paint() walks the steps once the whole frame is known. Fills
 * and quads draw their numbers from one counter, which is how a step finds the covers that come
 * after it. Regions found unchanged against last_ join the list as extra covers for that one
 * paint. The records then swap, so this frame becomes the one the next is compared with.
 */
#include "platform/video/frame_steps.h"

#include <algorithm>
#include <utility>

#include "platform/video/unchanged_regions.h"

namespace luna_internal {

namespace {

// Quads and fills narrower or lower than this are not taken as covers:
// they hide little, and every earlier quad is tested against each cover.
constexpr std::int64_t SMALLEST_COVER_SIDE = 32;
// At most this many covers a frame; the frames of the game have a few.
constexpr std::size_t MOST_COVERS = 16;

// A quick look at the corners before the exact test: most quads of a
// frame are small bullets.
bool may_cover(const SDL_Vertex* v) {
  // The corners' spread is a bounding box, so a turned quad may pass here and still be refused
  // later; an upright 40x20 one stops at its height.
  const float xs[4] = {v[0].position.x, v[1].position.x, v[2].position.x, v[5].position.x};
  const float ys[4] = {v[0].position.y, v[1].position.y, v[2].position.y, v[5].position.y};
  const auto side = [](const float* f) {
    return *std::max_element(f, f + 4) - *std::min_element(f, f + 4);
  };
  constexpr auto smallest = static_cast<float>(SMALLEST_COVER_SIDE);
  return side(xs) >= smallest && side(ys) >= smallest;
}

bool worth_a_cover(const Cover& cover) {
  return cover.right - cover.left >= SMALLEST_COVER_SIDE &&
         cover.bottom - cover.top >= SMALLEST_COVER_SIDE;
}

}  // namespace

void FrameSteps::add_cover(Cover cover) {
  if (now_.covers.size() < MOST_COVERS && worth_a_cover(cover)) now_.covers.push_back(cover);
}

void FrameSteps::fill(const SDL_Rect& area, std::uint32_t argb) {
  FrameStep step{};
  step.is_fill = true;
  step.area = area;
  step.argb = argb;
  step.first_order = now_.orders++;
  now_.steps.push_back(step);
  // A fill stores its colour without blending, so it hides what lies below whatever its alpha.
  // Right and bottom are exclusive.
  add_cover(Cover{area.x, area.y, area.x + area.w, area.y + area.h, step.first_order});
}

void FrameSteps::draw(const TextureView& texture, const SDL_Vertex* vertices, std::size_t count,
                      bool blending, int width, int height) {
  // Leftover vertices that make no whole quad are dropped: 20 become 18.
  count -= count % QUAD_VERTICES;
  if (count == 0) return;
  FrameStep step{};
  step.texture = texture;
  // An index, not a pointer, since later batches may move the vector's storage.
  step.first_vertex = now_.vertices.size();
  step.vertex_count = count;
  step.blending = blending;
  step.first_order = now_.orders;
  now_.steps.push_back(step);
  now_.vertices.insert(now_.vertices.end(), vertices, vertices + count);
  // Each quad takes its own number: three quads from 5 take 5, 6 and 7, so a quad can hide earlier
  // ones of its own batch.
  for (std::size_t first = 0; first < count; first += QUAD_VERTICES, ++now_.orders) {
    Cover cover{0, 0, 0, 0, now_.orders};
    if (now_.covers.size() < MOST_COVERS && may_cover(vertices + first) &&
        quad_cover(vertices + first, texture, blending, width, height, cover))
      add_cover(cover);
  }
}

void FrameSteps::paint_fill(const RasterTarget& target, const FrameStep& step) const {
  const CoverList later =
      CoverList{now_.covers.data(), now_.covers.data() + now_.covers.size()}.after(
          step.first_order);
  const Cover* met[MOST_COVERS];
  int count = 0;
  const SDL_Rect& a = step.area;
  for (const Cover* cover = later.first; cover != later.last; ++cover) {
    if (cover->holds(a.x, a.y, a.x + a.w, a.y + a.h)) return;
    if (cover->meets(a.x, a.y, a.x + a.w, a.y + a.h)) met[count++] = cover;
  }
  for (int y = a.y; y < a.y + a.h; ++y) {
    std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
    // Runs include both ends, hence the - 1 here and the + 1 below.
    for_each_visible_run(y, a.x, a.x + a.w - 1, met, count, [&](std::int64_t lo, std::int64_t hi) {
      std::fill(row + lo, row + hi + 1, step.argb);
    });
  }
}

void FrameSteps::paint(const RasterTarget& target, bool holds_last_paint) {
  now_.width = target.width;
  now_.height = target.height;
  kept_.clear();
  const std::size_t covers = now_.covers.size();
  const std::size_t room = covers < MOST_COVERS_MET ? MOST_COVERS_MET - covers : 0;
  if (holds_last_paint) find_unchanged(now_, last_, room, kept_);
  // Last of all, so that no step paints there.
  now_.covers.insert(now_.covers.end(), kept_.begin(), kept_.end());
  // Taken only after the insert, which may move the covers.
  const CoverList all{now_.covers.data(), now_.covers.data() + now_.covers.size()};
  for (const FrameStep& step : now_.steps) {
    if (step.is_fill) {
      paint_fill(target, step);
      continue;
    }
    raster_quads(target, now_.vertices.data() + step.first_vertex, step.vertex_count, step.texture,
                 step.blending, QuadCovers{all, step.first_order}, &faded_);
  }
  // Kept regions must not enter last_ as if this frame's steps had made them.
  now_.covers.resize(covers);
  std::swap(now_, last_);
  now_.clear();
}

void FrameSteps::drop() {
  now_.clear();
  last_.clear();
  // clear() leaves the size standing.
  last_.width = 0;
  last_.height = 0;
  kept_.clear();
  faded_.forget();
}

}  // namespace luna_internal
