// State of the test seams themselves, kept apart from the layer's: only
// tests, benchmarks and tools link the seams.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/base/layer_hooks.h"
#include "platform/base/layer_only.h"
#include "platform/luna_test.h"
#include "platform/base/not_copyable.h"

namespace luna_internal {

// Keeps what the drawing and sound services report while recording is on.
class Recorder : public LayerObserver {
 public:
  bool record_quads = false;
  bool record_sounds = false;
  std::map<LSPRITE, std::vector<LunaTest::QuadRecord>> quads;
  std::vector<LunaTest::SoundEvent> sounds;

  void QuadQueued(LSPRITE sprite, const QueuedQuad& quad) override;
  void BatchEmptied(LSPRITE sprite) override;
  void SoundPlayed(LSOUND sound, const std::string& file) override;
  void SoundStopped(LSOUND sound, const std::string& file) override;
};

struct SeamState : NotCopyable {
  Recorder recorder;
  // Virtual joysticks plugged in by the seams, by instance id, each with
  // the reference the seams hold to set its axes and buttons.
  std::map<long, SDL_Joystick*> virtual_joysticks;
};

extern SeamState seams;

// Back to the start state, the layer's and the seams' own (Boot, Shutdown).
void reset_layer_and_seams();

}  // namespace luna_internal
