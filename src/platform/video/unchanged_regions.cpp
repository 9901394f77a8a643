#include "platform/video/unchanged_regions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace luna_internal {

namespace {

// A region is proven band by band: where the score changes, the rows of
// the other figures on the panel are still kept.
constexpr std::int64_t BAND_ROWS = 8;
// A region that more steps meet than this is painted: the panel has a few
// dozen, a playfield full of bullets thousands.
constexpr std::size_t MOST_ITEMS_MET = 64;
// And no more later steps than this are looked at for one region.
constexpr std::size_t MOST_ITEMS_LOOKED_AT = 1024;

// One quad or fill of a frame, with the pixels it may touch: [left, right)
// x [top, bottom).
struct Item {
  const FrameStep* step = nullptr;
  const SDL_Vertex* quad = nullptr;  // null: the fill
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;

  bool meets(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) const {
    return left < r && l < right && top < b && t < bottom;
  }
};

struct Items {
  Item item[MOST_ITEMS_MET];
  std::size_t count = 0;
};

// A pixel is painted when its centre is in the quad, so a quad touches no
// pixel outside the whole pixels around its corners; one more pixel each
// way allows for the rasteriser's snapping of the corners. A corner that
// is not a finite number may put the quad anywhere.
void place_quad_item(const SDL_Vertex* v, const FrameRecord& frame, Item& item) {
  const SDL_FPoint corners[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
  item.left = -1;
  item.top = -1;
  item.right = static_cast<std::int64_t>(frame.width) + 1;
  item.bottom = static_cast<std::int64_t>(frame.height) + 1;
  for (const SDL_FPoint& c : corners) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
  }
  // Far outside the picture is as good as just outside it.
  const auto x_at = [&](float x) {
    return std::clamp(static_cast<double>(x), -1.0, static_cast<double>(frame.width) + 1.0);
  };
  const auto y_at = [&](float y) {
    return std::clamp(static_cast<double>(y), -1.0, static_cast<double>(frame.height) + 1.0);
  };
  double lo_x = x_at(corners[0].x);
  double hi_x = lo_x;
  double lo_y = y_at(corners[0].y);
  double hi_y = lo_y;
  for (const SDL_FPoint& c : corners) {
    lo_x = std::min(lo_x, x_at(c.x));
    hi_x = std::max(hi_x, x_at(c.x));
    lo_y = std::min(lo_y, y_at(c.y));
    hi_y = std::max(hi_y, y_at(c.y));
  }
  item.left = static_cast<std::int64_t>(std::floor(lo_x)) - 1;
  item.top = static_cast<std::int64_t>(std::floor(lo_y)) - 1;
  item.right = static_cast<std::int64_t>(std::ceil(hi_x)) + 1;
  item.bottom = static_cast<std::int64_t>(std::ceil(hi_y)) + 1;
}

// The step that holds the quad or fill numbered `order`.
const FrameStep* step_of(const FrameRecord& frame, std::size_t order) {
  const auto later =
      std::upper_bound(frame.steps.begin(), frame.steps.end(), order,
                       [](std::size_t o, const FrameStep& step) { return o < step.first_order; });
  return later == frame.steps.begin() ? nullptr : &*(later - 1);
}

// Calls take(item) for the quad or fill numbered `order` and each one
// after it, in order, until take returns false.
template <class Take>
void for_each_item_from(const FrameRecord& frame, std::size_t order, const Take& take) {
  const FrameStep* step = step_of(frame, order);
  if (step == nullptr) return;
  const FrameStep* end = frame.steps.data() + frame.steps.size();
  for (; step != end; ++step) {
    Item item;
    item.step = step;
    if (step->is_fill) {
      item.left = step->area.x;
      item.top = step->area.y;
      item.right = static_cast<std::int64_t>(step->area.x) + step->area.w;
      item.bottom = static_cast<std::int64_t>(step->area.y) + step->area.h;
      if (!take(item)) return;
      continue;
    }
    const std::size_t quads = step->vertex_count / QUAD_VERTICES;
    const std::size_t first = order > step->first_order ? order - step->first_order : 0;
    for (std::size_t quad = first; quad < quads; ++quad) {
      item.quad = frame.vertices.data() + step->first_vertex + quad * QUAD_VERTICES;
      place_quad_item(item.quad, frame, item);
      if (!take(item)) return;
    }
  }
}

bool same_texture(const TextureView& a, const TextureView& b) {
  // Without texels a quad paints its colour alone.
  if (a.texels == nullptr || b.texels == nullptr) return a.texels == b.texels;
  return a.version == b.version && a.width == b.width && a.height == b.height;
}

bool same_item(const Item& a, const Item& b) {
  const FrameStep& s = *a.step;
  const FrameStep& t = *b.step;
  if (s.is_fill != t.is_fill) return false;
  if (s.is_fill) {
    return s.argb == t.argb && s.area.x == t.area.x && s.area.y == t.area.y &&
           s.area.w == t.area.w && s.area.h == t.area.h;
  }
  // Bit for bit: a vertex that differs only in the sign of a zero is taken
  // as another, which only paints what need not be.
  return s.blending == t.blending && same_texture(s.texture, t.texture) &&
         std::memcmp(a.quad, b.quad, QUAD_VERTICES * sizeof(SDL_Vertex)) == 0;
}

// The cover's own quad or fill and those after it that meet its
// rectangle; false when there are too many to compare.
bool items_over(const FrameRecord& frame, const Cover& cover, Items& items) {
  items.count = 0;
  std::size_t looked_at = 0;
  bool all = true;
  for_each_item_from(frame, cover.order, [&](const Item& item) {
    if (++looked_at > MOST_ITEMS_LOOKED_AT) return all = false;
    if (!item.meets(cover.left, cover.top, cover.right, cover.bottom)) return true;
    if (items.count == MOST_ITEMS_MET) return all = false;
    items.item[items.count++] = item;
    return true;
  });
  return all && items.count > 0;
}

// The same items meet rows [top, bottom) of the region in both frames, in
// the same order.
bool same_in_band(const Items& now, const Items& last, const Cover& region, std::int64_t top,
                  std::int64_t bottom) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < now.count && !now.item[i].meets(region.left, top, region.right, bottom)) ++i;
    while (j < last.count && !last.item[j].meets(region.left, top, region.right, bottom)) ++j;
    if (i == now.count || j == last.count) return i == now.count && j == last.count;
    if (!same_item(now.item[i++], last.item[j++])) return false;
  }
}

