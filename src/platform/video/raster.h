// The CPU path's compositor: a batch's triangles painted into a picture in
// memory the way the OpenGL renderer paints them.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/base/layer_only.h"
#include "platform/video/cover.h"
#include "platform/video/faded_pictures.h"
#include "platform/video/texture_store.h"

namespace luna_internal {

// A picture of ARGB words, row by row, `stride` words from one row to the
// next.
struct RasterTarget {
  std::uint32_t* pixels;
  int width;
  int height;
  int stride;
};

// The covers of the frame a batch is drawn in (cover.h), and the step
// number of the batch's first quad: each quad is painted only where no
// later step covers it.
struct QuadCovers {
  CoverList later;
  std::size_t first_order = 0;
};

// Paints the quads of a batch (six vertices each, as quad_vertices lays
// them out) in order: nearest texel at each pixel centre, a pixel drawn
// when its centre is inside the quad or on a top or left edge, texel times
// vertex colour, and with `blending` source x alpha + destination x
// (1 - alpha) rounded to 8 bits as the OpenGL renderers do. An empty view
// paints the vertex colour.
// With `faded`, an opaque quad that the next quad of the batch blends over
// whole with one alpha is painted by way of a picture kept there from frame
// to frame (faded_pictures.h): the same pixels.
void raster_quads(const RasterTarget& target, const SDL_Vertex* vertices, std::size_t count,
                  const TextureView& texture, bool blending, const QuadCovers& covers,
                  FadedPictures* faded = nullptr);

// True, with `cover` set (its order left as it is), when the quad at
// `vertices` paints a rectangle of a picture of that size and stores every
// pixel of it whatever was there: upright, and unblended, or blended with
// an opaque colour over texels that are all opaque where it samples them.
bool quad_cover(const SDL_Vertex* vertices, const TextureView& texture, bool blending, int width,
                int height, Cover& cover);

}  // namespace luna_internal
