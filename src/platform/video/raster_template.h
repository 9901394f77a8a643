// The CPU canvas's compositor itself, a template on how each quad's texel
// coordinates are sampled: raster.cpp builds the layer's own (raster.h),
// which takes them where the quad puts them; the test seams build one that
// moves them, to find the pixels that sit on a tie between two texels.
// A `Sampling` is called as sampling(s, t) with the planes of a quad's
// texel coordinates across and down the texture, and may move them; its
// AS_PLACED says it leaves them where the quad puts them, which lets
// upright quads take their own way (raster_upright, the same pixels as
// the way every quad can take).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/layer_only.h"
#include "platform/video/cover.h"
#include "platform/video/faded_pictures.h"
#include "platform/video/raster.h"
#include "platform/video/texel_opacity.h"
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
constexpr int SUBPIXEL_BITS = 8;
constexpr std::int64_t SUBPIXEL = 1 << SUBPIXEL_BITS;
constexpr std::int64_t PIXEL_CENTRE = SUBPIXEL / 2;
// Corners further out than this are not drawn (no quad of the game comes
// near it); it keeps every edge sum well inside 64 bits.
constexpr double FARTHEST_CORNER = 1 << 20;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
// Within this of one texel per pixel a span is taken as drawn 1:1.
constexpr double UNIT_STEP_SLACK = 1e-6;

// The span painters are always inlined, so that each is built for the
// copy of the compositor (raster.cpp) that paints with it: a span painted
// between covers is reached through the covers' walk, which is not
// inlined, and a painter left out of line there would be the baseline's in
// every copy.
#define SPAN_PAINTER __attribute__((always_inline)) inline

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

// What a source colour adds to the picture when blended: its colour
// times its alpha, each product rounded to 8 bits on its own, and the
// alpha itself (with the source's alpha byte taken as 255, its product
// with alpha is alpha).
inline std::uint32_t premultiplied(std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  const std::uint32_t opaque = s | 0xFF000000;
  return mul255_pair(opaque >> 8 & 0x00FF00FF, a) << 8 | mul255_pair(opaque & 0x00FF00FF, a);
}

// over + destination x (1 - alpha of over), channel by channel, for `over`
// as premultiplied() gives it: no lane can pass 255.
inline void blend_premultiplied_into(std::uint32_t& d, std::uint32_t over) {
  const std::uint32_t rest = 255 - (over >> 24);
  const std::uint32_t red_blue = (over & 0x00FF00FF) + mul255_pair(d & 0x00FF00FF, rest);
  const std::uint32_t alpha_green =
      (over >> 8 & 0x00FF00FF) + mul255_pair(d >> 8 & 0x00FF00FF, rest);
  d = alpha_green << 8 | red_blue;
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
  blend_premultiplied_into(d, premultiplied(s));
}

// How the pixels of one quad are coloured.
struct Paint {
  const std::uint32_t* texels;       // null: the flat vertex colour
  const std::uint64_t* opaque_bits;  // which texels are opaque (texel_opacity.h)
  int width;
  int height;
  std::uint32_t color;
  bool tinted;  // the colour is not white, so it changes the texels
  bool blending;
  // `texels` are premultiplied() of each texel times the colour (the
  // texture's table for this colour, premultiplied_texels.h).
  bool premultiplied;
  // Premultiplied, and every texel the quad samples is opaque: each
  // paints with the colour's own alpha.
  bool uniform_alpha;
};

SPAN_PAINTER void paint(std::uint32_t& d, std::uint32_t texel, const Paint& p) {
  if (p.premultiplied) {
    if (!p.blending) {
      d = texel;
    } else if (texel >> 24 != 0) {
      blend_premultiplied_into(d, texel);
    }
    return;
  }
  const std::uint32_t s = p.tinted ? modulate(texel, p.color) : texel;
  if (p.blending) {
    blend_into(d, s);
  } else {
    d = s;
  }
}

// Four pixels at once, each channel in a 16-bit lane (the compiler's
// vector extension: one AVX2 register, or two SSE2 or WebAssembly SIMD
// ones where the build has no wider): the same products, rounded the same
// way, as paint() with blending, with no branch on alpha (alpha 255 and
// alpha 0 come out exact by the same arithmetic).
constexpr int STEP_PIXELS = 4;
// Passed by reference only: a vector this wide passed by value between
// functions built without AVX would change the calling convention.
typedef std::uint16_t Lanes __attribute__((vector_size(8 * STEP_PIXELS)));
typedef std::uint8_t Bytes __attribute__((vector_size(4 * STEP_PIXELS)));

inline void widen(const std::uint32_t* words, Lanes& lanes) {
  Bytes bytes;
  std::memcpy(&bytes, words, sizeof bytes);
  lanes = __builtin_convertvector(bytes, Lanes);
}

inline void narrow(const Lanes& lanes, std::uint32_t* out) {
  const Bytes bytes = __builtin_convertvector(lanes, Bytes);
  std::memcpy(out, &bytes, sizeof bytes);
}

// x = x * y / 255 lane by lane, rounded as mul255.
inline void scale255(Lanes& x, const Lanes& y) {
  const Lanes p = x * y + 128;
  x = (p + (p >> 8)) >> 8;
}

// Lanes of one ARGB colour, for all four pixels (bytes run B, G, R, A).
inline void colour_lanes(std::uint32_t color, Lanes& lanes) {
  const std::uint32_t words[STEP_PIXELS] = {color, color, color, color};
  widen(words, lanes);
}

// Each pixel's alpha lane copied into its four lanes, by shifts of the
// pixel's 64 bits: a shuffle of sixteen lanes is built through memory, one
// lane at a time, where the build has only SSE2.
typedef std::uint64_t PixelWords __attribute__((vector_size(8 * STEP_PIXELS)));
inline void alpha_lanes(const Lanes& s, Lanes& alpha) {
  PixelWords a;
  std::memcpy(&a, &s, sizeof a);
  a >>= 48;
  a |= a << 16;
  a |= a << 32;
  std::memcpy(&alpha, &a, sizeof alpha);
}

// premultiplied() of four pixels, with their alphas.
inline void premultiply_lanes(Lanes& s, Lanes& alpha) {
  const Lanes full_alpha = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  alpha_lanes(s, alpha);
  s |= full_alpha;
  scale255(s, alpha);
}

