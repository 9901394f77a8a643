// The window's scale: what the game asked for, fitted to the desktop.
#include "platform/video/window_scale.h"

#include <SDL.h>

#include <algorithm>

#include "platform/base/settings.h"
#include "platform/video/video.h"

namespace luna_internal {

int fit_window_scale(long asked, int picture_width, int picture_height, int usable_width,
                     int usable_height) {
  if (asked <= 1 || picture_width <= 0 || picture_height <= 0) return 1;
  const long fits = std::min(usable_width / picture_width, usable_height / picture_height);
  return static_cast<int>(std::max(1L, std::min(asked, fits)));
}

int fitted_window_scale() {
  const LayerSettings& settings = layer_settings;
  // A headless run is seen by no one: its window need not grow.
  if (settings.window_scale <= 1 || layer_settings.headless) return 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    warn("the desktop's size is unknown (%s): the window is not scaled", SDL_GetError());
    return 1;
  }
  const int fitted = fit_window_scale(settings.window_scale, settings.screen_width,
                                      settings.screen_height, usable.w, usable.h);
  if (fitted < settings.window_scale) {
    warn("window scale %ld (%ldx%ld) does not fit the desktop (%dx%d): using scale %d",
         settings.window_scale, settings.window_scale * settings.screen_width,
         settings.window_scale * settings.screen_height, usable.w, usable.h, fitted);
  }
  return fitted;
}

}  // namespace luna_internal
