#include "platform/input/bindings.h"

namespace {

// The D-pad way a button bound to each control reads as, if any.
constexpr unsigned char control_hat[CONTROL_COUNT] = {JOYSTICK_HAT_LEFT, JOYSTICK_HAT_RIGHT, 0, 0};

bool button_held(const JOYSTICKDATA& pad, long button) {
  return button >= 0 && button < JOYSTICK_BUTTON_COUNT && pad.button[button] != 0;
}

}  // namespace

namespace luna_internal {

void translate_keys(const Bindings& bindings, std::array<bool, KEY_CODE_COUNT>& keys) {
  const PlayerSettings game;
  const std::array<bool, KEY_CODE_COUNT> held = keys;
  // Cleared first, so that a key moved from one control to another (or a
  // game key given to some other control) holds only its new meaning.
  for (int control = 0; control < CONTROL_COUNT; ++control) {
    keys[game.keys[control]] = false;
    if (bindings.keys[control] < KEY_CODE_COUNT) keys[bindings.keys[control]] = false;
  }
  for (int control = 0; control < CONTROL_COUNT; ++control) {
    const unsigned long bound = bindings.keys[control];
    if (bound < KEY_CODE_COUNT && held[bound]) keys[game.keys[control]] = true;
  }
}

void translate_pad(const Bindings& bindings, JOYSTICKDATA& pad) {
  const PlayerSettings game;
  const JOYSTICKDATA held = pad;
  for (int control = 0; control < CONTROL_COUNT; ++control) {
    for (long button : {game.buttons[control], bindings.buttons[control]}) {
      if (button >= 0 && button < JOYSTICK_BUTTON_COUNT) pad.button[button] = 0;
    }
  }
  for (int control = 0; control < CONTROL_COUNT; ++control) {
    if (!button_held(held, bindings.buttons[control])) continue;
    if (game.buttons[control] != NO_BUTTON) pad.button[game.buttons[control]] = 1;
    pad.hat |= control_hat[control];
  }
}

}  // namespace luna_internal
