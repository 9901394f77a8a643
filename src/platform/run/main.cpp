// The program entry: the library's start-up around the game's three hooks.
#define SDL_MAIN_HANDLED

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "command_line/command_line.h"
#include "platform/base/settings.h"
#include "platform/data/data.h"
#include "platform/luna.h"
#include "platform/run/descriptors.h"
#include "platform/run/display_loss.h"
#include "platform/run/instance_lock.h"
#include "platform/run/layer_options.h"
#include "platform/run/library_messages.h"
#include "platform/run/quit_signals.h"
#include "platform/run/run_state.h"
#include "platform/video/video_state.h"

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// False when another copy of the program runs (it is left alone).
bool single_instance() {
  const std::string& name = luna_internal::layer_settings.application_name;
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
  luna_internal::video_state.requested_renderer = "cpu";
  luna_internal::run_state.pacing_enabled = false;
}

// The program's own name, for messages given before the game named itself.
char const* program_name(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return "";
  char const* slash = std::strrchr(argv[0], '/');
  return slash == nullptr ? argv[0] : slash + 1;
}

// Takes the layer's options out of the command line; the game sees the
// rest. False, after one line and the usage on stderr, when they are wrong.
bool take_options(int argc, char** argv) {
  luna_internal::RunState& run = luna_internal::run_state;
  luna_internal::LayerOptions options;
  std::string error;
  if (!luna_internal::take_layer_options(argc, argv, options, run.game_arguments, error)) {
    std::fprintf(stderr, "%s: %s\n%s", program_name(argc, argv), error.c_str(),
                 command_line::USAGE);
    return false;
  }
  luna_internal::video_state.requested_renderer = options.renderer;
  luna_internal::layer_settings.verbose = options.verbose;
  run.argc = static_cast<int>(run.game_arguments.size()) - 1;
  run.argv = run.game_arguments.data();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: from here on a signal to quit ends the game as closing
  // its window does, whatever the start-up is doing.
  luna_internal::quit_signals_start();
  SDL_SetMainReady();
  if (!take_options(argc, argv)) return EXIT_USAGE;
  luna_internal::library_messages_start();
  luna_internal::file_start();
  if (!Luna::Init()) {
    // A game that set an exit status has already told the user why (or
    // printed its help or version).
    if (luna_internal::run_state.exit_code_set) return luna_internal::run_state.exit_code;
    luna_internal::report_error("the game's start-up settings were refused.");
    return EXIT_FAILED;
  }
  // After the game's help and version, which need none.
  const std::string descriptors = luna_internal::too_few_descriptors();
  if (!descriptors.empty()) {
    luna_internal::report_error(descriptors);
    return EXIT_FAILED;
  }
  const bool headless = luna_internal::layer_settings.headless;
  if (headless) choose_headless_drivers();
  if (!headless && !single_instance()) return EXIT_FAILED;
  std::string error;
  if (!luna_internal::run_start(headless ? "offscreen" : nullptr, true, error)) {
    luna_internal::report_error(error);
    return EXIT_FAILED;
  }
  luna_internal::display_loss_start();
  Luna::Main(luna_internal::run_state.argc, luna_internal::run_state.argv);
  const bool failed = luna_internal::run_state.start_failed;
  luna_internal::run_end();
  return failed ? EXIT_FAILED : luna_internal::run_state.exit_code;
}
