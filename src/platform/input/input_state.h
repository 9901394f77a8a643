// The input service's state, and what it shares with its test seams.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/luna_types.h"

namespace luna_internal {

// DirectInput key codes run from 0 to 255.
constexpr unsigned long KEY_CODE_COUNT = 256;

// Keys and joystick 0 that LunaInput::Refresh reads instead of the devices
// while `enabled` is on.
struct InjectedInput {
  bool enabled = false;
  std::array<bool, KEY_CODE_COUNT> keys{};
  bool joystick_present = false;
  JOYSTICKDATA joystick{};
};
InjectedInput& injected_input();

// A keyboard a test puts in place of the real one while the devices are
// read: the positions held, and the layout's key at each position where it
// is not SDL's.
struct SimulatedKeyboard {
  bool enabled = false;
  std::array<Uint8, SDL_NUM_SCANCODES> held{};
  std::map<SDL_Scancode, SDL_Keycode> layout;
};
SimulatedKeyboard& simulated_keyboard();

struct JoystickDevice {
  SDL_JoystickID id;
  SDL_Joystick* joystick;
  // Null for a device SDL has no controller mapping for.
  SDL_GameController* controller;
};

struct InputService : NotCopyable {
  bool started = false;
  std::vector<JoystickDevice> devices;
  std::array<bool, KEY_CODE_COUNT> keys{};
  std::vector<JOYSTICKDATA> joysticks;
  InjectedInput injected;
  SimulatedKeyboard simulated_keyboard;
};

extern InputService input_state;

}  // namespace luna_internal
