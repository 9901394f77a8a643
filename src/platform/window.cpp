// The window and the base services under it, and the error box.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/layer_state.h"

namespace {

bool is_headless_driver(char const* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// True when the caller or the environment chose a headless driver itself.
bool headless_asked_for(char const* video_driver) {
  return is_headless_driver(video_driver) || is_headless_driver(std::getenv("SDL_VIDEODRIVER"));
}

// The video driver that is or would be used, from SDL or its environment.
char const* video_driver_in_use() {
  if (char const* current = SDL_GetCurrentVideoDriver()) return current;
  if (char const* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER)) return hint;
  return std::getenv("SDL_VIDEODRIVER");
}

// An error box can only be answered where there is a display to show it.
bool error_box_possible() {
  if (is_headless_driver(video_driver_in_use())) return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// How long the program waits for the player to close an error box. On a
// display without a window manager (a bare X server) the box can never be
// answered and would hold the program for ever, and it cannot be told from
// an ordinary desktop, so the program gives up on the box after a while
// and ends anyway.
constexpr std::chrono::seconds ERROR_BOX_PATIENCE(4);

struct BoxWait {
  std::mutex lock;
  std::condition_variable closed_signal;
  bool closed = false;
};

void show_error_box(const std::string& message) {
  auto wait = std::make_shared<BoxWait>();
  std::thread box([wait, message]() {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velquor", message.c_str(), nullptr);
    std::lock_guard<std::mutex> guard(wait->lock);
    wait->closed = true;
    wait->closed_signal.notify_all();
  });
  std::unique_lock<std::mutex> guard(wait->lock);
  const bool answered =
      wait->closed_signal.wait_for(guard, ERROR_BOX_PATIENCE, [&wait] { return wait->closed; });
  guard.unlock();
  if (answered) {
    box.join();
  } else {
    box.detach();
  }
}

SDL_Window* create_window(Uint32 flags) {
  const luna_internal::AppSettings& settings = luna_internal::layer.app.settings;
  return SDL_CreateWindow(settings.application_name.c_str(), SDL_WINDOWPOS_CENTERED,
                          SDL_WINDOWPOS_CENTERED, settings.screen_width, settings.screen_height,
                          flags);
}

}  // namespace

namespace luna_internal {

void report_error(const std::string& message) {
  std::fprintf(stderr, "Velquor: %s\n", message.c_str());
  std::fflush(stderr);
  if (error_box_possible()) show_error_box(message);
}

bool window_start(char const* video_driver, std::string& error) {
  if (video_driver != nullptr && video_driver[0] != '\0') {
    // Override priority: the environment variable beats a normal hint.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, video_driver, SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("no display could be opened: ") + SDL_GetError();
    return false;
  }
  layer.app.headless_video = is_headless_driver(SDL_GetCurrentVideoDriver());
  if (layer.app.headless_video && !headless_asked_for(video_driver)) {
    // SDL falls back to its offscreen driver when there is no display; a
    // player would get a game running with no window at all.
    error = "no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return false;
  }
  const Uint32 mode = layer.app.settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Made ready for OpenGL from the start where it can be: SDL would
  // otherwise destroy and remake the window when the OpenGL renderer is
  // created on it.
  if (layer.app.forced_render_driver != "software")
    layer.app.window = create_window(mode | SDL_WINDOW_OPENGL);
  if (layer.app.window == nullptr) layer.app.window = create_window(mode);
  if (layer.app.window == nullptr) {
    error = std::string("the window could not be created: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return false;
  }
  layer.app.full_screen = !layer.app.settings.windowed;
  layer.app.quit_requested = false;
  layer.app.message_loop_calls = 0;
  layer.app.last_frame_end = 0;
  layer.app.draw_calls_this_frame = 0;
  return true;
}

void window_end() {
  device_end();
  if (layer.app.window != nullptr) SDL_DestroyWindow(layer.app.window);
  layer.app.window = nullptr;
  layer.app.full_screen = false;
  SDL_Quit();
}

}  // namespace luna_internal
