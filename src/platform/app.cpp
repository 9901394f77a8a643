// Settings, start and end of the subsystems, exit and screen mode.
#include <cstdio>

#include "platform/core_state.h"
#include "platform/internal.h"
#include "platform/luna.h"

namespace luna_internal {

AppState app;

}  // namespace luna_internal

using luna_internal::app;

void Luna::SetWorkMemory(unsigned long size, bool checking) {
  // The pool sized the original library's own allocator. This layer takes
  // its memory from the C++ runtime and sizes every buffer once at creation,
  // so the figures are only kept.
  app.settings.work_memory_bytes = size;
  app.settings.work_memory_checking = checking;
}

void Luna::SetApplicationName(char const* name) {
  app.settings.application_name = name == nullptr ? "" : name;
  if (app.window != nullptr) SDL_SetWindowTitle(app.window, name);
}

void Luna::SetScreenInfo(long width, long height, bool windowed) {
  app.settings.screen_width = static_cast<int>(width);
  app.settings.screen_height = static_cast<int>(height);
  app.settings.windowed = windowed;
}

void Luna::SetUseOption(unsigned long options) {
  app.settings.use_options = options;
}

bool Luna::Start() {
  const unsigned long options = app.settings.use_options;
  if ((options & OPTION_DIRECT3D) != 0 && app.renderer == nullptr) {
    if (!luna_internal::device_start()) {
      luna_internal::report_error(std::string("the video device could not be started: ") +
                                  SDL_GetError());
      return false;
    }
  }
  if ((options & OPTION_DIRECTINPUT) != 0 && !app.input_started) {
    if (!luna_internal::input_start()) {
      luna_internal::report_error(std::string("the input devices could not be started: ") +
                                  SDL_GetError());
      return false;
    }
    app.input_started = true;
  }
  // Sound never fails the start: without a device the game runs silently.
  if ((options & (OPTION_DIRECTSOUND | OPTION_DIRECTMUSIC)) != 0 && !app.sound_started) {
    luna_internal::sound_start();
    app.sound_started = true;
  }
  app.last_frame_end = SDL_GetPerformanceCounter();
  return true;
}

void Luna::End() {
  if (app.sound_started) luna_internal::sound_end();
  app.sound_started = false;
  if (app.input_started) luna_internal::input_end();
  app.input_started = false;
  luna_internal::device_end();
}

void Luna::Exit() {
  // The quit is queued, so the message pump that is running (or the next
  // one) takes it and returns false before another frame runs.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (SDL_PushEvent(&quit) != 1) app.quit_requested = true;
}

void Luna::ChangeScreenMode() {
  if (app.window == nullptr) return;
  const bool to_full_screen = !app.full_screen;
  const Uint32 flags = to_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  if (SDL_SetWindowFullscreen(app.window, flags) != 0) {
    std::fprintf(stderr, "Velquor: the screen mode could not be changed: %s\n", SDL_GetError());
    return;
  }
  if (!to_full_screen) {
    SDL_SetWindowSize(app.window, app.settings.screen_width, app.settings.screen_height);
  }
  app.full_screen = to_full_screen;
}

long Luna::GetArgumentCount() {
  return app.argc;
}

char const* Luna::GetArgument(long index) {
  if (index < 0 || index >= app.argc || app.argv == nullptr) return nullptr;
  return app.argv[index];
}

void Luna::SetHeadless(bool headless) {
  app.headless = headless;
}

void Luna::SetExitCode(int code) {
  app.exit_code = code;
}
