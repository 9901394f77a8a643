// Loaded textures, looked up by the sprite batches.
#pragma once

#include "platform/layer_only.h"

#include <SDL.h>

#include "platform/luna_types.h"

namespace luna_internal {

struct TextureView {
  SDL_Texture* texture = nullptr;  // null: no such texture (or released)
  int width = 0;
  int height = 0;
};

TextureView texture_view(LTEXTURE handle);

}  // namespace luna_internal
