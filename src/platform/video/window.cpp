// The window and the base services under it, and warnings.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/video/compose_table.h"
#include "platform/run/layer_state.h"
#include "platform/data/prefetched_assets.h"
#include "platform/run/quit_signals.h"

namespace {

using luna_internal::is_headless_driver;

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
  const luna_internal::AppSettings& settings = luna_internal::layer.app.settings;
  const int scale = luna_internal::layer.app.window_scale;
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
  return luna_internal::layer.app.settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The GPU path's window is made ready for OpenGL from the start: SDL would
// otherwise destroy and remake it when the OpenGL renderer is created on
// it. The CPU path's never is, so no GL library is ever loaded.
Uint32 window_flags() {
  const bool gpu = luna_internal::layer.app.draw_path == luna_internal::DrawPath::GPU;
  return mode_flags() | (gpu ? SDL_WINDOW_OPENGL : 0);
}

}  // namespace

namespace luna_internal {

void warn(char const* format, ...) {
  const std::string& name = layer.app.settings.application_name;
  if (!name.empty()) std::fprintf(stderr, "%s: ", name.c_str());
  std::va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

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
  layer.app.headless_video = is_headless_driver(SDL_GetCurrentVideoDriver());
  if (layer.app.headless_video && !headless_asked_for(video_driver)) {
    // SDL falls back to its offscreen driver when there is no display; a
    // player would get a game running with no window at all.
    error = no_display_reason();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return false;
  }
  layer.app.window_scale = fitted_window_scale();
  choose_draw_path();
  layer.app.window = create_window(window_flags());
  // Without OpenGL where it cannot be had: the GPU path then falls back to
  // whatever renderer SDL can put on a plain window.
  if (layer.app.window == nullptr && layer.app.draw_path == DrawPath::GPU)
    layer.app.window = create_window(mode_flags());
  if (layer.app.window == nullptr) {
    error = std::string("the window could not be created: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return false;
  }
  layer.app.full_screen = !layer.app.settings.windowed;
  apply_window_icon();
  // With the event queue up, as SDL's own SIGINT and SIGTERM handling is.
  quit_signals_start();
  layer.app.quit_requested = false;
  layer.app.message_loop_calls = 0;
  layer.app.schedule = FrameSchedule{};
  layer.app.draw_calls_this_frame = 0;
  return true;
}

bool window_remake_without_gl() {
  SDL_DestroyWindow(layer.app.window);
  layer.app.window = create_window(mode_flags());
  return layer.app.window != nullptr;
}

void window_end() {
  prefetch_end();
  quit_signals_end();
  device_end();
  if (layer.app.window != nullptr) SDL_DestroyWindow(layer.app.window);
  layer.app.window = nullptr;
  layer.app.full_screen = false;
  layer.app.window_scale = 1;
  SDL_Quit();
}

}  // namespace luna_internal
