// platform/seams/: the test seam behind luna_test.h, linked only by tests,
// benchmarks and tools; here its own state, kept apart from the layer's.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <vector>

#include "platform/base/layer_hooks.h"
#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/luna_test.h"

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

// Keys and joystick 0 that LunaInput::Refresh reads instead of the devices
// while `enabled` is on.
struct InjectedInput {
  bool enabled = false;
  std::array<bool, KEY_CODE_COUNT> keys{};
  bool joystick_present = false;
  JOYSTICKDATA joystick{};
};

// A keyboard a test puts in place of the real one while the joysticks are
// read: the positions held, and the layout's key at each position where it
// is not SDL's.
struct SimulatedKeyboard {
  bool enabled = false;
  std::array<Uint8, SDL_NUM_SCANCODES> held{};
  std::map<SDL_Scancode, SDL_Keycode> layout;
};

// Installed in the layer while either is on: the injected input if it is
// on, else the simulated keyboard with the real joysticks.
class TestInput : public InputSource {
 public:
  InjectedInput injected;
  SimulatedKeyboard simulated_keyboard;

  void ReadKeys(std::array<bool, KEY_CODE_COUNT>& keys) override;
  void ReadJoysticks(std::vector<JOYSTICKDATA>& joysticks) override;
};

struct SeamState : NotCopyable {
  Recorder recorder;
  TestInput input;
  // Virtual joysticks plugged in by the seams, by instance id, each with
  // the reference the seams hold to set its axes and buttons.
  std::map<long, SDL_Joystick*> virtual_joysticks;
};

extern SeamState seams;

// Back to the start state, the layer's and the seams' own (Boot, Shutdown).
void reset_layer_and_seams();

}  // namespace luna_internal
