// How large a window may be scaled on a desktop; no SDL here, so that the
// tests can reach it.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// The largest whole scale, no more than `asked` and never below 1, at
// which a picture of `picture_width` x `picture_height` scaled up fits an
// area of `usable_width` x `usable_height`.
int fit_window_scale(long asked, int picture_width, int picture_height, int usable_width,
                     int usable_height);

}  // namespace luna_internal
