// The program entry in a browser page: the library's start-up around the
// game's three hooks, as on the desktop, without the single-instance lock
// (every tab is a game of its own and shares nothing with the others).
#define SDL_MAIN_HANDLED

#include <SDL.h>

#include <string>

#include "platform/data/data.h"
#include "platform/luna.h"
#include "platform/run/run_state.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace {

constexpr int EXIT_FAILED = 1;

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
  luna_internal::file_start();
  luna_internal::run_state.argc = argc;
  luna_internal::run_state.argv = argv;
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
  Luna::Main(argc, argv);
  luna_internal::run_end();
  return EXIT_FAILED;
}
