// What tests, benchmarks and tools may hook into the layer. Every hook is
// empty unless the test seam installs one; the program never does.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

// DirectInput key codes run from 0 to 255.
constexpr unsigned long KEY_CODE_COUNT = 256;

// What LunaInput::Refresh takes its snapshot from: the devices, unless a
// source is installed in their place.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // The keyboard by DirectInput key code.
  virtual void ReadKeys(std::array<bool, KEY_CODE_COUNT>& keys) = 0;
  // The joysticks attached, joystick 0 first.
  virtual void ReadJoysticks(std::vector<JOYSTICKDATA>& joysticks) = 0;
};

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
  // Says whether the window has the focus, in place of the window system
  // (the headless drivers never take it away).
  std::function<bool()> window_focus;
  LayerObserver* observer = nullptr;
  InputSource* input_source = nullptr;
};

extern LayerHooks layer_hooks;

}  // namespace luna_internal
