// The picture a hold keeps on the screen: the drawing calls of the last
// frame, kept so that they can be made again, and the PAUSED mark.
#pragma once

#include <vector>

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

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
// mark over it if asked, then `overlay` if given, and shows it.
void show_held_picture(bool with_mark, void (*overlay)() = nullptr);
// Draws the last frame again without showing it, for the next present.
void redraw_last_frame();
// The mark: a framed dark box with the word PAUSED, in the middle of the
// picture, drawn with Luna3D::Clear alone.
void draw_pause_mark();
// The foot line and the notice of VideoState, over whatever is drawn.
void draw_layer_lines();

}  // namespace luna_internal
