// Loaded textures, looked up by the sprite batches.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/luna_types.h"
#include "platform/video/premultiplied_texels.h"

namespace luna_internal {

// One loaded texture, as the drawing backend keeps it: the GPU renderer's
// texels live in its own texture; the CPU canvas draws from the decoded
// texels themselves (the only copy the layer keeps).
struct TextureEntry {
  SDL_Texture* texture = nullptr;     // the GPU renderer's
  std::vector<std::uint32_t> texels;  // ARGB, row by row (the CPU canvas's)
  // Which of those texels are opaque (texel_opacity.h; the CPU canvas's).
  std::vector<std::uint64_t> opaque_bits;
  // The texels made ready for the colours they are blended with (the CPU
  // canvas's); on the heap, so that a view keeps it while the store grows.
  std::unique_ptr<PremultipliedTexels> premultiplied;
  int width = 0;
  int height = 0;
  // Tells these texels from any others the store has held: a number given
  // when they are loaded, never given again (0: none).
  std::uint64_t version = 0;
};

// What a batch draws with: a look at an entry, copied freely.
struct TextureView {
  SDL_Texture* texture = nullptr;                // the GPU renderer's; null elsewhere
  const std::uint32_t* texels = nullptr;         // the CPU canvas's; null elsewhere
  const std::uint64_t* opaque_bits = nullptr;    // with texels
  PremultipliedTexels* premultiplied = nullptr;  // with texels
  int width = 0;                                 // 0: no such texture (or released)
  int height = 0;
  std::uint64_t version = 0;  // the entry's
};

// The longest side the layer takes on any backend: what the OpenGL
// renderers allow here. The software renderer and the CPU canvas would
// take more, but a picture that loads on one must load on all of them.
constexpr long LONGEST_TEXTURE_SIDE = 16384;

// Every texture loaded since the device started, by handle; the store
// destroys them.
struct TextureStore : NotCopyable {
  std::vector<TextureEntry> entries;
  std::uint64_t versions = 0;  // given so far
};

TextureView texture_view(LTEXTURE handle);

}  // namespace luna_internal
