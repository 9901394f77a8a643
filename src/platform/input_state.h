// What the input service shares with its test seams.
#pragma once

#include "platform/layer_only.h"

#include <array>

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

}  // namespace luna_internal
