// The CPU canvas's compositor itself, a template on how each quad's texel
// coordinates are sampled: raster.cpp builds the layer's own (raster.h),
// which takes them where the quad puts them; the test seams build one that
// moves them, to find the pixels that sit on a tie between two texels.
// A `Sampling` is called as sampling(s, t) with the planes of a quad's
// texel coordinates across and down the texture, and may move them.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/layer_only.h"
#include "platform/video/raster.h"
#include "platform/video/texture_store.h"

namespace luna_internal {
namespace raster_detail {
// Internal to each file that builds a compositor (raster.cpp and the
// seams' drawing), so the compiler inlines these as freely as in a file of
// their own: shared between files, the span painters were left out of
// line and the CPU path drew measurably slower.
namespace {

// Corners are snapped to 1/256 of a pixel before the edges are tested, as
// GL rasterisers do, so that the edge tests are exact integer sums and a
// pixel on the diagonal shared by a quad's two triangles is painted once.
constexpr std::int64_t SUBPIXEL = 256;
constexpr std::int64_t PIXEL_CENTRE = SUBPIXEL / 2;
// Corners further out than this are not drawn (no quad of the game comes
// near it); it keeps every edge sum well inside 64 bits.
constexpr double FARTHEST_CORNER = 1 << 20;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
// Within this of one texel per pixel a span is taken as drawn 1:1.
constexpr double UNIT_STEP_SLACK = 1e-6;

// x * y / 255, rounded to the nearest integer, for x and y of 0..255: what
// an 8-bit blending unit computes.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t p = x * y + 128;
  return (p + (p >> 8)) >> 8;
}

inline std::uint32_t channel(std::uint32_t argb, int shift) {
  return argb >> shift & 0xFF;
}

// The texel times the vertex colour, channel by channel.
inline std::uint32_t modulate(std::uint32_t texel, std::uint32_t color) {
  return mul255(channel(texel, 24), channel(color, 24)) << 24 |
         mul255(channel(texel, 16), channel(color, 16)) << 16 |
         mul255(channel(texel, 8), channel(color, 8)) << 8 |
         mul255(channel(texel, 0), channel(color, 0));
}

// mul255 on two channels at once, in bits 0-7 and 16-23 of `pair`: each
// lane's sum stays below 65536, so no lane spills into the other.
inline std::uint32_t mul255_pair(std::uint32_t pair, std::uint32_t y) {
  const std::uint32_t p = pair * y + 0x00800080;
  return ((p + (p >> 8 & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// source x alpha + destination x (1 - alpha) for colour, each product
// rounded to 8 bits on its own, as the GL path's blending does; alpha +
// destination alpha x (1 - alpha) for alpha, as SDL's blend mode asks.
inline void blend_into(std::uint32_t& d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  if (a == 255) {
    d = s;
    return;
  }
  if (a == 0) return;
  const std::uint32_t rest = 255 - a;
  // With the source's alpha byte at 255, its product with alpha is alpha.
  const std::uint32_t opaque = s | 0xFF000000;
  const std::uint32_t red_blue =
      mul255_pair(opaque & 0x00FF00FF, a) + mul255_pair(d & 0x00FF00FF, rest);
  const std::uint32_t alpha_green =
      mul255_pair(opaque >> 8 & 0x00FF00FF, a) + mul255_pair(d >> 8 & 0x00FF00FF, rest);
  d = alpha_green << 8 | red_blue;
}

// How the pixels of one quad are coloured.
struct Paint {
  const std::uint32_t* texels;  // null: the flat vertex colour
  int width;
  int height;
  std::uint32_t color;
  bool tinted;  // the colour is not white, so it changes the texels
  bool blending;
};

inline void paint(std::uint32_t& d, std::uint32_t texel, const Paint& p) {
  const std::uint32_t s = p.tinted ? modulate(texel, p.color) : texel;
  if (p.blending) {
    blend_into(d, s);
  } else {
    d = s;
  }
}

// Two pixels at once, each channel in a 16-bit lane (the compiler's vector
// extension, so it is SIMD where the machine has it): the same products,
// rounded the same way, as paint() with blending, with no branch on alpha
// (alpha 255 and alpha 0 come out exact by the same arithmetic).
typedef std::uint16_t Lanes __attribute__((vector_size(16)));
typedef std::uint8_t Bytes __attribute__((vector_size(8)));

inline Lanes widen(std::uint32_t first, std::uint32_t second) {
  const std::uint32_t words[2] = {first, second};
  Bytes bytes;
  std::memcpy(&bytes, words, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes);
}

inline void narrow(const Lanes& lanes, std::uint32_t* out) {
  const Bytes bytes = __builtin_convertvector(lanes, Bytes);
  std::memcpy(out, &bytes, sizeof bytes);
}

inline Lanes mul255_lanes(const Lanes& x, const Lanes& y) {
  const Lanes p = x * y + 128;
  return (p + (p >> 8)) >> 8;
}

// Lanes of one ARGB colour, for both pixels (bytes run B, G, R, A).
inline Lanes colour_lanes(std::uint32_t color) {
  return widen(color, color);
}

inline void blend_pair(std::uint32_t* d, std::uint32_t first, std::uint32_t second,
                       const Lanes& colour, bool tinted) {
  const Lanes full_alpha = {0, 0, 0, 255, 0, 0, 0, 255};
  Lanes s = widen(first, second);
  if (tinted) s = mul255_lanes(s, colour);
  const Lanes alpha = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
  const Lanes rest = 255 - alpha;
  narrow(mul255_lanes(s | full_alpha, alpha) + mul255_lanes(widen(d[0], d[1]), rest), d);
}

// Paints `count` pixels whose texels `texel(n)` gives, two at a time
// where blending.
template <typename Texel>
inline void paint_run(std::uint32_t* d, std::int64_t count, const Paint& p, Texel texel) {
  if (!p.blending) {
    if (p.tinted) {
      for (std::int64_t n = 0; n < count; ++n) d[n] = modulate(texel(n), p.color);
    } else {
      for (std::int64_t n = 0; n < count; ++n) d[n] = texel(n);
    }
    return;
  }
  const Lanes colour = colour_lanes(p.color);
  std::int64_t n = 0;
  for (; n + 1 < count; n += 2) {
    const std::uint32_t first = texel(n);
    const std::uint32_t second = texel(n + 1);
    blend_pair(d + n, first, second, colour, p.tinted);
  }
  if (n < count) paint(d[n], texel(n), p);
}

// Nearest texel of a texel coordinate, clamped to the texture's edge as
// the GPU path's textures are.
inline int texel_index(double s, int size) {
  if (!(s >= 0.0)) return 0;
  if (s >= size) return size - 1;
  return static_cast<int>(s);
}

// A value that varies linearly over the screen (a texel coordinate).
struct Plane {
  double at_origin;
  double dx;
  double dy;
  double at(double x, double y) const { return at_origin + dx * x + dy * y; }
};

Plane plane_through(const SDL_FPoint p[3], const double value[3]) {
  const double x1 = p[1].x - p[0].x;
  const double y1 = p[1].y - p[0].y;
  const double x2 = p[2].x - p[0].x;
  const double y2 = p[2].y - p[0].y;
  const double f1 = value[1] - value[0];
  const double f2 = value[2] - value[0];
  const double det = x1 * y2 - x2 * y1;
  const double dx = (f1 * y2 - f2 * y1) / det;
  const double dy = (x1 * f2 - x2 * f1) / det;
  return Plane{value[0] - dx * p[0].x - dy * p[0].y, dx, dy};
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) {  // b > 0
  return -floor_div(-a, b);
}

// One edge of a quad whose corners run clockwise on screen: the inside is
// to its right. A pixel centre on the edge is inside only for a top edge
// (level, inside below) or a left edge (inside to its right going up).
struct Edge {
  std::int64_t ax, ay, dx, dy;
  std::int64_t bias;  // 0 for top and left edges, -1 for the others

  Edge(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
      : ax(x0), ay(y0), dx(x1 - x0), dy(y1 - y0) {
    const bool top = dy == 0 && dx > 0;
    const bool left = dy < 0;
    bias = top || left ? 0 : -1;
  }

  // Narrows [lo, hi] to the columns of row `y` on the inside of this edge.
  void clip_row(std::int64_t y, std::int64_t& lo, std::int64_t& hi) const {
    const std::int64_t py = y * SUBPIXEL + PIXEL_CENTRE;
    // Inside where dx * (py - ay) - dy * (px - ax) + bias >= 0.
    const std::int64_t c = dx * (py - ay) + dy * ax + bias;
    if (dy == 0) {
      if (c < 0) hi = lo - 1;
    } else if (dy < 0) {
      const std::int64_t px = ceil_div(-c, -dy);
      lo = std::max(lo, ceil_div(px - PIXEL_CENTRE, SUBPIXEL));
    } else {
      const std::int64_t px = floor_div(c, dy);
      hi = std::min(hi, floor_div(px - PIXEL_CENTRE, SUBPIXEL));
    }
  }
};

void paint_flat_span(std::uint32_t* d, std::int64_t count, const Paint& p) {
  if (!p.blending || p.color >> 24 == 255) {
    std::fill(d, d + count, p.color);
    return;
  }
  for (std::int64_t n = 0; n < count; ++n) blend_into(d[n], p.color);
}

// A span whose texel row is the same all along, one texel per pixel.
void paint_unit_span(std::uint32_t* d, std::int64_t count, const std::uint32_t* texel_row,
                     int first, const Paint& p) {
  paint_run(d, count, p, [=](std::int64_t n) { return texel_row[first + n]; });
}

// Texel coordinates in 32.32 fixed point along a span that stays inside the
// texture: a whole addition a pixel, the same texels as the plane equation
// but within 2^-32 texel a pixel of it, which only matters at exact ties.
constexpr double FIXED_ONE = 4294967296.0;

inline std::int64_t to_fixed(double v) {
  return static_cast<std::int64_t>(std::floor(v * FIXED_ONE));
}

inline int fixed_index(std::int64_t v, int size) {
  return std::min(size - 1, std::max(0, static_cast<int>(v >> 32)));
}

// True when texels first..last of a row are all opaque.
bool opaque_texels(const std::uint32_t* texel_row, int first, int last) {
  std::uint32_t all = 0xFFFFFFFF;
  for (int i = first; i <= last; ++i) all &= texel_row[i];
  return all >> 24 == 255;
}

// Blending an opaque source leaves nothing of the destination: src x 255 +
// dst x 0 rounds to src exactly, so such a span is simply stored.
Paint stored_if_opaque(const Paint& p, const std::uint32_t* texel_row, int first, int last) {
  Paint stored = p;
  if (p.blending && p.color >> 24 == 255 && opaque_texels(texel_row, first, last))
    stored.blending = false;
  return stored;
}

// Returns true when the span was stored without reading the destination.
bool paint_span_inside(std::uint32_t* d, std::int64_t count, double s, double t, const Plane& sp,
                       const Plane& tp, const Paint& p) {
  const std::int64_t sf = to_fixed(s);
  const std::int64_t ds = to_fixed(sp.dx);
  if (tp.dx == 0.0) {
    const std::uint32_t* texel_row =
        p.texels + static_cast<std::ptrdiff_t>(texel_index(t, p.height)) * p.width;
    const double offset = s - std::floor(s);
    if (std::abs(sp.dx - 1.0) < UNIT_STEP_SLACK && offset > 0.25 && offset < 0.75) {
      const int first = static_cast<int>(s);
      const Paint q = stored_if_opaque(p, texel_row, first, first + static_cast<int>(count) - 1);
      paint_unit_span(d, count, texel_row, first, q);
      return !q.blending;
    }
    const int first = fixed_index(sf, p.width);
    const int last = fixed_index(sf + (count - 1) * ds, p.width);
    const Paint q = stored_if_opaque(p, texel_row, std::min(first, last), std::max(first, last));
    paint_run(d, count, q,
              [=](std::int64_t n) { return texel_row[fixed_index(sf + n * ds, p.width)]; });
    return !q.blending;
  }
  const std::int64_t tf = to_fixed(t);
  const std::int64_t dt = to_fixed(tp.dx);
  paint_run(d, count, p, [=](std::int64_t n) {
    const std::ptrdiff_t row =
        static_cast<std::ptrdiff_t>(fixed_index(tf + n * dt, p.height)) * p.width;
    return p.texels[row + fixed_index(sf + n * ds, p.width)];
  });
  return !p.blending;
}

bool within(double first, double last, int size) {
  return std::min(first, last) >= 0.0 && std::max(first, last) < static_cast<double>(size);
}

// Returns true when the span was stored without reading the destination.
bool paint_span(std::uint32_t* d, std::int64_t count, double s, double t, const Plane& sp,
                const Plane& tp, const Paint& p) {
  if (p.texels == nullptr) {
    paint_flat_span(d, count, p);
    return !p.blending || p.color >> 24 == 255;
  }
  const auto steps = static_cast<double>(count - 1);
  if (within(s, s + sp.dx * steps, p.width) && within(t, t + tp.dx * steps, p.height)) {
    return paint_span_inside(d, count, s, t, sp, tp, p);
  }
  // Near the texture's edge: each texel clamped to it, as the GPU's are.
  for (std::int64_t n = 0; n < count; ++n, s += sp.dx, t += tp.dx) {
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(texel_index(t, p.height)) * p.width;
    paint(d[n], p.texels[row + texel_index(s, p.width)], p);
  }
  return !p.blending;
}

// Half away from zero, as llround, without its library call.
inline std::int64_t to_subpixel(float v) {
  const double scaled = static_cast<double>(v) * SUBPIXEL;
  return static_cast<std::int64_t>(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5);
}

// Columns (or rows) whose centres lie from `low` (included, a left or top
// edge) to `high` (left out, a right or bottom edge).
inline std::int64_t first_centre_from(std::int64_t low) {
  return ceil_div(low - PIXEL_CENTRE, SUBPIXEL);
}

bool drawable(const SDL_FPoint c[4]) {
  for (int i = 0; i < 4; ++i) {
    if (!(std::abs(c[i].x) < FARTHEST_CORNER && std::abs(c[i].y) < FARTHEST_CORNER)) return false;
  }
  return true;
}

template <class Sampling>
void raster_quad(const RasterTarget& target, const SDL_Vertex* v, const Paint& p,
                 const Sampling& sampling) {
  // Corners in the order top-left, top-right, bottom-right, bottom-left of
  // the source region; the two triangles are 0-1-2 and 0-2-3.
  const SDL_FPoint c[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
  if (!drawable(c)) return;
  std::int64_t x[4];
  std::int64_t y[4];
  for (int i = 0; i < 4; ++i) {
    x[i] = to_subpixel(c[i].x);
    y[i] = to_subpixel(c[i].y);
  }
  const std::int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (area == 0) return;
  // A mirrored quad runs the other way round; its edges are taken reversed.
  const int order[2][4] = {{0, 1, 2, 3}, {0, 3, 2, 1}};
  const int* o = order[area > 0 ? 0 : 1];
  const Edge edges[4] = {
      Edge(x[o[0]], y[o[0]], x[o[1]], y[o[1]]), Edge(x[o[1]], y[o[1]], x[o[2]], y[o[2]]),
      Edge(x[o[2]], y[o[2]], x[o[3]], y[o[3]]), Edge(x[o[3]], y[o[3]], x[o[0]], y[o[0]])};
  const std::int64_t top = *std::min_element(y, y + 4);
  const std::int64_t bottom = *std::max_element(y, y + 4);
  const std::int64_t first_row = std::max<std::int64_t>(0, ceil_div(top - PIXEL_CENTRE, SUBPIXEL));
  const std::int64_t last_row =
      std::min<std::int64_t>(target.height - 1, floor_div(bottom - PIXEL_CENTRE, SUBPIXEL));
  const double s[3] = {static_cast<double>(v[0].tex_coord.x * static_cast<float>(p.width)),
                       static_cast<double>(v[1].tex_coord.x * static_cast<float>(p.width)),
                       static_cast<double>(v[2].tex_coord.x * static_cast<float>(p.width))};
  const double t[3] = {static_cast<double>(v[0].tex_coord.y * static_cast<float>(p.height)),
                       static_cast<double>(v[1].tex_coord.y * static_cast<float>(p.height)),
                       static_cast<double>(v[2].tex_coord.y * static_cast<float>(p.height))};
  Plane sp = plane_through(c, s);
  Plane tp = plane_through(c, t);
  sampling(sp, tp);
  // Most quads are upright rectangles: their columns are the same on every
  // row and need no edge tests.
  const bool upright = (x[0] == x[1] || y[0] == y[1]) && (x[1] == x[2] || y[1] == y[2]) &&
                       (x[2] == x[3] || y[2] == y[3]) && (x[3] == x[0] || y[3] == y[0]);
  const std::int64_t left = *std::min_element(x, x + 4);
  const std::int64_t right = *std::max_element(x, x + 4);
  const std::int64_t upright_lo = std::max<std::int64_t>(0, first_centre_from(left));
  const std::int64_t upright_hi =
      std::min<std::int64_t>(target.width, first_centre_from(right)) - 1;
  const std::int64_t upright_last_row =
      std::min<std::int64_t>(target.height, first_centre_from(bottom)) - 1;
  // A stretched upright quad samples the same texel row on several rows in
  // turn; where the row above was stored without reading the picture (and
  // so depends on nothing but that texel row), it is copied instead.
  const bool rows_repeat = upright && sp.dy == 0.0 && tp.dx == 0.0;
  bool stored_above = false;
  double texel_row_above = 0.0;
  for (std::int64_t row = first_row; row <= (upright ? upright_last_row : last_row); ++row) {
    std::int64_t lo = upright_lo;
    std::int64_t hi = upright_hi;
    if (!upright) {
      lo = 0;
      hi = target.width - 1;
      for (const Edge& edge : edges) edge.clip_row(row, lo, hi);
    }
    if (lo > hi) continue;
    const double cx = static_cast<double>(lo) + 0.5;
    const double cy = static_cast<double>(row) + 0.5;
    std::uint32_t* d = target.pixels + row * target.stride + lo;
    const double t_at = tp.at(cx, cy);
    const double texel_row = std::floor(t_at);
    if (rows_repeat && stored_above && texel_row == texel_row_above) {
      std::memcpy(d, d - target.stride, static_cast<std::size_t>(hi - lo + 1) * sizeof *d);
      continue;
    }
    stored_above = paint_span(d, hi - lo + 1, sp.at(cx, cy), t_at, sp, tp, p);
    texel_row_above = texel_row;
  }
}

std::uint32_t argb_of(const SDL_Color& c) {
  return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
         static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

}  // namespace
}  // namespace raster_detail

// raster_quads (raster.h), with each quad's texel coordinates given to
// `sampling` before its pixels are painted.
template <class Sampling>
void raster_quads_sampled(const RasterTarget& target, const SDL_Vertex* vertices, std::size_t count,
                          const TextureView& texture, bool blending, const Sampling& sampling) {
  constexpr std::size_t QUAD = 6;
  const bool textured = texture.texels != nullptr && texture.width > 0 && texture.height > 0;
  for (std::size_t first = 0; first + QUAD <= count; first += QUAD) {
    const SDL_Vertex* v = vertices + first;
    const std::uint32_t color = raster_detail::argb_of(v[0].color);
    const bool tinted = color != raster_detail::WHITE;
    const raster_detail::Paint p{textured ? texture.texels : nullptr,
                                 texture.width,
                                 texture.height,
                                 color,
                                 tinted,
                                 blending};
    raster_detail::raster_quad(target, v, p, sampling);
  }
}

}  // namespace luna_internal
