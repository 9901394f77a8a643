// What tests, benchmarks and tools may hook into the layer. Every hook is
// empty unless the test seam installs one; the program never does.
#pragma once

#include <functional>
#include <string>

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

// One quad as the game handed it to LunaSprite; the test seam records it
// as it is.
using QueuedQuad = LunaQuadRecord;

// Told what the drawing and sound services were asked to do.
class LayerObserver {
 public:
  virtual ~LayerObserver() = default;
  // Every Draw* call on a live batch, also for quads beyond its capacity.
  virtual void QuadQueued(LSPRITE sprite, const QueuedQuad& quad) = 0;
  // The batch starts empty: made, reset for a new frame, or released.
  virtual void BatchEmptied(LSPRITE sprite) = 0;
  // Play and Stop of a loaded sound, with the name it was loaded from.
  virtual void SoundPlayed(LSOUND sound, const std::string& file) = 0;
  virtual void SoundStopped(LSOUND sound, const std::string& file) = 0;
};

struct LayerHooks {
  // Called at the start of every WaitForMsgLoop; false ends the program.
  std::function<bool(long frame)> frame_hook;
  // Called before every wait while WaitForMsgLoop holds the game (paused,
  // or the window inactive), with the number of waits of this hold so far.
  std::function<void(long wait)> hold_hook;
  // Sees every message before Luna::MessageProc.
  std::function<void(long msg, long wparam, long lparam)> message_observer;
  LayerObserver* observer = nullptr;
};

extern LayerHooks layer_hooks;

}  // namespace luna_internal
