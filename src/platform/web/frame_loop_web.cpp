// The frame loop in a browser: the page's frame callback (the display's
// refresh, through requestAnimationFrame) runs the game's frames, 60 a
// second whatever the display's rate.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/base/settings.h"
#include "platform/luna.h"
#include "platform/run/pause_state.h"
#include "platform/run/run_state.h"
#include "platform/web/page.h"
#include "platform/web/page_loop.h"
#include "platform/web/page_pacing.h"

namespace luna_internal {

PageLoop page_loop;

}  // namespace luna_internal

namespace {

using luna_internal::page_loop;

bool tab_hidden() {
  EmscriptenVisibilityChangeEvent visibility;
  return emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
         visibility.hidden != 0;
}

void end_loop(luna_internal::PageLoop& loop) {
  emscripten_cancel_main_loop();
  loop.finish(loop.context);
  luna_internal::run_end();
  velquor_page_ended();
}

void page_callback() {
  luna_internal::PageLoop& loop = page_loop;
  const double now = emscripten_get_now();
  if (tab_hidden()) {
    // Held as an inactive window is: the game goes on from where it was.
    luna_internal::page_pacing_hold(loop.pacing);
    return;
  }
  if (!luna_internal::page_frame_due(loop.pacing, now)) return;
  // A paused game is held as a hidden tab is, its picture kept with the mark.
  if (luna_internal::page_frame_held()) {
    luna_internal::page_pacing_hold(loop.pacing);
    return;
  }
  if (!loop.frame(loop.context)) {
    end_loop(loop);
    return;
  }
  ++loop.frames;
  velquor_page_frame(static_cast<double>(loop.frames));
}

}  // namespace

void Luna::RunFrames(bool (*frame)(void* context), void (*finish)(void* context), void* context) {
  // Seen by no one (a replay checked under Node.js): the frames run back
  // to back, as fast as they can, and the game ends when they do.
  if (luna_internal::layer_settings.headless) {
    while (frame(context)) {
    }
    finish(context);
    return;
  }
  page_loop = luna_internal::PageLoop{};
  page_loop.frame = frame;
  page_loop.finish = finish;
  page_loop.context = context;
  // Frame rate 0: the browser's own frame callback. The stack is kept as it
  // is (the game's objects live on it) and this never returns.
  emscripten_set_main_loop(page_callback, 0, 1);
}
