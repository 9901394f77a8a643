// The program entry in a browser page: the library's start-up around the
// game's three hooks, as on the desktop, without the single-instance lock
// (every tab is a game of its own and shares nothing with the others).
#define SDL_MAIN_HANDLED

#include <SDL.h>

#include <string>

#include "platform/base/settings.h"
#include "platform/data/data.h"
#include "platform/luna.h"
#include "platform/run/layer_options.h"
#include "platform/run/run_state.h"
#include "platform/video/video_state.h"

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
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  if (!take_page_options(argc, argv)) return EXIT_FAILED;
  luna_internal::file_start();
  if (!Luna::Init()) {
    luna_internal::report_error("the game's start-up settings were refused.");
    return EXIT_FAILED;
  }
  choose_page_services();
  std::string error;
  // A page has no threads to decode the data on: the loaders decode it.
  if (!luna_internal::run_start(nullptr, false, error)) {
    luna_internal::report_error(error);
    return EXIT_FAILED;
  }
  // Returns only when the game could not start: its frames run from the
  // page's frame callback.
  Luna::Main(luna_internal::run_state.argc, luna_internal::run_state.argv);
  luna_internal::run_end();
  return EXIT_FAILED;
}
