// What the services of the library layer need from each other. Only files
// under src/platform/ include this header.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/data/data_path.h"
#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

// Sound: opened by Luna::Start when its option bits ask for it. Never
// fails the start: without an audio device the game runs silently and one
// line on stderr says so.
void sound_start();
void sound_end();

// Input: joysticks and keyboard, started by Luna::Start.
bool input_start();
void input_end();
// Every event the message pump takes from SDL is offered here first
// (joystick and controller hot-plug).
void input_event(const SDL_Event& event);
// True when `event` presses button `index` (numbered as in JOYSTICKDATA)
// of joystick 0.
bool pad_button_pressed(const SDL_Event& event, long index);
// True when `event` pulls joystick 0 out; asked before input_event closes
// the device.
bool pad_in_use_removed(const SDL_Event& event);

}  // namespace luna_internal
