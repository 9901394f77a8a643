#include "platform/video/canvas.h"

#include <SDL.h>

#include <algorithm>

#include "platform/base/settings.h"
#include "platform/video/video_state.h"
#include "platform/video/window_picture.h"

namespace {

using luna_internal::CANVAS_BAR_COLOUR;
using luna_internal::holds_argb_words;
using luna_internal::layer_settings;
using luna_internal::video_state;

bool takes_picture_directly(const SDL_Surface* surface, const luna_internal::Canvas& canvas) {
  return holds_argb_words(surface) && !SDL_MUSTLOCK(surface) && surface->w == canvas.width &&
         surface->h == canvas.height && surface->pitch % 4 == 0;
}

// The surface the last frame was drawn into, if it is still the window's.
SDL_Surface* direct_surface_kept(const luna_internal::Canvas& canvas) {
  if (canvas.direct == nullptr) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(video_state.window);
  // After a resize SDL frees the surface and makes another, which may
  // reuse the address of the first but not its pixels and size both.
  const bool kept = surface == canvas.direct && surface->pixels == canvas.direct_pixels &&
                    surface->w == canvas.width && surface->h == canvas.height;
  return kept ? surface : nullptr;
}

// Chooses where a frame is drawn, at its first drawing.
void begin_frame(luna_internal::Canvas& canvas) {
  canvas.frame_begun = true;
  SDL_Surface* surface = SDL_GetWindowSurface(video_state.window);
  if (surface != nullptr && takes_picture_directly(surface, canvas)) {
    canvas.direct = surface;
    canvas.direct_pixels = surface->pixels;
    return;
  }
  canvas.direct = nullptr;
  canvas.direct_pixels = nullptr;
  if (canvas.pixels.empty())
    canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * canvas.height, CANVAS_BAR_COLOUR);
}

}  // namespace

namespace luna_internal {

bool holds_argb_words(const SDL_Surface* surface) {
  // Both keep red, green and blue where ARGB words have them; the top byte
  // is alpha or unused.
  return surface->format->format == SDL_PIXELFORMAT_RGB888 ||
         surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

std::uint32_t* surface_row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

bool canvas_start(Canvas& canvas) {
  // Without this SDL would show the surface through a hidden GL texture,
  // loading the very GL libraries this path exists to leave out.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (video_state.window == nullptr || SDL_GetWindowSurface(video_state.window) == nullptr)
    return false;
  canvas.width = layer_settings.screen_width;
  canvas.height = layer_settings.screen_height;
  if (canvas.width <= 0 || canvas.height <= 0) {
    SDL_SetError("the screen size %dx%d cannot be drawn", canvas.width, canvas.height);
    return false;
  }
  canvas.pixels.clear();
  canvas.direct = nullptr;
  canvas.direct_pixels = nullptr;
  canvas.frame_begun = false;
  return true;
}

RasterTarget canvas_target(Canvas& canvas) {
  if (!canvas.frame_begun) begin_frame(canvas);
  if (canvas.direct != nullptr) {
    return RasterTarget{static_cast<std::uint32_t*>(canvas.direct->pixels), canvas.width,
                        canvas.height, canvas.direct->pitch / 4};
  }
  return RasterTarget{canvas.pixels.data(), canvas.width, canvas.height, canvas.width};
}

bool canvas_present(Canvas& canvas) {
  // A present with nothing drawn since the last one shows that picture
  // again, where it still is.
  if (!canvas.frame_begun) begin_frame(canvas);
  canvas.frame_begun = false;
  if (canvas.direct != nullptr) {
    // The picture is in the surface already. A surface made anew during
    // the frame (a resize) lost it: the next frame is drawn into that one.
    if (direct_surface_kept(canvas) == nullptr) {
      canvas.direct = nullptr;
      return false;
    }
    return SDL_UpdateWindowSurface(video_state.window) == 0;
  }
  return window_picture_show(canvas);
}

bool canvas_read(const Canvas& canvas, std::vector<unsigned long>& argb) {
  if (canvas.direct == nullptr) {
    if (canvas.pixels.empty()) {
      argb.assign(static_cast<std::size_t>(canvas.width) * canvas.height, CANVAS_BAR_COLOUR);
    } else {
      argb.assign(canvas.pixels.begin(), canvas.pixels.end());
    }
    return true;
  }
  SDL_Surface* surface = direct_surface_kept(canvas);
  if (surface == nullptr) return false;
  argb.clear();
  for (int y = 0; y < canvas.height; ++y) {
    const std::uint32_t* row = surface_row(surface, y);
    argb.insert(argb.end(), row, row + canvas.width);
  }
  return true;
}

}  // namespace luna_internal
