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

// Marks a window surface as the one the canvas draws into: a surface SDL
// makes anew (after a resize) has no mark, even where it takes the place
// and the pixels of the one it replaces.
const void* canvas_mark(const luna_internal::Canvas& canvas) {
  return &canvas;
}

// The surface the last frame was drawn into, if it is still the window's.
SDL_Surface* direct_surface_kept(const luna_internal::Canvas& canvas) {
  if (canvas.direct == nullptr) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(video_state.window);
  const bool kept = surface == canvas.direct && surface->userdata == canvas_mark(canvas) &&
                    surface->pixels == canvas.direct_pixels && surface->w == canvas.width &&
                    surface->h == canvas.height;
  return kept ? surface : nullptr;
}

// Chooses where a frame is drawn, at its first drawing.
void begin_frame(luna_internal::Canvas& canvas) {
  canvas.frame_begun = true;
  SDL_Surface* surface = SDL_GetWindowSurface(video_state.window);
  if (surface != nullptr && takes_picture_directly(surface, canvas)) {
    canvas.holds_last_frame = direct_surface_kept(canvas) == surface;
    canvas.direct = surface;
    canvas.direct_pixels = surface->pixels;
    surface->userdata = &canvas;
    canvas.drew_into_pixels = false;
    return;
  }
  canvas.holds_last_frame = canvas.drew_into_pixels;
  canvas.drew_into_pixels = true;
  canvas.direct = nullptr;
  canvas.direct_pixels = nullptr;
  if (canvas.pixels.empty())
    canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * canvas.height, CANVAS_BAR_COLOUR);
}

bool whole(const SDL_Rect& area, const luna_internal::Canvas& canvas) {
  return area.x == 0 && area.y == 0 && area.w == canvas.width && area.h == canvas.height;
}

// The picture is the window surface: what changed is sent, nothing when
// nothing did.
bool send_direct(luna_internal::Canvas& canvas, const std::vector<SDL_Rect>& changed) {
  const SDL_Rect all{0, 0, canvas.width, canvas.height};
  if (!canvas.holds_last_frame || (changed.size() == 1 && whole(changed[0], canvas))) {
    canvas.sent.assign(1, all);
    return SDL_UpdateWindowSurface(video_state.window) == 0;
  }
  canvas.sent = changed;
  if (changed.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(video_state.window, changed.data(),
                                      static_cast<int>(changed.size())) == 0;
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
  canvas.holds_last_frame = false;
  canvas.drew_into_pixels = false;
  canvas.sent.clear();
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

bool canvas_present(Canvas& canvas, const std::vector<SDL_Rect>& changed) {
  // A present with nothing drawn since the last one shows that picture
  // again, where it still is.
  if (!canvas.frame_begun) begin_frame(canvas);
  canvas.frame_begun = false;
  canvas.sent.clear();
  if (canvas.direct != nullptr) {
    // The picture is in the surface already. A surface made anew during
    // the frame (a resize) lost it: the next frame is drawn into that one.
    if (direct_surface_kept(canvas) == nullptr) {
      canvas.direct = nullptr;
      return false;
    }
    return send_direct(canvas, changed);
  }
  SDL_Surface* surface = SDL_GetWindowSurface(video_state.window);
  if (surface != nullptr) canvas.sent.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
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
