// The CPU path's picture: the 640x480 frame the batches are composited
// into, shown through the window surface.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/layer_only.h"
#include "platform/not_copyable.h"
#include "platform/raster.h"

namespace luna_internal {

struct Canvas : NotCopyable {
  // ARGB words, row by row: what has been drawn since the last present.
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
};

// Sizes the picture to the screen size of Luna::SetScreenInfo; false when
// the window has no surface to show it on.
bool canvas_start();
void canvas_end();
bool canvas_ready();
RasterTarget canvas_target();
// Fills `area` (null: all of it) with an ARGB colour, whatever blending is
// set, as a clear does.
void canvas_fill(const SDL_Rect* area, std::uint32_t argb);
// Shows the picture in the window: scaled by the largest whole factor that
// fits (at least 1), centred, with black bars around it.
bool canvas_present();

}  // namespace luna_internal
