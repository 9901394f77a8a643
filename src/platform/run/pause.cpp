// The player's pause: the game names its controls and says when a pause
// may start; the message pump starts and ends it from the events it takes,
// and holds the game while it lasts (message_loop.cpp).
#include <SDL.h>

#include "platform/base/settings.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/input/keyboard.h"
#include "platform/input/virtual_keys.h"
#include "platform/luna.h"
#include "platform/run/pause_state.h"

namespace {

using luna_internal::input_state;
using luna_internal::layer_settings;
using luna_internal::pause_state;

// The game's pause key, or the one the player put in its place.
bool is_pause_key(const SDL_Event& event) {
  // An auto-repeat of a held key would pause and resume in turn.
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0 || pause_state.key == 0) return false;
  const unsigned long bound = input_state.bindings.keys[CONTROL_PAUSE];
  if (bound != PlayerSettings{}.keys[CONTROL_PAUSE])
    return luna_internal::key_event_is(event.key.keysym, bound);
  return luna_internal::virtual_key_of(event.key.keysym.sym) == pause_state.key;
}

bool is_pause_control(const SDL_Event& event) {
  const long bound = input_state.bindings.buttons[CONTROL_PAUSE];
  const long button = bound != PlayerSettings{}.buttons[CONTROL_PAUSE] ? bound : pause_state.button;
  return is_pause_key(event) || luna_internal::pad_button_pressed(event, button);
}

bool exposes_window(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
}

}  // namespace

namespace luna_internal {

void pause_event(const SDL_Event& event) {
  PauseState& pause = pause_state;
  if (exposes_window(event)) pause.exposed = true;
  if (is_pause_control(event)) {
    if (pause.paused) {
      pause.paused = false;
    } else if (pause.allowed) {
      pause.paused = true;
    }
  } else if (pause.allowed && pad_in_use_removed(event)) {
    // The player has lost the pad they were playing with.
    pause.paused = true;
  }
}

}  // namespace luna_internal

void Luna::SetPauseControls(long virtual_key, long joystick_button) {
  pause_state.key = virtual_key;
  pause_state.button = joystick_button;
}

void Luna::SetPauseAllowed(bool allowed) {
  // A run that no one sees could never be resumed.
  pause_state.allowed = allowed && !layer_settings.headless;
}

bool Luna::IsPaused() {
  return pause_state.paused;
}
