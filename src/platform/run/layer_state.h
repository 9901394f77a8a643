// Everything the library layer remembers, in one place: each service's
// state is a member of LayerState, and there is one LayerState.
#pragma once

#include "platform/data/asset_prefetch.h"
#include "platform/video/canvas.h"
#include "platform/run/core_state.h"
#include "platform/input/input_state.h"
#include "platform/base/layer_hooks.h"
#include "platform/base/layer_only.h"
#include "platform/run/pause_state.h"
#include "platform/base/random.h"
#include "platform/video/render_state.h"
#include "platform/audio/sound_state.h"
#include "platform/video/sprite_store.h"
#include "platform/video/texture_store.h"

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
