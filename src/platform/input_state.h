// The input service's state, and what it shares with its test seams.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/layer_only.h"
#include "platform/luna_types.h"
#include "platform/not_copyable.h"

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
};

}  // namespace luna_internal