// blend_premultiplied_into for four pixels whose alphas are given.
inline void blend_over_four(std::uint32_t* d, const Lanes& over, const Lanes& alpha) {
  Lanes under;
  widen(d, under);
  scale255(under, 255 - alpha);
  narrow(over + under, d);
}

inline void blend_four(std::uint32_t* d, const std::uint32_t* source, const Lanes& colour,
                       bool tinted) {
  Lanes s;
  widen(source, s);
  if (tinted) scale255(s, colour);
  Lanes alpha;
  premultiply_lanes(s, alpha);
  blend_over_four(d, s, alpha);
}

inline void blend_premultiplied_four(std::uint32_t* d, const std::uint32_t* over_words) {
  Lanes over;
  widen(over_words, over);
  Lanes alpha;
  alpha_lanes(over, alpha);
  blend_over_four(d, over, alpha);
}

inline void modulate_four(std::uint32_t* d, const std::uint32_t* source, const Lanes& colour) {
  Lanes s;
  widen(source, s);
  scale255(s, colour);
  narrow(s, d);
}

// paint_run for premultiplied texels that all have the same alpha: each
// pixel keeps the same share of what was under it, and what the texel adds
// is summed word by word (no channel passes 255).
template <typename Texel>
SPAN_PAINTER void paint_uniform_run(std::uint32_t* d, std::int64_t count, const Paint& p,
                                    Texel texel) {
  const std::uint16_t rest = static_cast<std::uint16_t>(255 - (p.color >> 24));
  const Lanes rest_lanes = Lanes{} + rest;
  std::int64_t n = 0;
  for (; n + STEP_PIXELS <= count; n += STEP_PIXELS) {
    const std::uint32_t over[STEP_PIXELS] = {texel(n), texel(n + 1), texel(n + 2), texel(n + 3)};
    Lanes under;
    widen(d + n, under);
    scale255(under, rest_lanes);
    std::uint32_t kept[STEP_PIXELS];
    narrow(under, kept);
    for (int k = 0; k < STEP_PIXELS; ++k) d[n + k] = kept[k] + over[k];
  }
  for (; n < count; ++n) blend_premultiplied_into(d[n], texel(n));
}

typedef std::uint32_t Words __attribute__((vector_size(4 * STEP_PIXELS)));

// True when each of four texels is either dropped by the key or opaque.
inline bool keyed_or_opaque(const std::uint32_t* s) {
  Words w;
  std::memcpy(&w, s, sizeof w);
  const Words odd = ((w >> 24) + 1) & 0xFE;
  return (odd[0] | odd[1] | odd[2] | odd[3]) == 0;
}

// Under an opaque colour, texels that are each dropped or opaque blend to
// the picture as it was or to the texel: the opaque ones are stored, the
// others left.
inline void store_where_opaque(std::uint32_t* d, const std::uint32_t* s, const Lanes& colour,
                               bool tinted) {
  std::uint32_t painted[STEP_PIXELS];
  if (tinted) {
    modulate_four(painted, s, colour);
  } else {
    std::memcpy(painted, s, sizeof painted);
  }
  Words texels;
  Words under;
  Words source;
  std::memcpy(&texels, s, sizeof texels);
  std::memcpy(&under, d, sizeof under);
  std::memcpy(&source, painted, sizeof source);
  const Words opaque = (Words)((texels >> 24) != 0);
  const Words out = (source & opaque) | (under & ~opaque);
  std::memcpy(d, &out, sizeof out);
}

// Paints `count` pixels whose texels `texel(n)` gives, four at a time.
// Blending, four texels the key dropped leave the picture as it is and
// four opaque ones under an opaque colour are stored: only the rest are
// blended, which gives the same pixels. Premultiplied texels are the
// colour they paint already, and their alpha tells all of that.
template <typename Texel>
SPAN_PAINTER void paint_run(std::uint32_t* d, std::int64_t count, const Paint& p, Texel texel) {
  if (p.blending && p.uniform_alpha) {
    paint_uniform_run(d, count, p, texel);
    return;
  }
  Lanes colour;
  colour_lanes(p.color, colour);
  const bool opaque_colour = p.color >> 24 == 255;
  std::int64_t n = 0;
  for (; n + STEP_PIXELS <= count; n += STEP_PIXELS) {
    const std::uint32_t s[STEP_PIXELS] = {texel(n), texel(n + 1), texel(n + 2), texel(n + 3)};
    if (p.blending) {
      const std::uint32_t any = s[0] | s[1] | s[2] | s[3];
      const std::uint32_t all = s[0] & s[1] & s[2] & s[3];
      if (any >> 24 == 0) continue;
      if (p.premultiplied && all >> 24 != 255) {
        blend_premultiplied_four(d + n, s);
        continue;
      }
      if (!p.premultiplied && (all >> 24 != 255 || !opaque_colour)) {
        if (opaque_colour && keyed_or_opaque(s)) {
          store_where_opaque(d + n, s, colour, p.tinted);
        } else {
          blend_four(d + n, s, colour, p.tinted);
        }
        continue;
      }
    }
    if (p.tinted && !p.premultiplied) {
      modulate_four(d + n, s, colour);
    } else {
      std::memcpy(d + n, s, sizeof s);
    }
  }
  for (; n < count; ++n) paint(d[n], texel(n), p);
}

