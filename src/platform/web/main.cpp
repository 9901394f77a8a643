// The program entry in a browser page: the library's start-up around the
// game's three hooks, as on the desktop, without the single-instance lock
// (every tab is a game of its own and shares nothing with the others).
#define SDL_MAIN_HANDLED

#include <string>

#include "platform/run/layer_state.h"
#include "platform/luna.h"

namespace {

constexpr int EXIT_FAILED = 1;

// Drawing is the layer's own compositor into the window surface, which the
// page shows on its 2D canvas: the same picture as on the desktop, and no
// WebGL, which a browser without a GPU may not offer. The frames are paced
// by the page.
void choose_page_services() {
  luna_internal::layer.app.requested_renderer = "cpu";
  luna_internal::layer.app.pacing_enabled = false;
  luna_internal::layer.app.page_holds_frames = true;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  luna_internal::file_start();
  luna_internal::layer.app.argc = argc;
  luna_internal::layer.app.argv = argv;
  if (!Luna::Init()) {
    luna_internal::report_error("the game's start-up settings were refused.");
    return EXIT_FAILED;
  }
  choose_page_services();
  std::string error;
  if (!luna_internal::window_start(nullptr, error)) {
    luna_internal::report_error(error);
    return EXIT_FAILED;
  }
  // Returns only when the game could not start: its frames run from the
  // page's frame callback.
  Luna::Main(argc, argv);
  luna_internal::window_end();
  return EXIT_FAILED;
}
