// The program entry in a browser page: the library's start-up around the
// game's three hooks, as on the desktop, without the single-instance lock
// (every tab is a game of its own and shares nothing with the others). A
// headless run (--verify-replay, which the build for Node.js makes in CI)
// draws and sounds nothing, and returns the game's exit status.
#define SDL_MAIN_HANDLED

#include <SDL.h>

#include <string>

#include "platform/base/settings.h"
#include "platform/data/data.h"
#include "platform/luna.h"
#include "platform/run/layer_options.h"
#include "platform/run/run_state.h"
#include "platform/video/video_state.h"
#include "platform/web/page.h"

namespace {

constexpr int EXIT_FAILED = 1;

// The layer's own options from the page's address (page.js turns
// ?verbose into --verbose); the game sees the rest, as on the desktop. A
// renderer asked for is left aside: the page always draws on the CPU.
bool take_page_options(int argc, char** argv) {
  luna_internal::RunState& run = luna_internal::run_state;
  luna_internal::LayerOptions options;
  std::string error;
  if (!luna_internal::take_layer_options(argc, argv, options, run.game_arguments, error)) {
    luna_internal::report_error(error);
    return false;
  }
  luna_internal::layer_settings.verbose = options.verbose;
  run.argc = static_cast<int>(run.game_arguments.size()) - 1;
  run.argv = run.game_arguments.data();
  return true;
}

// Drawing is the layer's own compositor into the window surface, which the
// page shows on its 2D canvas: the same picture as on the desktop, and no
// WebGL, which a browser without a GPU may not offer. The frames are paced
// by the page.
void choose_page_services() {
  luna_internal::video_state.requested_renderer = "cpu";
  luna_internal::run_state.pacing_enabled = false;
  luna_internal::run_state.page_holds_frames = true;
  if (luna_internal::layer_settings.headless) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  if (!take_page_options(argc, argv)) return EXIT_FAILED;
  luna_internal::file_start();
  if (!Luna::Init()) {
    const luna_internal::RunState& run = luna_internal::run_state;
    // A game that set an exit status has told why (a replay it refused):
    // the page goes on without it.
    if (run.exit_code_set) {
      velquor_page_ended();
      return run.exit_code;
    }
    luna_internal::report_error("the game's start-up settings were refused.");
    return EXIT_FAILED;
  }
  choose_page_services();
  const bool headless = luna_internal::layer_settings.headless;
  std::string error;
  // A page has no threads to decode the data on: the loaders decode it.
  if (!luna_internal::run_start(headless ? "dummy" : nullptr, false, error)) {
    luna_internal::report_error(error);
    return EXIT_FAILED;
  }
  // On a page this returns only when the game could not start: its frames
  // run from the page's frame callback. A headless run's frames have all
  // run by the time it returns.
  Luna::Main(luna_internal::run_state.argc, luna_internal::run_state.argv);
  const bool failed = !headless || luna_internal::run_state.start_failed;
  luna_internal::run_end();
  return failed ? EXIT_FAILED : luna_internal::run_state.exit_code;
}