// floor(v) for |v| below 2^62, without a library call (the baseline x86-64
// build has no instruction for it).
inline double floor_of(double v) {
  const auto whole = static_cast<double>(static_cast<std::int64_t>(v));
  return whole > v ? whole - 1.0 : whole;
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

// The planes of a quad's two texel coordinates, through three corners:
// one reciprocal serves both.
void planes_through(const SDL_FPoint p[3], const double s[3], const double t[3], Plane& sp,
                    Plane& tp) {
  const double x1 = p[1].x - p[0].x;
  const double y1 = p[1].y - p[0].y;
  const double x2 = p[2].x - p[0].x;
  const double y2 = p[2].y - p[0].y;
  const double per_area = 1.0 / (x1 * y2 - x2 * y1);
  const auto through = [&](const double value[3]) {
    const double f1 = value[1] - value[0];
    const double f2 = value[2] - value[0];
    const double dx = (f1 * y2 - f2 * y1) * per_area;
    const double dy = (x1 * f2 - x2 * f1) * per_area;
    return Plane{value[0] - dx * p[0].x - dy * p[0].y, dx, dy};
  };
  sp = through(s);
  tp = through(t);
}

// Whole pixels below and above a length in subpixels: the shift rounds
// towards minus infinity (GCC and clang shift signed values
// arithmetically).
inline std::int64_t floor_pixels(std::int64_t subpixels) {
  return subpixels >> SUBPIXEL_BITS;
}

inline std::int64_t ceil_pixels(std::int64_t subpixels) {
  return -(-subpixels >> SUBPIXEL_BITS);
}

// floor(n / d) and what remains, for d > 0, from a floating estimate set
// right by whole steps: no integer division.
struct Quotient {
  std::int64_t whole;
  std::int64_t rest;  // 0 <= rest < d
};

inline Quotient quotient_of(std::int64_t n, std::int64_t d, double per_d) {
  Quotient q{static_cast<std::int64_t>(floor_of(static_cast<double>(n) * per_d)), 0};
  q.rest = n - q.whole * d;
  while (q.rest < 0) {
    --q.whole;
    q.rest += d;
  }
  while (q.rest >= d) {
    ++q.whole;
    q.rest -= d;
  }
  return q;
}

// One edge of a quad whose corners run clockwise on screen: the inside is
// to its right. A pixel centre on the edge is inside only for a top edge
// (level, inside below) or a left edge (inside to its right going up).
// Walked row by row from the first: the column where the edge crosses a
// row follows from the one above by additions.
class EdgeWalk {
 public:
  EdgeWalk() = default;  // inside everywhere
  EdgeWalk(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
           std::int64_t first_row) {
    const std::int64_t dx = x1 - x0;
    dy_ = y1 - y0;
    const bool top = dy_ == 0 && dx > 0;
    const bool left = dy_ < 0;
    const std::int64_t bias = top || left ? 0 : -1;
    // Inside where dx * (py - y0) - dy * (px - x0) + bias >= 0, for the
    // pixel centre (px, py) in subpixels.
    const std::int64_t py = first_row * SUBPIXEL + PIXEL_CENTRE;
    const std::int64_t c = dx * (py - y0) + dy_ * x0 + bias;
    const std::int64_t step = dx * SUBPIXEL;
    if (dy_ == 0) {
      crossing_ = {c, 0};
      step_ = {step, 0};
      return;
    }
    divisor_ = dy_ < 0 ? -dy_ : dy_;
    const double per_divisor = 1.0 / static_cast<double>(divisor_);
    crossing_ = quotient_of(c, divisor_, per_divisor);
    step_ = quotient_of(step, divisor_, per_divisor);
  }

  // Narrows [lo, hi] to the columns of the current row inside this edge.
  void clip(std::int64_t& lo, std::int64_t& hi) const {
    if (dy_ == 0) {
      if (crossing_.whole < 0) hi = lo - 1;
    } else if (dy_ < 0) {
      // The first centre at or right of -floor(c / -dy).
      lo = std::max(lo, ceil_pixels(-crossing_.whole - PIXEL_CENTRE));
    } else {
      hi = std::min(hi, floor_pixels(crossing_.whole - PIXEL_CENTRE));
    }
  }

  void next_row() {
    crossing_.whole += step_.whole;
    if (dy_ == 0) return;
    crossing_.rest += step_.rest;
    if (crossing_.rest >= divisor_) {
      ++crossing_.whole;
      crossing_.rest -= divisor_;
    }
  }

 private:
  std::int64_t dy_ = 0;
  std::int64_t divisor_ = 1;
  // Level edges: the inside test's sum itself and its step a row; the
  // others: floor(sum / |dy|), its step and what remains of each.
  Quotient crossing_{0, 0};
  Quotient step_{0, 0};
};

SPAN_PAINTER void paint_flat_span(std::uint32_t* d, std::int64_t count, const Paint& p) {
  if (!p.blending || p.color >> 24 == 255) {
    std::fill(d, d + count, p.color);
    return;
  }
  Lanes colour;
  colour_lanes(p.color, colour);
  const std::uint32_t source[STEP_PIXELS] = {p.color, p.color, p.color, p.color};
  std::int64_t n = 0;
  for (; n + STEP_PIXELS <= count; n += STEP_PIXELS) blend_four(d + n, source, colour, false);
  for (; n < count; ++n) blend_into(d[n], p.color);
}

// A span whose texel row is the same all along, one texel per pixel.
SPAN_PAINTER void paint_unit_span(std::uint32_t* d, std::int64_t count,
                                  const std::uint32_t* texel_row, int first, const Paint& p) {
  paint_run(d, count, p, [=](std::int64_t n) { return texel_row[first + n]; });
}

// Texel coordinates in 32.32 fixed point along a span that stays inside the
// texture: a whole addition a pixel, the same texels as the plane equation
// but within 2^-32 texel a pixel of it, which only matters at exact ties.
constexpr double FIXED_ONE = 4294967296.0;

inline std::int64_t to_fixed(double v) {
  return static_cast<std::int64_t>(floor_of(v * FIXED_ONE));
}

inline int fixed_index(std::int64_t v, int size) {
  return std::min(size - 1, std::max(0, static_cast<int>(v >> 32)));
}

// Fixed-point texel coordinates of four pixels, one a lane.
typedef std::uint64_t Coords __attribute__((vector_size(8 * STEP_PIXELS)));
typedef std::uint32_t Words __attribute__((vector_size(4 * STEP_PIXELS)));

// A blended span of one alpha (paint_uniform_run) inside a texture whose
// rows are a power of two long, from its fixed-point coordinates (none
// negative) and their steps: the texels' places of four pixels at once in
// vector lanes, a texel's row start taken from its row coordinate by a
// shift and a mask, the same texels as (t >> 32) * width + (s >> 32).
//
// With `faded`, what each pixel keeps of the picture is given there
// (FadedUnder) instead of worked out from the picture.
template <bool FADED>
SPAN_PAINTER void paint_turned_uniform(std::uint32_t* d, const std::uint32_t* faded,
                                       std::int64_t count, std::int64_t s, std::int64_t ds,
                                       std::int64_t t, std::int64_t dt, const Paint& p) {
  const int row_bits = __builtin_ctz(static_cast<unsigned>(p.width));
  const Coords row_start_mask = Coords{} + ~static_cast<std::uint64_t>(p.width - 1);
  Coords across;
  Coords down;
  for (int k = 0; k < STEP_PIXELS; ++k) {
    across[k] = static_cast<std::uint64_t>(s + k * ds);
    down[k] = static_cast<std::uint64_t>(t + k * dt);
  }
  const auto across_step = static_cast<std::uint64_t>(STEP_PIXELS * ds);
  const auto down_step = static_cast<std::uint64_t>(STEP_PIXELS * dt);
  const std::uint32_t* texels = p.texels;
  const Lanes rest = Lanes{} + static_cast<std::uint16_t>(255 - (p.color >> 24));
  std::int64_t n = 0;
  for (; n + STEP_PIXELS <= count; n += STEP_PIXELS) {
    const Coords index = ((down >> (32 - row_bits)) & row_start_mask) + (across >> 32);
    const Words over = {texels[index[0]], texels[index[1]], texels[index[2]], texels[index[3]]};
    Words kept;
    if (FADED) {
      std::memcpy(&kept, faded + n, sizeof kept);
    } else {
      Lanes under;
      widen(d + n, under);
      scale255(under, rest);
      const Bytes kept_bytes = __builtin_convertvector(under, Bytes);
      std::memcpy(&kept, &kept_bytes, sizeof kept);
    }
    const Words painted = kept + over;
    std::memcpy(d + n, &painted, sizeof painted);
    across += across_step;
    down += down_step;
  }
  for (; n < count; ++n) {
    const std::int64_t index = ((t + n * dt) >> 32 << row_bits) + ((s + n * ds) >> 32);
    if (FADED) {
      d[n] = faded[n] + texels[index];
    } else {
      blend_premultiplied_into(d[n], texels[index]);
    }
  }
}

// True when a fixed-point coordinate stays inside the texture all along a
// span (it is linear, so at both ends).
inline bool fixed_inside(std::int64_t first, std::int64_t step, std::int64_t count, int size) {
  const std::int64_t last = first + (count - 1) * step;
  const std::int64_t end = static_cast<std::int64_t>(size) << 32;
  return std::min(first, last) >= 0 && std::max(first, last) < end;
}

// Blending an opaque source leaves nothing of the destination: src x 255 +
// dst x 0 rounds to src exactly, so a span of opaque texels is simply
// stored.
SPAN_PAINTER Paint stored_if_opaque(const Paint& p, int texel_row, int first, int last) {
  Paint stored = p;
  if (p.blending && p.color >> 24 == 255 &&
      texels_opaque(p.opaque_bits, p.width, first, last, texel_row, texel_row))
    stored.blending = false;
  return stored;
}

// Returns true when the span was stored without reading the destination.
SPAN_PAINTER bool paint_span_inside(std::uint32_t* d, std::int64_t count, double s, double t,
                                    const Plane& sp, const Plane& tp, const Paint& p) {
  const std::int64_t sf = to_fixed(s);
  const std::int64_t ds = to_fixed(sp.dx);
  if (tp.dx == 0.0) {
    const int row = texel_index(t, p.height);
    const std::uint32_t* texel_row = p.texels + static_cast<std::ptrdiff_t>(row) * p.width;
    const double offset = s - floor_of(s);
    if (std::abs(sp.dx - 1.0) < UNIT_STEP_SLACK && offset > 0.25 && offset < 0.75) {
      const int first = static_cast<int>(s);
      const Paint q = stored_if_opaque(p, row, first, first + static_cast<int>(count) - 1);
      paint_unit_span(d, count, texel_row, first, q);
      return !q.blending;
    }
    const int first = fixed_index(sf, p.width);
    const int last = fixed_index(sf + (count - 1) * ds, p.width);
    const Paint q = stored_if_opaque(p, row, std::min(first, last), std::max(first, last));
    paint_run(d, count, q,
              [=](std::int64_t n) { return texel_row[fixed_index(sf + n * ds, p.width)]; });
    return !q.blending;
  }
  const std::int64_t tf = to_fixed(t);
  const std::int64_t dt = to_fixed(tp.dx);
  if (fixed_inside(sf, ds, count, p.width) && fixed_inside(tf, dt, count, p.height)) {
    // The usual case, a turned quad away from its texture's edges: no
    // clamping.
    if (p.blending && p.uniform_alpha && (p.width & (p.width - 1)) == 0) {
      paint_turned_uniform<false>(d, nullptr, count, sf, ds, tf, dt, p);
      return false;
    }
    paint_run(d, count, p, [=](std::int64_t n) {
      const std::ptrdiff_t row = static_cast<std::ptrdiff_t>((tf + n * dt) >> 32) * p.width;
      return p.texels[row + static_cast<std::ptrdiff_t>((sf + n * ds) >> 32)];
    });
    return !p.blending;
  }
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
SPAN_PAINTER bool paint_span(std::uint32_t* d, std::int64_t count, double s, double t,
                             const Plane& sp, const Plane& tp, const Paint& p) {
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

// What a quad blended with one alpha keeps of the picture where that
// picture is an opaque quad's, faded once for that alpha and kept
// (faded_pictures.h): the pixels of `rect`, `stride` words a row.
struct FadedUnder {
  const std::uint32_t* pixels;  // at the rectangle's top left
  std::int64_t stride;
  Cover rect;

  const std::uint32_t* at(std::int64_t row, std::int64_t column) const {
    return pixels + (row - rect.top) * stride + (column - rect.left);
  }
};

// paint_span for a blended quad of one alpha (Paint::uniform_alpha) over
// pixels whose kept share `faded` gives: the texels the span would blend,
// each added to what is kept, the same sum as blending them.
SPAN_PAINTER void paint_span_faded(std::uint32_t* d, const std::uint32_t* faded, std::int64_t count,
                                   double s, double t, const Plane& sp, const Plane& tp,
                                   const Paint& p) {
  const auto steps = static_cast<double>(count - 1);
  if (tp.dx != 0.0 && (p.width & (p.width - 1)) == 0 && within(s, s + sp.dx * steps, p.width) &&
      within(t, t + tp.dx * steps, p.height)) {
    const std::int64_t sf = to_fixed(s);
    const std::int64_t ds = to_fixed(sp.dx);
    const std::int64_t tf = to_fixed(t);
    const std::int64_t dt = to_fixed(tp.dx);
    if (fixed_inside(sf, ds, count, p.width) && fixed_inside(tf, dt, count, p.height)) {
      paint_turned_uniform<true>(d, faded, count, sf, ds, tf, dt, p);
      return;
    }
  }
  // Elsewhere the texels are stored as the span samples them, then added.
  Paint stored = p;
  stored.blending = false;
  paint_span(d, count, s, t, sp, tp, stored);
  for (std::int64_t n = 0; n < count; ++n) d[n] += faded[n];
}

// Half away from zero, as llround, without its library call.
inline std::int64_t to_subpixel(float v) {
  const double scaled = static_cast<double>(v) * SUBPIXEL;
  return static_cast<std::int64_t>(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5);
}

// Columns (or rows) whose centres lie from `low` (included, a left or top
// edge) to `high` (left out, a right or bottom edge).
inline std::int64_t first_centre_from(std::int64_t low) {
  return ceil_pixels(low - PIXEL_CENTRE);
}

bool drawable(const SDL_FPoint c[4]) {
  for (int i = 0; i < 4; ++i) {
    if (!(std::abs(c[i].x) < FARTHEST_CORNER && std::abs(c[i].y) < FARTHEST_CORNER)) return false;
  }
  return true;
}

// Where a quad lands: its corners in subpixels, and the pixels whose
// centres it may hold.
struct QuadPlace {
  SDL_FPoint corner[4];  // top-left, top-right, bottom-right, bottom-left of the source region
  std::int64_t x[4];
  std::int64_t y[4];
  std::int64_t area;  // twice the signed area; 0: nothing is drawn
  bool upright;       // every edge level or plumb
  // Pixels first_column..last_column of rows first_row..last_row: exactly
  // those drawn when upright, a bound on them otherwise.
  std::int64_t first_row;
  std::int64_t last_row;
  std::int64_t first_column;
  std::int64_t last_column;
};

// False when the quad draws nothing in a picture of that size.
bool place_quad(const SDL_Vertex* v, int width, int height, QuadPlace& q) {
  // The two triangles are 0-1-2 and 0-2-3 of these corners.
  const SDL_FPoint c[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
  if (!drawable(c)) return false;
  for (int i = 0; i < 4; ++i) {
    q.corner[i] = c[i];
    q.x[i] = to_subpixel(c[i].x);
    q.y[i] = to_subpixel(c[i].y);
  }
  const std::int64_t* x = q.x;
  const std::int64_t* y = q.y;
  q.area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (q.area == 0) return false;
  q.upright = (x[0] == x[1] || y[0] == y[1]) && (x[1] == x[2] || y[1] == y[2]) &&
              (x[2] == x[3] || y[2] == y[3]) && (x[3] == x[0] || y[3] == y[0]);
  const std::int64_t top = *std::min_element(y, y + 4);
  const std::int64_t bottom = *std::max_element(y, y + 4);
  const std::int64_t left = *std::min_element(x, x + 4);
  const std::int64_t right = *std::max_element(x, x + 4);
  q.first_row = std::max<std::int64_t>(0, first_centre_from(top));
  q.first_column = std::max<std::int64_t>(0, first_centre_from(left));
  if (q.upright) {
    q.last_row = std::min<std::int64_t>(height, first_centre_from(bottom)) - 1;
    q.last_column = std::min<std::int64_t>(width, first_centre_from(right)) - 1;
  } else {
    q.last_row = std::min<std::int64_t>(height - 1, floor_pixels(bottom - PIXEL_CENTRE));
    q.last_column = std::min<std::int64_t>(width - 1, floor_pixels(right - PIXEL_CENTRE));
  }
  return q.first_row <= q.last_row && q.first_column <= q.last_column;
}

// The planes of a placed quad's texel coordinates.
void texel_planes(const SDL_Vertex* v, const QuadPlace& q, int width, int height, Plane& sp,
                  Plane& tp) {
  double s[3];
  double t[3];
  for (int i = 0; i < 3; ++i) {
    s[i] = static_cast<double>(v[i].tex_coord.x * static_cast<float>(width));
    t[i] = static_cast<double>(v[i].tex_coord.y * static_cast<float>(height));
  }
  planes_through(q.corner, s, t, sp, tp);
}

// The covers that hide some of a quad's pixels; false when one hides them
// all.
bool covers_met(const QuadPlace& q, CoverList later, const Cover* met[], int& count) {
  count = 0;
  const std::int64_t right = q.last_column + 1;
  const std::int64_t bottom = q.last_row + 1;
  for (const Cover* cover = later.first; cover != later.last; ++cover) {
    if (!cover->meets(q.first_column, q.first_row, right, bottom)) continue;
    if (cover->holds(q.first_column, q.first_row, right, bottom)) return false;
    if (count < MOST_COVERS_MET) met[count++] = cover;
  }
  return true;
}

bool meets_row(const Cover* const met[], int count, std::int64_t row) {
  for (int i = 0; i < count; ++i) {
    if (met[i]->holds_row(row)) return true;
  }
  return false;
}

// The rows of a placed quad, edge by edge: every quad with any sampling.
// With `faded`, the pixels of its rectangle keep what it gives.
void raster_rows(const RasterTarget& target, const QuadPlace& q, const Paint& p, const Plane& sp,
                 const Plane& tp, const Cover* const met[], int met_count,
                 const FadedUnder* faded = nullptr) {
  // A mirrored quad runs the other way round; its edges are taken reversed.
  const int order[2][4] = {{0, 1, 2, 3}, {0, 3, 2, 1}};
  const int* o = order[q.area > 0 ? 0 : 1];
  EdgeWalk edges[4];
  for (int i = 0; i < 4 && !q.upright; ++i) {
    const int from = o[i];
    const int to = o[(i + 1) % 4];
    edges[i] = EdgeWalk(q.x[from], q.y[from], q.x[to], q.y[to], q.first_row);
  }
  for (std::int64_t row = q.first_row; row <= q.last_row; ++row) {
    std::int64_t lo = q.first_column;
    std::int64_t hi = q.last_column;
    if (!q.upright) {
      for (EdgeWalk& edge : edges) {
        edge.clip(lo, hi);
        edge.next_row();
      }
    }
    if (lo > hi) continue;
    const double cy = static_cast<double>(row) + 0.5;
    std::uint32_t* line = target.pixels + row * target.stride;
    const auto paint_plain = [&](std::int64_t l, std::int64_t h) {
      const double cx = static_cast<double>(l) + 0.5;
      paint_span(line + l, h - l + 1, sp.at(cx, cy), tp.at(cx, cy), sp, tp, p);
    };
    const auto paint_run_of_row = [&](std::int64_t l, std::int64_t h) {
      if (faded == nullptr || !faded->rect.holds_row(row)) return paint_plain(l, h);
      // Either side of the rectangle the run is painted as usual.
      const std::int64_t fl = std::max(l, faded->rect.left);
      const std::int64_t fh = std::min(h, faded->rect.right - 1);
      if (fl > fh) return paint_plain(l, h);
      if (l < fl) paint_plain(l, fl - 1);
      const double cx = static_cast<double>(fl) + 0.5;
      paint_span_faded(line + fl, faded->at(row, fl), fh - fl + 1, sp.at(cx, cy), tp.at(cx, cy), sp,
                       tp, p);
      if (fh < h) paint_plain(fh + 1, h);
    };
    if (met_count > 0 && meets_row(met, met_count, row)) {
      for_each_visible_run(row, lo, hi, met, met_count, paint_run_of_row);
    } else {
      paint_run_of_row(lo, hi);
    }
  }
}

// The texel columns that a run of pixels of an upright, unturned quad's
// row samples, worked out as paint_span does for each row: they are the
// same on every row, since the texel coordinate across does not change
// down such a quad.
struct RunColumns {
  std::int64_t count;
  bool inside;     // inside the texture all along; if not, paint_span clamps
  bool unit;       // one texel a pixel away from ties: texels first, first + 1...
  bool unclamped;  // the 32.32 steps stay inside the texture without clamping
  int first;       // the lowest and highest texel column sampled
  int last;
  std::int64_t s;  // 32.32 at the run's first pixel, and its step
  std::int64_t ds;
};

RunColumns run_columns(double s, std::int64_t count, const Plane& sp, int width) {
  RunColumns c{count, false, false, false, 0, 0, 0, 0};
  c.inside = within(s, s + sp.dx * static_cast<double>(count - 1), width);
  if (!c.inside) return c;
  c.s = to_fixed(s);
  c.ds = to_fixed(sp.dx);
  const double offset = s - floor_of(s);
  c.unit = std::abs(sp.dx - 1.0) < UNIT_STEP_SLACK && offset > 0.25 && offset < 0.75;
  if (c.unit) {
    c.first = static_cast<int>(s);
    c.last = c.first + static_cast<int>(count) - 1;
    return c;
  }
  const int at_first = fixed_index(c.s, width);
  const int at_last = fixed_index(c.s + (count - 1) * c.ds, width);
  c.first = std::min(at_first, at_last);
  c.last = std::max(at_first, at_last);
  c.unclamped = fixed_inside(c.s, c.ds, count, width);
  return c;
}

// One row's run of an upright, unturned quad, `t` its texel coordinate
// down; with `row_opacity`, a row whose texels are all opaque is stored.
// The same pixels as paint_span, which takes the rows that leave the
// texture. Returns true when the run was stored without reading the
// picture.
bool paint_upright_run(std::uint32_t* d, const RunColumns& c, double s, double t, const Plane& sp,
                       const Plane& tp, const Paint& p, bool row_opacity) {
  if (!c.inside || !(t >= 0.0 && t < static_cast<double>(p.height)))
    return paint_span(d, c.count, s, t, sp, tp, p);
  const int row = static_cast<int>(t);
  const std::uint32_t* texels = p.texels + static_cast<std::ptrdiff_t>(row) * p.width;
  const Paint q = row_opacity ? stored_if_opaque(p, row, c.first, c.last) : p;
  if (c.unit) {
    paint_unit_span(d, c.count, texels, c.first, q);
  } else if (c.unclamped) {
    paint_run(d, c.count, q, [&](std::int64_t n) { return texels[(c.s + n * c.ds) >> 32]; });
  } else {
    paint_run(d, c.count, q,
              [&](std::int64_t n) { return texels[fixed_index(c.s + n * c.ds, p.width)]; });
  }
  return !q.blending;
}

// Blended under an opaque colour, a quad whose rows all sample opaque
// texels is stored: proven once for the whole quad, unless its rows leave
// the texture.
Paint stored_if_all_rows_opaque(const Paint& p, const RunColumns& c, double t_first,
                                double t_last) {
  const auto in_texture = [&](double t) { return t >= 0.0 && t < static_cast<double>(p.height); };
  Paint stored = p;
  if (p.blending && p.color >> 24 == 255 && c.inside && in_texture(t_first) && in_texture(t_last)) {
    const int top = static_cast<int>(std::min(t_first, t_last));
    const int bottom = static_cast<int>(std::max(t_first, t_last));
    stored.blending = !texels_opaque(p.opaque_bits, p.width, c.first, c.last, top, bottom);
  }
  return stored;
}

// The rows of a textured quad that is upright and unturned (its texel
// coordinate across changes only across, the one down only down): the
// texel columns are found once for all its rows, a row only finds its
// texel row. A quad stretched downwards samples the same texel row on
// several rows in turn; where the row above was stored without reading
// the picture (and so depends on nothing but that texel row), it is
// copied instead.
void raster_upright(const RasterTarget& target, const QuadPlace& q, const Paint& p, const Plane& sp,
                    const Plane& tp, const Cover* const met[], int met_count) {
  const double first_cx = static_cast<double>(q.first_column) + 0.5;
  const auto cy_of = [](std::int64_t row) { return static_cast<double>(row) + 0.5; };
  const double s = sp.at(first_cx, cy_of(q.first_row));
  const RunColumns columns = run_columns(s, q.last_column - q.first_column + 1, sp, p.width);
  // Rows repeat only where the quad has more rows than texels down; the
  // others are proven opaque, or not, once.
  const bool rows_repeat = std::abs(tp.dy) < 1.0;
  const Paint quad_paint =
      rows_repeat ? p
                  : stored_if_all_rows_opaque(p, columns, tp.at(first_cx, cy_of(q.first_row)),
                                              tp.at(first_cx, cy_of(q.last_row)));
  bool stored_above = false;
  int texel_row_above = -1;
  for (std::int64_t row = q.first_row; row <= q.last_row; ++row) {
    const double cy = cy_of(row);
    std::uint32_t* line = target.pixels + row * target.stride;
    if (met_count > 0 && meets_row(met, met_count, row)) {
      for_each_visible_run(row, q.first_column, q.last_column, met, met_count,
                           [&](std::int64_t l, std::int64_t h) {
                             const double cx = static_cast<double>(l) + 0.5;
                             const double run_s = sp.at(cx, cy);
                             paint_upright_run(line + l, run_columns(run_s, h - l + 1, sp, p.width),
                                               run_s, tp.at(cx, cy), sp, tp, p, true);
                           });
      stored_above = false;
      continue;
    }
    std::uint32_t* d = line + q.first_column;
    const double t = tp.at(first_cx, cy);
    const int texel_row = t >= 0.0 ? static_cast<int>(t) : -1;
    if (stored_above && texel_row == texel_row_above) {
      std::memcpy(d, d - target.stride, static_cast<std::size_t>(columns.count) * sizeof *d);
      continue;
    }
    stored_above = paint_upright_run(d, columns, s, t, sp, tp, quad_paint, rows_repeat);
    texel_row_above = texel_row;
  }
}

template <class Sampling>
void raster_quad(const RasterTarget& target, const SDL_Vertex* v, const Paint& p,
                 const Sampling& sampling, CoverList later, const FadedUnder* faded = nullptr) {
  QuadPlace q;
  if (!place_quad(v, target.width, target.height, q)) return;
  const Cover* met[MOST_COVERS_MET];
  int met_count = 0;
  if (!covers_met(q, later, met, met_count)) return;
  Plane sp;
  Plane tp;
  texel_planes(v, q, p.width, p.height, sp, tp);
  sampling(sp, tp);
  if (faded == nullptr && Sampling::AS_PLACED && q.upright && p.texels != nullptr && sp.dy == 0.0 &&
      tp.dx == 0.0) {
    raster_upright(target, q, p, sp, tp, met, met_count);
  } else {
    raster_rows(target, q, p, sp, tp, met, met_count, faded);
  }
}

std::uint32_t argb_of(const SDL_Color& c) {
  return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
         static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

Paint paint_of(const SDL_Vertex* v, const TextureView& texture, bool blending) {
  const bool textured = texture.texels != nullptr && texture.width > 0 && texture.height > 0;
  const std::uint32_t color = argb_of(v[0].color);
  return Paint{textured ? texture.texels : nullptr,
               texture.opaque_bits,
               texture.width,
               texture.height,
               color,
               color != WHITE,
               blending,
               false,
               false};
}

// premultiplied() of each of `count` texels times `color`, four at a time.
void premultiply_texels(const std::uint32_t* texels, std::size_t count, std::uint32_t color,
                        std::uint32_t* out) {
  Lanes colour;
  colour_lanes(color, colour);
  const bool tinted = color != WHITE;
  std::size_t n = 0;
  for (; n + STEP_PIXELS <= count; n += STEP_PIXELS) {
    Lanes s;
    widen(texels + n, s);
    if (tinted) scale255(s, colour);
    Lanes alpha;
    premultiply_lanes(s, alpha);
    narrow(s, out + n);
  }
  for (; n < count; ++n) out[n] = premultiplied(tinted ? modulate(texels[n], color) : texels[n]);
}

// About how many pixels a quad paints: its area, at most the picture's.
std::int64_t pixels_painted(const SDL_Vertex* v, const RasterTarget& target) {
  const double x1 = static_cast<double>(v[1].position.x - v[0].position.x);
  const double y1 = static_cast<double>(v[1].position.y - v[0].position.y);
  const double x2 = static_cast<double>(v[2].position.x - v[0].position.x);
  const double y2 = static_cast<double>(v[2].position.y - v[0].position.y);
  const double area = std::abs(x1 * y2 - x2 * y1);  // of both triangles
  const double picture = static_cast<double>(target.width) * target.height;
  return static_cast<std::int64_t>(area < picture ? area : picture);
}

// Quads this large are worth a look at the opacity of the texels they
// sample (a bit a texel, a word a row for 64 of them).
constexpr std::int64_t OPACITY_LOOK_PIXELS = 4096;

// True when every texel a large quad samples is opaque: those of the
// rectangle its corners' texel coordinates span, and one more each way,
// for the pixels whose centres lie a hair outside the quad.
bool samples_opaque_texels(const Paint& p, const SDL_Vertex* v, std::int64_t pixels) {
  if (pixels < OPACITY_LOOK_PIXELS) return false;
  double s[4];
  double t[4];
  const int corners[4] = {0, 1, 2, 5};
  for (int i = 0; i < 4; ++i) {
    s[i] = static_cast<double>(v[corners[i]].tex_coord.x) * p.width;
    t[i] = static_cast<double>(v[corners[i]].tex_coord.y) * p.height;
  }
  const int first = texel_index(*std::min_element(s, s + 4) - 1.0, p.width);
  const int last = texel_index(*std::max_element(s, s + 4) + 1.0, p.width);
  const int top = texel_index(*std::min_element(t, t + 4) - 1.0, p.height);
  const int bottom = texel_index(*std::max_element(t, t + 4) + 1.0, p.height);
  return texels_opaque(p.opaque_bits, p.width, first, last, top, bottom);
}

// A blended, textured quad of a colour other than white paints from its
// texture's table for that colour where there is one, or where making one
// pays. White leaves opaque texels as they are, and those are stored: its
// table would be a second copy of the texture (the panel's is 1 MB) for the
// sake of the few translucent texels.
void use_premultiplied_texels(Paint& p, const SDL_Vertex* v, const TextureView& texture,
                              const RasterTarget& target) {
  if (!p.blending || !p.tinted || p.texels == nullptr || texture.premultiplied == nullptr) return;
  const std::uint32_t* texels = p.texels;
  const std::uint32_t color = p.color;
  const std::int64_t pixels = pixels_painted(v, target);
  const std::uint32_t* table = texture.premultiplied->table_for(
      texels, p.width, p.height, color, pixels, [&](std::uint32_t* out) {
        const std::size_t count =
            static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
        premultiply_texels(texels, count, color, out);
      });
  if (table == nullptr) return;
  p.texels = table;
  p.premultiplied = true;
  p.uniform_alpha = samples_opaque_texels(p, v, pixels);
}

// True when every pixel centre of `rect`, and a pixel more each way, lies
// strictly inside the placed quad (convex, its corners in turn): the quad
// paints all of those pixels, whatever its edges' rule for a centre on
// them.
bool holds_well_inside(const QuadPlace& q, const Cover& rect) {
  const std::int64_t xs[2] = {(rect.left - 1) * SUBPIXEL, (rect.right + 1) * SUBPIXEL};
  const std::int64_t ys[2] = {(rect.top - 1) * SUBPIXEL, (rect.bottom + 1) * SUBPIXEL};
  const bool clockwise = q.area > 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const std::int64_t ex = q.x[j] - q.x[i];
    const std::int64_t ey = q.y[j] - q.y[i];
    for (const std::int64_t x : xs) {
      for (const std::int64_t y : ys) {
        const std::int64_t side = ex * (y - q.y[i]) - ey * (x - q.x[i]);
        if (clockwise ? side <= 0 : side >= 0) return false;
      }
    }
  }
  return true;
}

// Each pixel of `rect` times `rest` / 255, as scale255 rounds it: what a
// blend of alpha 255 - rest keeps of it.
void fade_rect(const RasterTarget& picture, const Cover& rect, std::uint32_t rest) {
  const Lanes rest_lanes = Lanes{} + static_cast<std::uint16_t>(rest);
  for (std::int64_t row = rect.top; row < rect.bottom; ++row) {
    std::uint32_t* d = picture.pixels + row * picture.stride + rect.left;
    const std::int64_t count = rect.right - rect.left;
    std::int64_t n = 0;
    for (; n + STEP_PIXELS <= count; n += STEP_PIXELS) {
      Lanes lanes;
      widen(d + n, lanes);
      scale255(lanes, rest_lanes);
      narrow(lanes, d + n);
    }
    for (; n < count; ++n) {
      d[n] = mul255_pair(d[n] >> 8 & 0x00FF00FF, rest) << 8 | mul255_pair(d[n] & 0x00FF00FF, rest);
    }
  }
}

// An opaque quad and the quad after it in its batch, blended with one
// alpha over all of it (Paint::uniform_alpha, and holds_well_inside): the
// first is painted, and faded by what the second keeps of it, once into a
// picture kept in FadedPictures for as long as both stay as they are; the
// second then adds its texels to that picture.
struct FadedPair {
  Paint over_paint;
  Cover rect;
  std::uint32_t rest;  // the share of the first quad the second keeps
  bool made;           // the kept picture holds the first quad, faded
  RasterTarget kept;   // the kept picture, to paint the first quad into
  FadedUnder under;    // the kept picture over the rectangle
};

// True, with `pair` set, where `under` and the quad after it are such a
// pair; nothing is painted.
bool find_faded_pair(const RasterTarget& target, const SDL_Vertex* under,
                     const TextureView& texture, bool blending, FadedPictures& pictures,
                     FadedPair& pair) {
  constexpr std::size_t QUAD = 6;
  const SDL_Vertex* over = under + QUAD;
  if (!blending || pixels_painted(under, target) < OPACITY_LOOK_PIXELS ||
      !quad_cover(under, texture, blending, target.width, target.height, pair.rect))
    return false;
  QuadPlace place;
  if (!place_quad(over, target.width, target.height, place) || !holds_well_inside(place, pair.rect))
    return false;
  pair.over_paint = paint_of(over, texture, blending);
  use_premultiplied_texels(pair.over_paint, over, texture, target);
  if (!pair.over_paint.premultiplied || !pair.over_paint.uniform_alpha) return false;
  pair.rest = 255 - (pair.over_paint.color >> 24);
  FadedKey key{};
  std::copy(under, over, key.under);
  key.texture_version = texture.version;
  key.blending = blending;
  key.rest = pair.rest;
  key.width = target.width;
  key.height = target.height;
  // The kept picture holds the rows and columns from the picture's corner
  // to the far side of the rectangle, so that the opaque quad is painted
  // into it just where it is painted into the picture.
  const int width = static_cast<int>(pair.rect.right);
  const int height = static_cast<int>(pair.rect.bottom);
  std::uint32_t* pixels = pictures.picture_for(
      key, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pair.made);
  pair.kept = RasterTarget{pixels, width, height, width};
  pair.under = FadedUnder{pixels + pair.rect.top * width + pair.rect.left, width, pair.rect};
  return true;
}

}  // namespace
}  // namespace raster_detail

// raster_quads (raster.h), with each quad's texel coordinates given to
// `sampling` before its pixels are painted.
//
// With `faded`, an opaque quad that the next quad fades whole is painted
// by way of a picture kept there (FadedPair). Every quad is painted by the
// one call to raster_quad below: the compositor is inlined whole into its
// callers, and each call would be another copy of it.
template <class Sampling>
void raster_quads_sampled(const RasterTarget& target, const SDL_Vertex* vertices, std::size_t count,
                          const TextureView& texture, bool blending, const Sampling& sampling,
                          const QuadCovers& covers = {}, FadedPictures* faded = nullptr) {
  constexpr std::size_t QUAD = 6;
  std::size_t order = covers.first_order;
  CoverList later = covers.later;
  raster_detail::FadedPair pair{};
  std::size_t fading_over = count;  // the first vertex of the pair's second quad
  for (std::size_t first = 0; first + QUAD <= count; first += QUAD, ++order) {
    const SDL_Vertex* v = vertices + first;
    later = later.after(order);
    raster_detail::Paint paint = raster_detail::paint_of(v, texture, blending);
    const RasterTarget* into = &target;
    CoverList covering = later;
    const raster_detail::FadedUnder* under = nullptr;
    bool fade_after = false;
    if (first == fading_over) {
      paint = pair.over_paint;
      under = &pair.under;
    } else {
      raster_detail::use_premultiplied_texels(paint, v, texture, target);
      if (faded != nullptr && first + 2 * QUAD <= count &&
          raster_detail::find_faded_pair(target, v, texture, blending, *faded, pair)) {
        fading_over = first + QUAD;
        if (pair.made) continue;
        into = &pair.kept;
        covering = CoverList{};
        fade_after = true;
      }
    }
    raster_detail::raster_quad(*into, v, paint, sampling, covering, under);
    if (fade_after) raster_detail::fade_rect(pair.kept, pair.rect, pair.rest);
  }
}

}  // namespace luna_internal

#undef SPAN_PAINTER
