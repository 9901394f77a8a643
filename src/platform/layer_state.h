// Everything the library layer remembers, in one place: each service's
// state is a member of LayerState, and there is one LayerState.
#pragma once

#include "platform/asset_prefetch.h"
#include "platform/canvas.h"
#include "platform/core_state.h"
#include "platform/input_state.h"
#include "platform/layer_hooks.h"
#include "platform/layer_only.h"
#include "platform/pause_state.h"
#include "platform/random.h"
#include "platform/render_state.h"
#include "platform/sound_state.h"
#include "platform/sprite_store.h"
#include "platform/texture_store.h"

namespace luna_internal {

struct LayerState : NotCopyable {
  AppState app;  // settings, window, renderer, frame loop
  RenderState render;
  Canvas canvas;  // CPU path only
  SpriteStore sprites;
  TextureStore textures;
  SoundService sound;
  InputService input;
  FileLayer files;
  RandomState random;
  LayerHooks hooks;
  // Decoded before the game asks for its files; dropped at the first frame.
  AssetPrefetch prefetch;
  PauseState pause;
  FrameDrawing frame_drawing;
};

extern LayerState layer;

}  // namespace luna_internal
