// The picture a hold keeps on the screen: the last frame's drawing calls,
// made again on the quads the batches still hold, through the same entry
// points the frame used, so every renderer draws it alike.
#include "platform/video/held_picture.h"

#include "platform/luna.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::DrawOp;
using luna_internal::video_state;

// A frame makes one clear and eight batch calls; anything past this bound
// is not kept, so a stray caller cannot grow the list without end.
constexpr std::size_t KEPT_CALLS_LIMIT = 64;

void keep(const DrawOp& op) {
  luna_internal::FrameDrawing& frame = video_state.frame_drawing;
  if (frame.replaying || frame.ops.size() >= KEPT_CALLS_LIMIT) return;
  frame.ops.push_back(op);
}

void replay(const DrawOp& op) {
  if (op.kind == DrawOp::RENDER) {
    LunaSprite::Rendering(op.sprite);
    return;
  }
  tagRECT rect = op.rect;
  Luna3D::Clear(op.flags, op.color, 1.0f, 0, op.whole_target ? nullptr : &rect);
}

// Makes the kept calls again, on what the batches hold now; they are not
// kept a second time, and outlive the present, which a hold may repeat.
void draw_again(bool with_mark, void (*overlay)(), bool present) {
  if (!Luna3D::BeginScene()) return;
  video_state.frame_drawing.replaying = true;
  for (const DrawOp& op : video_state.frame_drawing.ops) replay(op);
  if (with_mark) luna_internal::draw_pause_mark();
  if (overlay != nullptr) overlay();
  Luna3D::EndScene();
  if (present) Luna3D::Refresh(nullptr);
  video_state.frame_drawing.replaying = false;
}

}  // namespace

namespace luna_internal {

void keep_clear(unsigned long flags, unsigned long color, const tagRECT* rect) {
  keep(DrawOp{DrawOp::CLEAR, flags, color, rect == nullptr, rect != nullptr ? *rect : tagRECT{},
              INVALID_HANDLE});
}

void keep_rendering(LSPRITE sprite) {
  keep(DrawOp{DrawOp::RENDER, 0, 0, true, tagRECT{}, sprite});
}

void forget_frame_drawing() {
  if (!video_state.frame_drawing.replaying) video_state.frame_drawing.ops.clear();
}

void show_held_picture(bool with_mark, void (*overlay)()) {
  draw_again(with_mark, overlay, true);
}

void redraw_last_frame() {
  draw_again(false, nullptr, false);
}

}  // namespace luna_internal
