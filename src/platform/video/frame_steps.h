// The CPU canvas's frame, kept as the steps it was asked for (fills and
// batches of quads) and painted all at once when it is shown or read:
// knowing the whole frame, each step is painted only where no later step
// covers it with opaque pixels (cover.h).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/video/cover.h"
#include "platform/video/raster.h"
#include "platform/video/texture_store.h"

namespace luna_internal {

class FrameSteps {
 public:
  // A fill of `area` (inside a picture of width x height) with an ARGB
  // colour, and a batch of quads (raster.h), kept for paint().
  void fill(const SDL_Rect& area, std::uint32_t argb);
  void draw(const TextureView& texture, const SDL_Vertex* vertices, std::size_t count,
            bool blending, int width, int height);
  // Paints every step kept, in order, and forgets them; what the steps
  // hold (vertices, room) is kept for the next frame.
  void paint(const RasterTarget& target);
  // Forgets the steps unpainted.
  void drop();
  bool empty() const { return steps_.empty(); }

 private:
  struct Step {
    bool is_fill;
    SDL_Rect area;  // a fill's
    std::uint32_t argb;
    TextureView texture;  // a batch's
    std::size_t first_vertex;
    std::size_t vertex_count;
    bool blending;
    std::size_t first_order;  // the step number of its first quad, or the fill's
  };

  void add_cover(Cover cover);
  void paint_fill(const RasterTarget& target, const Step& step) const;

  std::vector<Step> steps_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<Cover> covers_;
  std::size_t orders_ = 0;  // quads and fills so far
};

}  // namespace luna_internal
