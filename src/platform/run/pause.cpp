// The player's pause: the game names its controls and says when a pause
// may start; the message pump starts and ends it from the events it takes,
// and holds the game while it lasts (message_loop.cpp).
#include "platform/run/internal.h"
#include "platform/run/layer_state.h"
#include "platform/luna.h"
#include "platform/run/pause_state.h"
#include "platform/input/virtual_keys.h"

namespace {

using luna_internal::layer;

bool is_pause_key(const SDL_Event& event) {
  // An auto-repeat of a held key would pause and resume in turn.
  return event.type == SDL_KEYDOWN && event.key.repeat == 0 && layer.pause.key != 0 &&
         luna_internal::virtual_key_of(event.key.keysym.sym) == layer.pause.key;
}

bool is_pause_control(const SDL_Event& event) {
  return is_pause_key(event) || luna_internal::pad_button_pressed(event, layer.pause.button);
}

bool exposes_window(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
}

}  // namespace

namespace luna_internal {

void pause_event(const SDL_Event& event) {
  PauseState& pause = layer.pause;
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
  layer.pause.key = virtual_key;
  layer.pause.button = joystick_button;
}

void Luna::SetPauseAllowed(bool allowed) {
  // A run that no one sees could never be resumed.
  layer.pause.allowed = allowed && !layer.app.headless;
}

bool Luna::IsPaused() {
  return layer.pause.paused;
}
