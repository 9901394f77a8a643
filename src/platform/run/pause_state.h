// The player's pause and the picture a hold keeps on the screen: what the
// message pump, the drawing calls and the test seams share.
#pragma once

#include <SDL.h>

#include <vector>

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
};

// One drawing call of a frame, kept so that a hold can draw it again.
struct DrawOp {
  enum Kind { CLEAR, RENDER };
  Kind kind;
  unsigned long flags;
  unsigned long color;
  bool whole_target;
  tagRECT rect;
  LSPRITE sprite;
};

// The drawing calls made since the last present, in order.
struct FrameDrawing {
  std::vector<DrawOp> ops;
  // True while a hold draws the kept calls again, which are then not kept
  // a second time.
  bool replaying = false;
};

// Called by Luna3D::Clear and LunaSprite::Rendering once they draw, and by
// Luna3D::Refresh once the picture is shown.
void keep_clear(unsigned long flags, unsigned long color, const tagRECT* rect);
void keep_rendering(LSPRITE sprite);
void forget_frame_drawing();

// Draws the last frame again from the batches' retained quads, the PAUSED
// mark over it if asked, and shows it.
void show_held_picture(bool with_mark);
// Draws the last frame again without showing it, for the next present.
void redraw_last_frame();
// The mark: a framed dark box with the word PAUSED, in the middle of the
// picture, drawn with Luna3D::Clear alone.
void draw_pause_mark();

// In a browser nothing may wait: the page's frame callback asks this before
// each frame. It takes the pending messages and, while the game is held
// (paused, or the page inactive), keeps the held picture shown and says so;
// the frame then does not run.
bool page_frame_held();

// Hold-related events: the pause controls, joystick 0 pulled out, and
// exposes of the window. Offered every event before the input service.
void pause_event(const SDL_Event& event);

}  // namespace luna_internal
