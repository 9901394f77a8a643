// When a browser page's frame callbacks run game frames: 60 a second,
// whatever the display's refresh rate. Plain arithmetic on the page's clock,
// so that it is tested on the desktop too.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

struct PagePacing {
  double last_callback_ms = 0;  // 0 = none yet, or the page was held
  double last_frame_ms = 0;     // 0 = none yet
  double owed_ms = 0;           // the game's time not yet run
};

// Called at every frame callback of the page, at `now_ms`; true when a game
// frame is due now (at most one per callback).
bool page_frame_due(PagePacing& pacing, double now_ms);

// The page is hidden: no frame runs, and the next callback starts afresh.
void page_pacing_hold(PagePacing& pacing);

}  // namespace luna_internal
