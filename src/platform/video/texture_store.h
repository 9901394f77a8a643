// Loaded textures, looked up by the sprite batches.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"
#include "platform/base/not_copyable.h"

namespace luna_internal {

// One loaded texture. On the GPU path its texels live in the renderer's
// texture; on the CPU path the decoded texels themselves are the texture
// (the only copy the layer keeps).
struct TextureEntry {
  SDL_Texture* texture = nullptr;
  std::vector<std::uint32_t> texels;  // ARGB, row by row (CPU path)
  int width = 0;
  int height = 0;
};

// What a batch draws with: a look at an entry, copied freely.
struct TextureView {
  SDL_Texture* texture = nullptr;         // GPU path; null elsewhere
  const std::uint32_t* texels = nullptr;  // CPU path; null elsewhere
  int width = 0;                          // 0: no such texture (or released)
  int height = 0;
};

// Every texture loaded since the device started, by handle; the store
// destroys them.
struct TextureStore : NotCopyable {
  std::vector<TextureEntry> entries;
};

TextureView texture_view(LTEXTURE handle);

}  // namespace luna_internal
