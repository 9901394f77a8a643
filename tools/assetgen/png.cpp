// The one place that hands pictures to SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

namespace {

// The surface borrows the texels' memory instead of copying it, so the vector is held by value
// here and must outlive the surface. It needs one entry per canvas texel, row by row without
// padding.
bool save_texels(std::vector<Argb> texels, const Canvas& canvas, const std::string& path) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), canvas.Width(), canvas.Height(), 32,
                                         canvas.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) {
    std::fprintf(stderr, "velquor_assetgen: %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "velquor_assetgen: %s: %s\n", path.c_str(), IMG_GetError());
  // Freed on failure too; the pixel memory stays with the vector.
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

bool SavePng(const Canvas& canvas, const std::string& path) {
  return save_texels(canvas.Texels(), canvas, path);
}

bool SavePngWithAlpha(const Canvas& canvas, const std::string& path) {
  std::vector<Argb> texels = canvas.Texels();
  for (Argb& texel : texels) {
    // Clears colour and alpha together; only an exact match with the key becomes transparent.
    if (texel == canvas.Key()) texel = 0;
  }
  return save_texels(std::move(texels), canvas, path);
}

}  // namespace assetgen
