// Test seam: decoding a picture file without a device, so tests can compare
// and inspect the game's images texel by texel.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/luna_test.h"

namespace LunaTest {

bool LoadImagePixels(const std::string& path, std::vector<unsigned long>& argb, int& width,
                     int& height) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return false;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (surface == nullptr) return false;
  width = surface->w;
  height = surface->h;
  argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = row[x];
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace LunaTest
