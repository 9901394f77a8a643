// Settings, start and end of the subsystems, exit and screen mode.
#include <cstdio>

#include "platform/run/internal.h"
#include "platform/run/layer_state.h"
#include "platform/luna.h"

using luna_internal::layer;

void Luna::SetWorkMemory(unsigned long size, bool checking) {
  // The pool sized the original library's own allocator. This layer takes
  // its memory from the C++ runtime and sizes every buffer once at creation,
  // so the figures are only kept.
  layer.app.settings.work_memory_bytes = size;
  layer.app.settings.work_memory_checking = checking;
}

void Luna::SetApplicationName(char const* name) {
  layer.app.settings.application_name = name == nullptr ? "" : name;
  if (layer.app.window != nullptr) SDL_SetWindowTitle(layer.app.window, name);
}

void Luna::SetScreenInfo(long width, long height, bool windowed) {
  layer.app.settings.screen_width = static_cast<int>(width);
  layer.app.settings.screen_height = static_cast<int>(height);
  layer.app.settings.windowed = windowed;
}

void Luna::SetWindowScale(long scale) {
  layer.app.settings.window_scale = scale < 1 ? 1 : scale;
}

void Luna::SetWindowIcon(char const* name) {
  layer.app.settings.icon_file = name == nullptr ? "" : name;
}

void Luna::SetUseOption(unsigned long options) {
  layer.app.settings.use_options = options;
}

bool Luna::Start() {
  const unsigned long options = layer.app.settings.use_options;
  if ((options & OPTION_DIRECT3D) != 0 && !layer.app.device_started) {
    if (!luna_internal::device_start()) {
      layer.app.start_failed = true;
      luna_internal::report_error(std::string("the video device could not be started: ") +
                                  SDL_GetError());
      return false;
    }
  }
  if ((options & OPTION_DIRECTINPUT) != 0 && !layer.app.input_started) {
    if (!luna_internal::input_start()) {
      layer.app.start_failed = true;
      luna_internal::report_error(std::string("the input devices could not be started: ") +
                                  SDL_GetError());
      return false;
    }
    layer.app.input_started = true;
  }
  // Sound never fails the start: without a device the game runs silently.
  if ((options & (OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC)) != 0 && !layer.app.sound_started) {
    luna_internal::sound_start();
    layer.app.sound_started = true;
  }
  luna_internal::pacing_start();
  return true;
}

void Luna::End() {
  if (layer.app.sound_started) luna_internal::sound_end();
  layer.app.sound_started = false;
  if (layer.app.input_started) luna_internal::input_end();
  layer.app.input_started = false;
  luna_internal::device_end();
}

void Luna::ChangeScreenMode() {
  if (layer.app.window == nullptr) return;
  const bool to_full_screen = !layer.app.full_screen;
  const Uint32 flags = to_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(layer.app.window, flags) != 0) {
    luna_internal::warn("the screen mode could not be changed: %s", SDL_GetError());
    return;
  }
  if (!to_full_screen) {
    SDL_SetWindowSize(layer.app.window, layer.app.settings.screen_width * layer.app.window_scale,
                      layer.app.settings.screen_height * layer.app.window_scale);
  }
  layer.app.full_screen = to_full_screen;
}

long Luna::GetArgumentCount() {
  return layer.app.argc;
}

char const* Luna::GetArgument(long index) {
  if (index < 0 || index >= layer.app.argc || layer.app.argv == nullptr) return nullptr;
  return layer.app.argv[index];
}

void Luna::SetHeadless(bool headless) {
  layer.app.headless = headless;
}

void Luna::SetExitCode(int code) {
  layer.app.exit_code = code;
  layer.app.exit_code_set = true;
}
