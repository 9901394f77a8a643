// Textures: PNG files from the texture folder, colour-keyed at load.
#include <SDL_image.h>

#include <cstdio>
#include <vector>

#include "platform/core_state.h"
#include "platform/internal.h"
#include "platform/luna.h"
#include "platform/render_state.h"
#include "platform/texture_store.h"

namespace {

std::vector<luna_internal::TextureView> textures;

// Gives alpha 0 to every texel equal to the key, and to every texel whose
// own alpha is at most the alpha-test limit. SDL has no alpha test; doing
// it here makes the texel half of "drawn only if alpha is above 8" exact.
// (The quad half is done by the batches, which skip quads whose own alpha
// is at most 8; a product of a texel and a quad alpha that falls to 8 or
// below is still blended, adding at most 8/255 of the texel.)
void apply_colour_key(SDL_Surface* surface, Uint32 key) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 texel = row[x];
      if (texel == key || (texel >> 24) <= luna_internal::ALPHA_TEST_LIMIT)
        row[x] = texel & 0x00FFFFFF;
    }
  }
  SDL_UnlockSurface(surface);
}

SDL_Surface* load_argb_surface(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

bool fits_renderer(const SDL_Surface* surface) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(luna_internal::app.renderer, &info) != 0) return false;
  // A limit of 0 means the renderer did not say; let the upload decide.
  return (info.max_texture_width == 0 || surface->w <= info.max_texture_width) &&
         (info.max_texture_height == 0 || surface->h <= info.max_texture_height);
}

SDL_Texture* upload(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(luna_internal::app.renderer, surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Handles are never reused, so a batch still holding a released handle
// draws untextured instead of with some later texture.
LTEXTURE store(const luna_internal::TextureView& view) {
  textures.push_back(view);
  return static_cast<LTEXTURE>(textures.size() - 1);
}

LTEXTURE fail(char const* name, char const* reason) {
  std::fprintf(stderr, "Velquor: texture %s cannot be used: %s\n", name, reason);
  return INVALID_HANDLE;
}

}  // namespace

namespace luna_internal {

TextureView texture_view(LTEXTURE handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= textures.size()) return {};
  return textures[static_cast<std::size_t>(handle)];
}

void release_all_textures() {
  for (TextureView& view : textures) {
    if (view.texture != nullptr) SDL_DestroyTexture(view.texture);
  }
  textures.clear();
}

}  // namespace luna_internal

LTEXTURE LunaTexture::CreateFromFile(char const* name, eSurfaceFormat /*format*/,
                                     unsigned long key) {
  // Every format asked for gets 32-bit ARGB: the first one the game would
  // accept, and one every renderer has.
  if (name == nullptr) return INVALID_HANDLE;
  if (luna_internal::app.renderer == nullptr) return fail(name, "the video device is not started");
  const std::string path = luna_internal::data_path(PATH_TEXTURE, name);
  if (path.empty()) return fail(name, "the name is outside the texture folder");
  SDL_Surface* surface = load_argb_surface(path);
  if (surface == nullptr) return fail(name, IMG_GetError());
  if (!fits_renderer(surface)) {
    SDL_FreeSurface(surface);
    return fail(name, "it is larger than the renderer allows");
  }
  apply_colour_key(surface, static_cast<Uint32>(key));
  SDL_Texture* texture = upload(surface);
  const luna_internal::TextureView view{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture == nullptr) return fail(name, SDL_GetError());
  return store(view);
}

void LunaTexture::Release(LTEXTURE texture) {
  if (texture < 0 || static_cast<std::size_t>(texture) >= textures.size()) return;
  luna_internal::TextureView& view = textures[static_cast<std::size_t>(texture)];
  if (view.texture != nullptr) SDL_DestroyTexture(view.texture);
  view = luna_internal::TextureView{};
}
