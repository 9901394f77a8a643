#include "platform/video/quad_geometry.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned long ANGLE_MASK = 0xFFFF;
constexpr unsigned long QUARTER_TURN = 0x4000;
constexpr double TURN_RADIANS = 6.283185307179586;

struct Turn {
  double cos;
  double sin;
};

// Quarter turns are taken exactly, so a quad turned by one stays on whole
// pixels; other angles come from the standard library.
Turn turn_of(unsigned long angle) {
  const unsigned long units = angle & ANGLE_MASK;
  if (units % QUARTER_TURN == 0) {
    const Turn quarter[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    return quarter[units / QUARTER_TURN];
  }
  const double radians = static_cast<double>(units) * TURN_RADIANS / 65536.0;
  return {std::cos(radians), std::sin(radians)};
}

// Whole pixels, halves rounded up: software and OpenGL renderers disagree
// on fractional edges, so no edge reaches them unsnapped.
float snap(float v) {
  return std::floor(v + 0.5f);
}

bool axis_aligned(unsigned long angle) {
  return (angle & ANGLE_MASK) % QUARTER_TURN == 0;
}

void snap_corners(luna_internal::QuadCorners& quad) {
  for (SDL_FPoint& p : quad.corner) {
    p.x = snap(p.x);
    p.y = snap(p.y);
  }
}

// Corner offsets from the centre, in source order.
void half_extents(const LUNARECT& dst, double dx[4], double dy[4]) {
  const double hw = dst.w * 0.5;
  const double hh = dst.h * 0.5;
  const double x[4] = {-hw, hw, hw, -hw};
  const double y[4] = {-hh, -hh, hh, hh};
  std::copy(x, x + 4, dx);
  std::copy(y, y + 4, dy);
}

float clamp_unit(float v) {
  return std::min(1.0f, std::max(0.0f, v));
}

SDL_Color vertex_color(unsigned long argb, bool textured) {
  const auto channel = [argb](int shift) { return static_cast<Uint8>((argb >> shift) & 0xFF); };
  if (textured) return SDL_Color{channel(16), channel(8), channel(0), channel(24)};
  // Without a texture the quad shows as a flat box at half the brightness
  // of its colour (white quads turn mid-grey), keeping its opacity: it
  // stands out from the dark blue background without glaring.
  return SDL_Color{static_cast<Uint8>(channel(16) / 2), static_cast<Uint8>(channel(8) / 2),
                   static_cast<Uint8>(channel(0) / 2), channel(24)};
}

}  // namespace

namespace luna_internal {

QuadCorners plain_corners(const LUNARECT& dst) {
  QuadCorners quad{{{dst.x, dst.y},
                    {dst.x + dst.w, dst.y},
                    {dst.x + dst.w, dst.y + dst.h},
                    {dst.x, dst.y + dst.h}}};
  snap_corners(quad);
  return quad;
}

QuadCorners rotated_corners(const LUNARECT& dst, unsigned long angle) {
  return rotated_corners_xyz(dst, 0, 0, angle);
}

QuadCorners rotated_corners_xyz(const LUNARECT& dst, unsigned long angle_x, unsigned long angle_y,
                                unsigned long angle_z) {
  const double cx = dst.x + dst.w * 0.5;
  const double cy = dst.y + dst.h * 0.5;
  const Turn rx = turn_of(angle_x);
  const Turn ry = turn_of(angle_y);
  const Turn rz = turn_of(angle_z);
  double dx[4];
  double dy[4];
  half_extents(dst, dx, dy);
  QuadCorners quad{};
  for (int i = 0; i < 4; ++i) {
    // About z (in the screen plane), then y, then x.
    const double x1 = dx[i] * rz.cos - dy[i] * rz.sin;
    const double y1 = dx[i] * rz.sin + dy[i] * rz.cos;
    const double x2 = x1 * ry.cos;
    const double z2 = -x1 * ry.sin;
    const double y3 = y1 * rx.cos - z2 * rx.sin;
    quad.corner[i] = SDL_FPoint{static_cast<float>(cx + x2), static_cast<float>(cy + y3)};
  }
  if (axis_aligned(angle_x) && axis_aligned(angle_y) && axis_aligned(angle_z)) snap_corners(quad);
  return quad;
}

void quad_vertices(const QuadCorners& corners, const QuadPaint& paint,
                   SDL_Vertex out[VERTICES_PER_QUAD]) {
  const bool textured = paint.texture_width > 0 && paint.texture_height > 0;
  SDL_FPoint uv[4] = {};
  if (textured) {
    // Outside [0, 1] SDL_RenderGeometry would refuse the whole batch.
    const float u0 = clamp_unit(paint.src.x / static_cast<float>(paint.texture_width));
    const float v0 = clamp_unit(paint.src.y / static_cast<float>(paint.texture_height));
    const float u1 =
        clamp_unit((paint.src.x + paint.src.w) / static_cast<float>(paint.texture_width));
    const float v1 =
        clamp_unit((paint.src.y + paint.src.h) / static_cast<float>(paint.texture_height));
    uv[0] = {u0, v0};
    uv[1] = {u1, v0};
    uv[2] = {u1, v1};
    uv[3] = {u0, v1};
  }
  const SDL_Color color = vertex_color(paint.color, textured);
  // Two triangles: top-left, top-right, bottom-right; top-left,
  // bottom-right, bottom-left.
  const int order[VERTICES_PER_QUAD] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < VERTICES_PER_QUAD; ++i) {
    const int c = order[i];
    out[i] = SDL_Vertex{corners.corner[c], color, uv[c]};
  }
}

}  // namespace luna_internal