const Cover* same_cover_in(const FrameRecord& frame, const Cover& cover) {
  for (const Cover& other : frame.covers) {
    if (other.left == cover.left && other.top == cover.top && other.right == cover.right &&
        other.bottom == cover.bottom)
      return &other;
  }
  return nullptr;
}

// Adds the runs of unchanged bands of one region.
void keep_bands(const Items& now, const Items& last, const Cover& region, std::size_t limit,
                std::vector<Cover>& kept) {
  std::int64_t run_top = region.top;
  bool in_run = false;
  for (std::int64_t top = region.top; top < region.bottom; top += BAND_ROWS) {
    const std::int64_t bottom = std::min(region.bottom, top + BAND_ROWS);
    const bool same = same_in_band(now, last, region, top, bottom);
    if (same && !in_run) run_top = top;
    if (!same && in_run) {
      kept.push_back(Cover{region.left, run_top, region.right, top, KEPT_ORDER});
      if (kept.size() == limit) return;
    }
    in_run = same;
  }
  if (in_run) kept.push_back(Cover{region.left, run_top, region.right, region.bottom, KEPT_ORDER});
}

}  // namespace

void find_unchanged(const FrameRecord& now, const FrameRecord& last, std::size_t room,
                    std::vector<Cover>& kept) {
  if (now.width != last.width || now.height != last.height) return;
  const std::size_t limit = kept.size() + room;
  for (const Cover& cover : now.covers) {
    if (kept.size() >= limit) return;
    const Cover* before = same_cover_in(last, cover);
    if (before == nullptr) continue;
    Items now_items;
    Items last_items;
    if (!items_over(now, cover, now_items) || !items_over(last, *before, last_items)) continue;
    if (!same_item(now_items.item[0], last_items.item[0])) continue;
    keep_bands(now_items, last_items, cover, limit, kept);
  }
}

}  // namespace luna_internal
