// Loaded textures, looked up by the sprite batches.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/layer_only.h"
#include "platform/luna_types.h"
#include "platform/not_copyable.h"

namespace luna_internal {

struct TextureView {
  SDL_Texture* texture = nullptr;  // null: no such texture (or released)
  int width = 0;
  int height = 0;
};

// Every texture loaded since the device started, by handle; the store
// destroys them.
struct TextureStore : NotCopyable {
  std::vector<TextureView> views;
};

TextureView texture_view(LTEXTURE handle);

}  // namespace luna_internal
