// The program entry: the library's start-up around the game's three hooks.
#define SDL_MAIN_HANDLED

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/run/instance_lock.h"
#include "platform/run/layer_options.h"
#include "platform/run/layer_state.h"
#include "platform/luna.h"
#include "platform/data/prefetched_assets.h"

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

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
  luna_internal::layer.app.requested_renderer = "cpu";
  luna_internal::layer.app.pacing_enabled = false;
}

// The program's own name, for messages given before the game named itself.
char const* program_name(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return "";
  char const* slash = std::strrchr(argv[0], '/');
  return slash == nullptr ? argv[0] : slash + 1;
}

// Takes the layer's options out of the command line; the game sees the
// rest. False, after one line on stderr, when they are wrong.
bool take_options(int argc, char** argv) {
  luna_internal::AppState& app = luna_internal::layer.app;
  luna_internal::LayerOptions options;
  std::string error;
  if (!luna_internal::take_layer_options(argc, argv, options, app.game_arguments, error)) {
    std::fprintf(stderr, "%s: %s\n", program_name(argc, argv), error.c_str());
    return false;
  }
  app.requested_renderer = options.renderer;
  app.verbose = options.verbose;
  app.argc = static_cast<int>(app.game_arguments.size()) - 1;
  app.argv = app.game_arguments.data();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  if (!take_options(argc, argv)) return EXIT_USAGE;
  luna_internal::file_start();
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
  Luna::Main(luna_internal::layer.app.argc, luna_internal::layer.app.argv);
  const bool failed = luna_internal::layer.app.start_failed;
  luna_internal::window_end();
  return failed ? EXIT_FAILED : luna_internal::layer.app.exit_code;
}
