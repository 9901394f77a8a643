// The input service's state: the devices open and the last snapshot.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/base/layer_hooks.h"
#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/input/bindings.h"
#include "platform/luna_types.h"

namespace luna_internal {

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
  // The player's keys and buttons, applied to every snapshot.
  Bindings bindings;
};

extern InputService input_state;

}  // namespace luna_internal
