// Sprite batches, shared by the batch calls and the test seams.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

struct SpriteBatch {
  bool live = false;
  std::size_t capacity = 0;  // in vertices
  // Vertices the queued quads take up, also those of quads skipped for
  // being too faint: room in a batch is the same whatever the quads hold.
  std::size_t used = 0;
  std::vector<SDL_Vertex> queue;    // filled by Draw*, emptied by ResetBuffer
  std::vector<SDL_Vertex> drawing;  // what Rendering draws, set by UpdateBuffer
  LTEXTURE texture = INVALID_HANDLE;
};

struct SpriteStore {
  std::vector<SpriteBatch> batches;
};

// The live batch of a handle, or null.
SpriteBatch* live_batch(LSPRITE sprite);

}  // namespace luna_internal
