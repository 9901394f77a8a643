// The input service: the keyboard by key code, joystick 0 and game
// controllers plugged in or pulled out at any time, and keyboard layouts.
#pragma once

#include <SDL.h>

#include "platform/base/layer_hooks.h"
#include "platform/base/layer_only.h"

namespace luna_internal {

// The keyboard and the joysticks opened, which LunaInput::Refresh reads
// unless the hooks hold another source.
InputSource& device_input();

// Joysticks and keyboard, started by Luna::Start.
bool input_start();
void input_end();
// Every event the message pump takes from SDL is offered here first
// (joystick and controller hot-plug).
void input_event(const SDL_Event& event);
// True when `event` presses button `index` (numbered as in JOYSTICKDATA)
// of joystick 0.
bool pad_button_pressed(const SDL_Event& event, long index);
// The button of joystick 0 (numbered as in JOYSTICKDATA) that `event`
// presses, or -1 when it presses none.
long pad_button_of(const SDL_Event& event);
// The D-pad or hat ways (JOYSTICK_HAT_* bits) of joystick 0 that `event`
// presses, or 0.
unsigned char pad_ways_of(const SDL_Event& event);
// True when `event` pulls joystick 0 out; asked before input_event closes
// the device.
bool pad_in_use_removed(const SDL_Event& event);

}  // namespace luna_internal
