// The window, made for the drawing backend chosen, and SDL video under it.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/base/settings.h"
#include "platform/video/compose_table.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::is_headless_driver;
using luna_internal::layer_settings;
using luna_internal::video_state;

// True when the caller or the environment chose a headless driver itself.
bool headless_asked_for(char const* video_driver) {
  return is_headless_driver(video_driver) || is_headless_driver(std::getenv("SDL_VIDEODRIVER"));
}

// Why no display could be opened: the display named by the environment
// that did not answer, or that none is named.
std::string no_display_reason() {
  char const* x_display = std::getenv("DISPLAY");
  if (x_display != nullptr && x_display[0] != '\0')
    return std::string("cannot open display ") + x_display;
  char const* wayland_display = std::getenv("WAYLAND_DISPLAY");
  if (wayland_display != nullptr && wayland_display[0] != '\0')
    return std::string("cannot open Wayland display ") + wayland_display;
  return "no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)";
}

SDL_Window* create_window(Uint32 flags) {
  const luna_internal::LayerSettings& settings = luna_internal::layer_settings;
  const int scale = luna_internal::video_state.window_scale;
  return SDL_CreateWindow(settings.application_name.c_str(), SDL_WINDOWPOS_CENTERED,
                          SDL_WINDOWPOS_CENTERED, settings.screen_width * scale,
                          settings.screen_height * scale, flags);
}

// SDL opens the X input method while it starts the video.
bool init_video() {
  const luna_internal::ComposeTableSkipped no_compose_table;
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
}

Uint32 mode_flags() {
  return luna_internal::layer_settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The GPU renderer's window is made ready for OpenGL from the start: SDL
// would otherwise destroy and remake it when the OpenGL renderer is
// created on it. The CPU canvas's never is, so no GL library is ever
// loaded.
bool wants_opengl() {
  return luna_internal::video_state.drawing->wants_opengl_window();
}

Uint32 window_flags() {
  return mode_flags() | (wants_opengl() ? SDL_WINDOW_OPENGL : 0);
}

}  // namespace

namespace luna_internal {

VideoState video_state;

bool is_headless_driver(char const* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool window_start(char const* video_driver, std::string& error) {
  if (video_driver != nullptr && video_driver[0] != '\0') {
    // Override priority: the environment variable beats a normal hint.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, video_driver, SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!init_video()) {
    error = std::string("no display could be opened: ") + SDL_GetError();
    return false;
  }
  video_state.headless_video = is_headless_driver(SDL_GetCurrentVideoDriver());
  if (video_state.headless_video && !headless_asked_for(video_driver)) {
    // SDL falls back to its offscreen driver when there is no display; a
    // player would get a game running with no window at all.
    error = no_display_reason();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return false;
  }
  video_state.window_scale = fitted_window_scale();
  choose_draw_path();
  video_state.window = create_window(window_flags());
  // Without OpenGL where it cannot be had: the GPU renderer then falls
  // back to whatever renderer SDL can put on a plain window.
  if (video_state.window == nullptr && wants_opengl())
    video_state.window = create_window(mode_flags());
  if (video_state.window == nullptr) {
    error = std::string("the window could not be created: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return false;
  }
  video_state.full_screen = !layer_settings.windowed;
  apply_window_icon();
  video_state.draw_calls_this_frame = 0;
  return true;
}

bool window_has_focus() {
  if (video_state.window == nullptr || video_state.headless_video) return true;
  const Uint32 flags = SDL_GetWindowFlags(video_state.window);
  return (flags & SDL_WINDOW_INPUT_FOCUS) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0;
}

bool window_remake_without_gl() {
  SDL_DestroyWindow(video_state.window);
  video_state.window = create_window(mode_flags());
  return video_state.window != nullptr;
}

void window_end() {
  device_end();
  video_state.drawing.reset();
  if (video_state.window != nullptr) SDL_DestroyWindow(video_state.window);
  video_state.window = nullptr;
  video_state.full_screen = false;
  video_state.window_scale = 1;
  SDL_Quit();
}

}  // namespace luna_internal
