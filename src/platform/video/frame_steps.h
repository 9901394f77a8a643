// The CPU canvas's frame, kept as the steps it was asked for (fills and
// batches of quads) and painted all at once when it is shown or read:
// knowing the whole frame, each step is painted only where no later step
// covers it with opaque pixels (cover.h), and, in a picture that still
// holds the frame painted before, not where that frame painted the same
// (unchanged_regions.h).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/video/cover.h"
#include "platform/video/faded_pictures.h"
#include "platform/video/frame_record.h"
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
  // hold (vertices, room) is kept for the next frame. With
  // `holds_last_paint` the caller vouches that the target holds just what
  // the last paint() painted there, and was then a whole frame: regions
  // that this frame paints the same are left as they are (kept()).
  void paint(const RasterTarget& target, bool holds_last_paint);
  // Forgets the steps unpainted, and the frame painted last.
  void drop();
  bool empty() const { return now_.steps.empty(); }
  // The rectangles the last paint() left as they were.
  const std::vector<Cover>& kept() const { return kept_; }

 private:
  void add_cover(Cover cover);
  void paint_fill(const RasterTarget& target, const FrameStep& step) const;

  FrameRecord now_;
  FrameRecord last_;  // the steps the last paint() painted
  std::vector<Cover> kept_;
  FadedPictures faded_;
};

}  // namespace luna_internal
