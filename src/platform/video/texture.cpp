// Textures: PNG files from the texture folder, colour-keyed at load.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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

LTEXTURE fail(char const* name, char const* reason) {
  luna_internal::warn("texture %s cannot be used: %s", name, reason);
  return INVALID_HANDLE;
}

// Handles are never reused, so a batch still holding a released handle
// draws untextured instead of with some later texture.
LTEXTURE store(luna_internal::TextureEntry&& entry) {
  entry.version = ++video_state.textures.versions;
  video_state.textures.entries.push_back(std::move(entry));
  return static_cast<LTEXTURE>(video_state.textures.entries.size() - 1);
}

}  // namespace

namespace luna_internal {

TextureView texture_view(LTEXTURE handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= video_state.textures.entries.size())
    return {};
  const TextureEntry& entry = video_state.textures.entries[static_cast<std::size_t>(handle)];
  TextureView view{entry.texture, nullptr,      nullptr,      nullptr,
                   entry.width,   entry.height, entry.version};
  if (!entry.texels.empty()) {
    view.texels = entry.texels.data();
    view.opaque_bits = entry.opaque_bits.data();
    view.premultiplied = entry.premultiplied.get();
  }
  return view;
}

void release_all_textures() {
  for (TextureEntry& entry : video_state.textures.entries)
    video_state.drawing->release_texture(entry);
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
  limits.side = static_cast<std::uint32_t>(video_state.drawing->longest_texture_side());
  luna_internal::Picture picture;
  std::string reason;
  if (!luna_internal::load_picture(path, limits, picture, reason))
    return fail(name, reason.c_str());
  apply_colour_key(picture.argb, static_cast<std::uint32_t>(key));
  luna_internal::TextureEntry entry;
  entry.width = picture.width;
  entry.height = picture.height;
  if (!video_state.drawing->keep_texture(picture, entry)) return fail(name, SDL_GetError());
  if (!entry.texels.empty())
    entry.premultiplied = std::make_unique<luna_internal::PremultipliedTexels>();
  return store(std::move(entry));
}

void LunaTexture::Release(LTEXTURE texture) {
  if (texture < 0 || static_cast<std::size_t>(texture) >= video_state.textures.entries.size())
    return;
  luna_internal::TextureEntry& entry =
      video_state.textures.entries[static_cast<std::size_t>(texture)];
  video_state.drawing->release_texture(entry);
  entry = luna_internal::TextureEntry{};
}
