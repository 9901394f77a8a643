// The sound service: effects and the streamed music through SDL_mixer, the
// music feed and the limiter on the mixer's thread.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Opened by Luna::Start when its option bits ask for it. Never fails the
// start: without an audio device the game runs silently and one line on
// stderr says so.
void sound_start();
void sound_end();
// The player's volumes, as shares of the files' own level (0 to 1); mute
// silences both and keeps them for its end. Kept across sound_start.
void sound_set_volumes(double music, double effects, bool mute);

}  // namespace luna_internal
