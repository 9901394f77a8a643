// What the program starts before the game's Luna::Main and ends after it.
// This is the one owner of the asset prefetch: it starts it before the
// window (which takes far longer than decoding the files), and ends it at
// the game's first frame or with the run.
#include "platform/base/settings.h"
#include "platform/data/prefetched_assets.h"
#include "platform/run/pause_state.h"
#include "platform/run/quit_signals.h"
#include "platform/run/run_state.h"
#include "platform/run/session_bus.h"
#include "platform/video/video.h"

namespace luna_internal {

RunState run_state;
PauseState pause_state;

bool run_start(char const* video_driver, bool prefetch, std::string& error) {
  // Before the prefetch's thread: it changes the environment.
  session_bus_start();
  if (prefetch) prefetch_start();
  if (!window_start(video_driver, error)) {
    prefetch_end();
    return false;
  }
  // With the event queue up, as SDL's own SIGINT and SIGTERM handling is.
  quit_signals_start();
  run_state.quit_requested = false;
  run_state.message_loop_calls = 0;
  run_state.schedule = FrameSchedule{};
  return true;
}

void run_first_frame() {
  prefetch_end();
}

void run_end() {
  prefetch_end();
  quit_signals_end();
  window_end();
}

}  // namespace luna_internal
