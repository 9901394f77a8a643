// Settings, start and end of the subsystems, exit and screen mode.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "command_line/command_line.h"
#include "platform/audio/audio.h"
#include "platform/base/settings.h"
#include "platform/input/input.h"
#include "platform/luna.h"
#include "platform/run/run_state.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

using luna_internal::layer_settings;
using luna_internal::run_state;
using luna_internal::video_state;

namespace {

// Why SDL failed, as it says; SDL at times fails without a word.
std::string sdl_reason() {
  char const* reason = SDL_GetError();
  return reason[0] != '\0' ? reason : "SDL gave no reason";
}

}  // namespace

// Both figures are only recorded in layer_settings; nothing is allocated here.
void Luna::SetWorkMemory(unsigned long size, bool checking) {
  // The pool sized the original library's own allocator. This layer takes
  // its memory from the C++ runtime and sizes every buffer once at creation,
  // so the figures are only kept.
  layer_settings.work_memory_bytes = size;
  layer_settings.work_memory_checking = checking;
}

void Luna::SetApplicationName(char const* name) {
  // A null name is kept as an empty string, since a std::string must not be built from a null
  // pointer.
  layer_settings.application_name = name == nullptr ? "" : name;
  if (video_state.window != nullptr) SDL_SetWindowTitle(video_state.window, name);
}

// Only records the wish: an open window keeps its size until ChangeScreenMode next returns it from
// full screen.
void Luna::SetScreenInfo(long width, long height, bool windowed) {
  layer_settings.screen_width = static_cast<int>(width);
  layer_settings.screen_height = static_cast<int>(height);
  layer_settings.windowed = windowed;
}

void Luna::SetWindowScale(long scale) {
  // A scale of 0 or less becomes 1, and one above the largest becomes the largest.
  layer_settings.window_scale = std::clamp(scale, 1L, command_line::LARGEST_WINDOW_SCALE);
}

void Luna::SetWindowIcon(char const* name) {
  layer_settings.icon_file = name == nullptr ? "" : name;
}

void Luna::SetUseOption(unsigned long options) {
  // Replaces the whole set of bits rather than adding to it. Start reads them, so they must be set
  // before it runs.
  layer_settings.use_options = options;
}

// Starts each subsystem that the options ask for and that is not yet marked as running, video
// first. A failure returns at once and leaves what was already started running, for End to
// release.
bool Luna::Start() {
  const unsigned long options = layer_settings.use_options;
  if ((options & OPTION_DIRECT3D) != 0 && !video_state.device_started) {
    if (!luna_internal::device_start()) {
      run_state.start_failed = true;
      luna_internal::report_error("the video device could not be started: " + sdl_reason());
      return false;
    }
  }
  if ((options & OPTION_DIRECTINPUT) != 0 && !run_state.input_started) {
    if (!luna_internal::input_start()) {
      run_state.start_failed = true;
      luna_internal::report_error("the input devices could not be started: " + sdl_reason());
      return false;
    }
    run_state.input_started = true;
  }
  // Sound never fails the start: without a device the game runs silently.
  if ((options & (OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC)) != 0 && !run_state.sound_started) {
    luna_internal::sound_start();
    // Set whatever came of sound_start, so End calls sound_end and a second Start does not try
    // again.
    run_state.sound_started = true;
  }
  // Comes last, so the time spent opening the devices falls before the pacing begins.
  luna_internal::pacing_start();
  return true;
}

// Releases in the reverse order of Start. Clearing the flags lets a second call, as end_at_once
// may make after the game's own ending, skip sound and input; device_end runs on every call.
void Luna::End() {
  if (run_state.sound_started) luna_internal::sound_end();
  run_state.sound_started = false;
  if (run_state.input_started) luna_internal::input_end();
  run_state.input_started = false;
  luna_internal::device_end();
}

void Luna::ChangeScreenMode() {
  if (video_state.window == nullptr) return;
  const bool to_full_screen = !video_state.full_screen;
  // The desktop kind of full screen keeps the monitor's resolution; 0 goes back to a window.
  const Uint32 flags = to_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(video_state.window, flags) != 0) {
    luna_internal::warn("the screen mode could not be changed: %s", SDL_GetError());
    return;
  }
  if (!to_full_screen) {
    // Uses the scale held in video_state, not the one asked for: 640x480 at scale 2 gives
    // 1280x960.
    SDL_SetWindowSize(video_state.window, layer_settings.screen_width * video_state.window_scale,
                      layer_settings.screen_height * video_state.window_scale);
  }
  // Flipped only after SDL agreed, so a failed switch leaves the flag matching the window.
  video_state.full_screen = to_full_screen;
}

long Luna::GetArgumentCount() {
  return run_state.argc;
}

char const* Luna::GetArgument(long index) {
  // With an argc of 3, indexes 0 to 2 are answered and others give null.
  if (index < 0 || index >= run_state.argc || run_state.argv == nullptr) return nullptr;
  return run_state.argv[index];
}

void Luna::SetHeadless(bool headless) {
  layer_settings.headless = headless;
}

void Luna::SetExitCode(int code) {
  run_state.exit_code = code;
  // Kept apart from the code so that a chosen 0 differs from no choice.
  run_state.exit_code_set = true;
}
