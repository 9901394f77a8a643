#include "platform/video/canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/base/settings.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::layer_settings;
using luna_internal::video_state;

constexpr std::uint32_t BAR_COLOUR = 0xFF000000;

// Where the picture lands in a window of the given size.
struct Placement {
  int scale;
  int left;
  int top;
};

Placement placement_in(int window_width, int window_height, int width, int height) {
  const int scale = std::max(1, std::min(window_width / width, window_height / height));
  return Placement{scale, (window_width - width * scale) / 2, (window_height - height * scale) / 2};
}

bool whole_words(const SDL_Surface* surface) {
  // Both keep red, green and blue where ARGB words have them; the top byte
  // is alpha or unused.
  return surface->format->format == SDL_PIXELFORMAT_RGB888 ||
         surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

std::uint32_t* surface_row(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

void fill_rows(SDL_Surface* surface, int top, int bottom, int left, int right) {
  for (int y = std::max(0, top); y < std::min(surface->h, bottom); ++y) {
    std::uint32_t* row = surface_row(surface, y);
    std::fill(row + std::max(0, left), row + std::min(surface->w, right), BAR_COLOUR);
  }
}

// The bars: every pixel of the window outside the picture.
void fill_bars(SDL_Surface* surface, const Placement& at, int width, int height) {
  const int right = at.left + width * at.scale;
  const int bottom = at.top + height * at.scale;
  fill_rows(surface, 0, at.top, 0, surface->w);
  fill_rows(surface, bottom, surface->h, 0, surface->w);
  fill_rows(surface, at.top, bottom, 0, at.left);
  fill_rows(surface, at.top, bottom, right, surface->w);
}

// The picture into a surface of ARGB-ordered words, each pixel a square
// of `scale` pixels; what falls outside a smaller window is cut off.
void copy_scaled(SDL_Surface* surface, const luna_internal::Canvas& canvas, const Placement& at) {
  for (int y = 0; y < canvas.height; ++y) {
    const std::uint32_t* source =
        canvas.pixels.data() + static_cast<std::ptrdiff_t>(y) * canvas.width;
    for (int copy = 0; copy < at.scale; ++copy) {
      const int wy = at.top + y * at.scale + copy;
      if (wy < 0 || wy >= surface->h) continue;
      std::uint32_t* row = surface_row(surface, wy);
      if (at.scale == 1 && at.left >= 0 && at.left + canvas.width <= surface->w) {
        std::memcpy(row + at.left, source, static_cast<std::size_t>(canvas.width) * 4);
        continue;
      }
      for (int x = 0; x < canvas.width; ++x) {
        const int wx = at.left + x * at.scale;
        for (int n = 0; n < at.scale; ++n) {
          if (wx + n >= 0 && wx + n < surface->w) row[wx + n] = source[x];
        }
      }
    }
  }
}

bool takes_picture_directly(const SDL_Surface* surface, const luna_internal::Canvas& canvas) {
  return whole_words(surface) && !SDL_MUSTLOCK(surface) && surface->w == canvas.width &&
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
    canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * canvas.height, BAR_COLOUR);
}

// Any other window format: SDL converts while it scales (nearest pixel).
bool blit_converted(SDL_Surface* surface, luna_internal::Canvas& canvas, const Placement& at) {
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels.data(), canvas.width, canvas.height, 32,
                                         canvas.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (picture == nullptr) return false;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_Rect where{at.left, at.top, canvas.width * at.scale, canvas.height * at.scale};
  const bool done = SDL_BlitScaled(picture, nullptr, surface, &where) == 0;
  SDL_FreeSurface(picture);
  return done;
}

}  // namespace

namespace luna_internal {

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
  // Asked for every frame: after a resize SDL makes the surface anew.
  SDL_Surface* surface = SDL_GetWindowSurface(video_state.window);
  if (surface == nullptr) return false;
  const Placement at = placement_in(surface->w, surface->h, canvas.width, canvas.height);
  if (whole_words(surface)) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    fill_bars(surface, at, canvas.width, canvas.height);
    copy_scaled(surface, canvas, at);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (!blit_converted(surface, canvas, at)) return false;
  }
  return SDL_UpdateWindowSurface(video_state.window) == 0;
}

bool canvas_read(const Canvas& canvas, std::vector<unsigned long>& argb) {
  if (canvas.direct == nullptr) {
    if (canvas.pixels.empty()) {
      argb.assign(static_cast<std::size_t>(canvas.width) * canvas.height, BAR_COLOUR);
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
