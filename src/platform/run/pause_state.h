// The player's pause: the controls the game named, whether a pause may
// start, and the hold the message pump keeps while it lasts.
#pragma once

#include <SDL.h>

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

struct PauseState {
  // The controls the game named: a virtual-key code (0 = none) and a
  // button of joystick 0 as numbered in JOYSTICKDATA (-1 = none).
  long key = 0;
  long button = -1;
  // Set by the game: a pause may start now (between frames of play).
  bool allowed = false;
  bool paused = false;
  // The window was exposed: a hold draws its picture again.
  bool exposed = false;
  // The held picture has been drawn in this hold, and whether the mark is
  // on it; both are cleared when the hold ends.
  bool picture_drawn = false;
  bool mark_shown = false;
  // The settings menu is on the held picture.
  bool menu_shown = false;
};

extern PauseState pause_state;

// In a browser nothing may wait: the page's frame callback asks this before
// each frame. It takes the pending messages and, while the game is held
// (paused, or the page inactive), keeps the held picture shown and says so;
// the frame then does not run.
bool page_frame_held();

// Hold-related events: the pause controls, joystick 0 pulled out, and
// exposes of the window. Offered every event before the input service.
void pause_event(const SDL_Event& event);

}  // namespace luna_internal
