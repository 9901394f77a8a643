#include "platform/video/window_picture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/video/video_state.h"

namespace {

using luna_internal::CANVAS_BAR_COLOUR;
using luna_internal::surface_row;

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

void fill_rows(SDL_Surface* surface, int top, int bottom, int left, int right) {
  for (int y = std::max(0, top); y < std::min(surface->h, bottom); ++y) {
    std::uint32_t* row = surface_row(surface, y);
    std::fill(row + std::max(0, left), row + std::min(surface->w, right), CANVAS_BAR_COLOUR);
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

bool window_picture_show(Canvas& canvas) {
  // Asked for every frame: after a resize SDL makes the surface anew.
  SDL_Surface* surface = SDL_GetWindowSurface(video_state.window);
  if (surface == nullptr) return false;
  const Placement at = placement_in(surface->w, surface->h, canvas.width, canvas.height);
  if (holds_argb_words(surface)) {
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

}  // namespace luna_internal
