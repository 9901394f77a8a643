// Fatal errors on the desktop: a line on stderr, and an error box where a
// person can answer it.
#include <SDL.h>

#include <cstdlib>

#include "platform/base/settings.h"
#include "platform/run/run_state.h"
#include "platform/run/window_manager.h"
#include "platform/video/video.h"

namespace {

using luna_internal::layer_settings;

// The video driver that is or would be used, from SDL or its environment.
char const* video_driver_in_use() {
  if (char const* current = SDL_GetCurrentVideoDriver()) return current;
  if (char const* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER)) return hint;
  return std::getenv("SDL_VIDEODRIVER");
}

// An error box is shown only where a person can see and close it: on a
// display with a window manager. Never under the headless drivers (tests,
// and runs without any display), which have nowhere to show it.
bool error_box_answerable() {
  if (luna_internal::is_headless_driver(video_driver_in_use())) return false;
  if (std::getenv("DISPLAY") != nullptr) return luna_internal::x_window_manager_running();
  // A Wayland compositor is itself the window manager.
  return std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

namespace luna_internal {

void report_error(const std::string& message) {
  warn("%s", message.c_str());
  if (!error_box_answerable()) return;
  // Shown on this thread and waited for: the program ends only once the
  // person has read and closed it, and never while SDL is still inside the
  // box. SDL shows a box without being started, so this holds before and
  // after the window's life too.
  const std::string& name = layer_settings.application_name;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, name.empty() ? "Error" : name.c_str(),
                           message.c_str(), nullptr);
}

}  // namespace luna_internal
