// The frame loop in a browser: the page's frame callback (the display's
// refresh, through requestAnimationFrame) runs the game's frames, 60 a
// second whatever the display's rate.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/layer_state.h"
#include "platform/luna.h"
#include "platform/web/page.h"

namespace {

using luna_internal::layer;

constexpr double FRAME_MS = 1000.0 / 60.0;
// The browser's callbacks jitter around the display's refresh: one that
// comes this little before a frame is due still runs it.
constexpr double EARLY_MS = 2.0;
// Never two frames closer than this, so time owed is never paid back in a
// burst of quick frames (on a 144 Hz display frames are 13.9 or 20.8 ms
// apart, a 120 Hz one never shows two 8.3 ms apart).
constexpr double SHORTEST_GAP_MS = FRAME_MS * 0.7;
// Up to one frame is carried over from callback to callback; a longer gap
// (the page stalled, the tab was hidden) is not made up, as on the desktop
// a late frame is not made up by shorter ones after it.
constexpr double MOST_OWED_MS = FRAME_MS * 2.0;
constexpr double STALL_MS = FRAME_MS * 4.0;

bool tab_hidden() {
  EmscriptenVisibilityChangeEvent visibility;
  return emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
         visibility.hidden != 0;
}

// Whether a frame is due at `now`, taking its time from what is owed.
bool frame_due(luna_internal::PageLoop& loop, double now) {
  const double elapsed = loop.last_callback_ms == 0 ? FRAME_MS : now - loop.last_callback_ms;
  loop.last_callback_ms = now;
  loop.owed_ms = elapsed > STALL_MS ? FRAME_MS : std::min(loop.owed_ms + elapsed, MOST_OWED_MS);
  if (loop.owed_ms + EARLY_MS < FRAME_MS) return false;
  if (loop.last_frame_ms != 0 && now - loop.last_frame_ms < SHORTEST_GAP_MS) return false;
  loop.owed_ms -= FRAME_MS;
  loop.last_frame_ms = now;
  return true;
}

void end_loop(luna_internal::PageLoop& loop) {
  emscripten_cancel_main_loop();
  loop.finish(loop.context);
  luna_internal::window_end();
  velquor_page_ended();
}

void page_callback() {
  luna_internal::PageLoop& loop = layer.app.page;
  const double now = emscripten_get_now();
  if (tab_hidden()) {
    // Held as an inactive window is: the game goes on from where it was.
    loop.last_callback_ms = 0;
    return;
  }
  if (!frame_due(loop, now)) return;
  if (!loop.frame(loop.context)) {
    end_loop(loop);
    return;
  }
  ++loop.frames;
  velquor_page_frame(static_cast<double>(loop.frames));
}

}  // namespace

void Luna::RunFrames(bool (*frame)(void* context), void (*finish)(void* context), void* context) {
  layer.app.page = luna_internal::PageLoop{};
  layer.app.page.frame = frame;
  layer.app.page.finish = finish;
  layer.app.page.context = context;
  // Frame rate 0: the browser's own frame callback. The stack is kept as it
  // is (the game's objects live on it) and this never returns.
  emscripten_set_main_loop(page_callback, 0, 1);
}
