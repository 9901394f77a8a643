// The player's keys and buttons as a translation: the key or button bound
// to a control reads as the game's own key or button for it, so the game
// reads the keyboard and the pad as it always has.
#pragma once

#include <array>

#include "platform/base/layer_hooks.h"
#include "platform/base/layer_only.h"
#include "platform/luna_types.h"
#include "settings/player_settings.h"

namespace luna_internal {

struct Bindings {
  std::array<unsigned long, CONTROL_COUNT> keys = PlayerSettings{}.keys;
  std::array<long, CONTROL_COUNT> buttons = PlayerSettings{}.buttons;
};

// Rewrites a snapshot of the keys: each control's game key holds what its
// bound key holds, and a bound key no longer holds its own code.
void translate_keys(const Bindings& bindings, std::array<bool, KEY_CODE_COUNT>& keys);
// The same for a joystick record; a button bound to left or right reads
// as that way on the D-pad.
void translate_pad(const Bindings& bindings, JOYSTICKDATA& pad);

}  // namespace luna_internal
