// Textures: PNG files from the texture folder, colour-keyed at load.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/settings.h"
#include "platform/data/data_path.h"
#include "platform/data/png_decode.h"
#include "platform/data/prefetched_assets.h"
#include "platform/luna.h"
#include "platform/video/render_state.h"
#include "platform/video/texture_store.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::video_state;

// Gives alpha 0 to every texel equal to the key, and to every texel whose
// own alpha is at most the alpha-test limit. SDL has no alpha test; doing
// it here makes the texel half of "drawn only if alpha is above 8" exact.
// (The quad half is done by the batches, which skip quads whose own alpha
// is at most 8; a product of a texel and a quad alpha that falls to 8 or
// below is still blended, adding at most 8/255 of the texel. Both drawing
// paths do the same, so they draw the same picture.)
void apply_colour_key(std::vector<std::uint32_t>& texels, std::uint32_t key) {
  for (std::uint32_t& texel : texels) {
    if (texel == key || (texel >> 24) <= luna_internal::ALPHA_TEST_LIMIT) texel &= 0x00FFFFFF;
  }
}

// The longest side the layer takes on any renderer: what the OpenGL
// renderers allow here. The software renderer would take more, but a
// picture that loads on one renderer must load on all of them.
constexpr long LONGEST_TEXTURE_SIDE = 16384;

long longest_side() {
  // The CPU path draws from the decoded texels and has no limit of its own.
  if (video_state.draw_path == luna_internal::DrawPath::CPU) return LONGEST_TEXTURE_SIDE;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(luna_internal::video_state.renderer, &info) != 0) return 0;
  long limit = LONGEST_TEXTURE_SIDE;
  // A limit of 0 means the renderer did not say.
  if (info.max_texture_width > 0) limit = std::min<long>(limit, info.max_texture_width);
  if (info.max_texture_height > 0) limit = std::min<long>(limit, info.max_texture_height);
  return limit;
}

// A picture's texels as an SDL surface, without copying them.
SDL_Surface* surface_over(luna_internal::Picture& picture) {
  return SDL_CreateRGBSurfaceWithFormatFrom(picture.argb.data(), picture.width, picture.height, 32,
                                            picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
}

SDL_Texture* upload(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(luna_internal::video_state.renderer, surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

LTEXTURE fail(char const* name, char const* reason) {
  luna_internal::warn("texture %s cannot be used: %s", name, reason);
  return INVALID_HANDLE;
}

// Handles are never reused, so a batch still holding a released handle
// draws untextured instead of with some later texture.
LTEXTURE store(luna_internal::TextureEntry&& entry) {
  video_state.textures.entries.push_back(std::move(entry));
  return static_cast<LTEXTURE>(video_state.textures.entries.size() - 1);
}

// The GPU path: the texels go to the renderer and the decoded picture is
// dropped once they are there.
LTEXTURE store_uploaded(char const* name, luna_internal::Picture& picture) {
  SDL_Surface* surface = surface_over(picture);
  if (surface == nullptr) return fail(name, SDL_GetError());
  luna_internal::TextureEntry entry;
  entry.texture = upload(surface);
  SDL_FreeSurface(surface);
  if (entry.texture == nullptr) return fail(name, SDL_GetError());
  entry.width = picture.width;
  entry.height = picture.height;
  return store(std::move(entry));
}

// The CPU path draws from the decoded texels themselves: they are moved,
// not copied, into the store.
LTEXTURE store_texels(luna_internal::Picture& picture) {
  luna_internal::TextureEntry entry;
  entry.width = picture.width;
  entry.height = picture.height;
  entry.texels = std::move(picture.argb);
  return store(std::move(entry));
}

}  // namespace

namespace luna_internal {

TextureView texture_view(LTEXTURE handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= video_state.textures.entries.size())
    return {};
  const TextureEntry& entry = video_state.textures.entries[static_cast<std::size_t>(handle)];
  const std::uint32_t* texels = entry.texels.empty() ? nullptr : entry.texels.data();
  return TextureView{entry.texture, texels, entry.width, entry.height};
}

void release_all_textures() {
  for (TextureEntry& entry : video_state.textures.entries) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
  video_state.textures.entries.clear();
}

}  // namespace luna_internal

LTEXTURE LunaTexture::CreateFromFile(char const* name, eSurfaceFormat /*format*/,
                                     unsigned long key) {
  // Every format asked for gets 32-bit ARGB: the first one the game would
  // accept, and one every renderer has.
  if (name == nullptr) return INVALID_HANDLE;
  if (!luna_internal::video_state.device_started)
    return fail(name, "the video device is not started");
  const std::string path = luna_internal::data_path(PATH_TEXTURE, name);
  if (path.empty()) return fail(name, "the name is outside the texture folder");
  luna_internal::PngLimits limits;
  limits.side = static_cast<std::uint32_t>(longest_side());
  luna_internal::Picture picture;
  std::string reason;
  if (!luna_internal::load_picture(path, limits, picture, reason))
    return fail(name, reason.c_str());
  apply_colour_key(picture.argb, static_cast<std::uint32_t>(key));
  if (video_state.draw_path == luna_internal::DrawPath::CPU) return store_texels(picture);
  return store_uploaded(name, picture);
}

void LunaTexture::Release(LTEXTURE texture) {
  if (texture < 0 || static_cast<std::size_t>(texture) >= video_state.textures.entries.size())
    return;
  luna_internal::TextureEntry& entry =
      video_state.textures.entries[static_cast<std::size_t>(texture)];
  if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  entry = luna_internal::TextureEntry{};
}
