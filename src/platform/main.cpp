// The program entry: the library's start-up around the game's three hooks.
#define SDL_MAIN_HANDLED

#include <cstdio>
#include <string>

#include "platform/core_state.h"
#include "platform/instance_lock.h"
#include "platform/luna.h"

namespace {

constexpr int EXIT_FAILED = 1;

// False when another copy of the program runs (it is left alone).
bool single_instance() {
  const std::string& name = luna_internal::app.settings.application_name;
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
  std::fprintf(stderr, "Velquor: no private folder for the single-instance lock; not checked\n");
  return true;
}

// A headless run is seen and heard by no one: nothing may wait for a
// display, a sound card or the clock.
void choose_headless_drivers() {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  luna_internal::app.forced_render_driver = "software";
  luna_internal::app.pacing_enabled = false;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  luna_internal::file_start();
  luna_internal::app.argc = argc;
  luna_internal::app.argv = argv;
  if (!Luna::Init()) {
    // A game that set an exit status has already told the user why.
    if (luna_internal::app.exit_code != 0) return luna_internal::app.exit_code;
    luna_internal::report_error("the game's start-up settings were refused.");
    return EXIT_FAILED;
  }
  const bool headless = luna_internal::app.headless;
  if (headless) choose_headless_drivers();
  if (!headless && !single_instance()) return EXIT_FAILED;
  std::string error;
  if (!luna_internal::window_start(headless ? "offscreen" : nullptr, error)) {
    luna_internal::report_error(error);
    return EXIT_FAILED;
  }
  Luna::Main(argc, argv);
  luna_internal::window_end();
  return luna_internal::app.exit_code;
}
