// Turns one queued quad into the six vertices of its two triangles.
#pragma once

#include <SDL.h>

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

// The four corners of a quad on screen, in the order top-left, top-right,
// bottom-right, bottom-left of its source region.
struct QuadCorners {
  SDL_FPoint corner[4];
};

QuadCorners plain_corners(const LUNARECT& dst);
// Turned about the centre of `dst`; clockwise on screen for positive angles.
QuadCorners rotated_corners(const LUNARECT& dst, unsigned long angle);
// Turned about z, then y, then x (no perspective, depth dropped).
QuadCorners rotated_corners_xyz(const LUNARECT& dst, unsigned long angle_x, unsigned long angle_y,
                                unsigned long angle_z);

// What the vertices are coloured and textured with.
struct QuadPaint {
  LUNARECT src;
  int texture_width;  // 0: the batch has no texture
  int texture_height;
  unsigned long color;
};

constexpr int VERTICES_PER_QUAD = 6;

void quad_vertices(const QuadCorners& corners, const QuadPaint& paint,
                   SDL_Vertex out[VERTICES_PER_QUAD]);

}  // namespace luna_internal
