// Showing a frame the CPU canvas drew into its own pixels (not straight
// into the window surface). The desktop copies it into the window surface
// (window_picture.cpp); a browser page puts it on the page's canvas
// (platform/web/window_picture_web.cpp).
#pragma once

#include "platform/base/layer_only.h"
#include "platform/video/canvas.h"

namespace luna_internal {

// Shows canvas.pixels in the window: scaled by the largest whole factor
// that fits (at least 1), centred, with black bars around it.
bool window_picture_show(Canvas& canvas);

}  // namespace luna_internal
