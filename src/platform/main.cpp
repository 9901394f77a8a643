// The program entry: the library's start-up around the game's three hooks.
#define SDL_MAIN_HANDLED

#include <cstdio>
#include <string>

#include "platform/instance_lock.h"
#include "platform/layer_state.h"
#include "platform/luna.h"
#include "platform/prefetched_assets.h"

namespace {

constexpr int EXIT_FAILED = 1;

// False when another copy of the program runs (it is left alone).
bool single_instance() {
  const std::string& name = luna_internal::layer.app.settings.application_name;
  switch (luna_internal::acquire_instance_lock(name)) {
    case luna_internal::InstanceLockResult::ACQUIRED:
      return true;
    case luna_internal::InstanceLockResult::ALREADY_RUNNING:
      luna_internal::report_error(name + " is already running.");
      return false;
    case luna_internal::InstanceLockResult::UNAVAILABLE:
      break;
  }
  // Without a private folder for the lock the game still runs, unguarded.
  luna_internal::warn("no private folder for the single-instance lock; not checked");
  return true;
}

// A headless run is seen and heard by no one: nothing may wait for a
// display, a sound card or the clock.
void choose_headless_drivers() {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  luna_internal::layer.app.forced_render_driver = "software";
  luna_internal::layer.app.pacing_enabled = false;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  luna_internal::file_start();
  luna_internal::layer.app.argc = argc;
  luna_internal::layer.app.argv = argv;
  if (!Luna::Init()) {
    // A game that set an exit status has already told the user why (or
    // printed its help or version).
    if (luna_internal::layer.app.exit_code_set) return luna_internal::layer.app.exit_code;
    luna_internal::report_error("the game's start-up settings were refused.");
    return EXIT_FAILED;
  }
  const bool headless = luna_internal::layer.app.headless;
  if (headless) choose_headless_drivers();
  if (!headless && !single_instance()) return EXIT_FAILED;
  // The pictures and sounds are decoded while the window and the device
  // start, which takes far longer.
  luna_internal::prefetch_start();
  std::string error;
  if (!luna_internal::window_start(headless ? "offscreen" : nullptr, error)) {
    luna_internal::prefetch_end();
    luna_internal::report_error(error);
    return EXIT_FAILED;
  }
  Luna::Main(argc, argv);
  const bool failed = luna_internal::layer.app.start_failed;
  luna_internal::window_end();
  return failed ? EXIT_FAILED : luna_internal::layer.app.exit_code;
}
