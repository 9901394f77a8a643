// What of a picture changed, as the rectangles a present sends: all of it
// but the regions a frame left as they were.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/base/layer_only.h"
#include "platform/video/cover.h"

namespace luna_internal {

// The pixels of a width x height picture outside every `kept` rectangle
// (at most MOST_COVERS_MET of them), as rectangles that do not overlap:
// the picture cut into bands of rows at the kept rectangles' edges, and
// each band's runs of columns that none of them holds, a run joined to the
// one above it when they have the same columns. None when nothing is
// left; the whole picture when nothing is kept.
void changed_areas(int width, int height, const std::vector<Cover>& kept,
                   std::vector<SDL_Rect>& areas);

}  // namespace luna_internal
