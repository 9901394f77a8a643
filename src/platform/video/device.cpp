// The video device: the drawing backend chosen for the window, started
// and ended, and Luna3D over it.
#include <SDL.h>

#include <cstdint>

#include "platform/base/settings.h"
#include "platform/luna.h"
#include "platform/video/held_picture.h"
#include "platform/video/render_state.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace luna_internal {

bool device_start() {
  if (video_state.window == nullptr || video_state.drawing == nullptr) {
    SDL_SetError("there is no window");
    return false;
  }
  if (!start_chosen_drawing()) return false;
  video_state.render = RenderState{};
  video_state.draw_calls_this_frame = 0;
  video_state.device_started = true;
  return true;
}

void device_end() {
  release_all_sprites();
  if (video_state.drawing != nullptr) {
    release_all_textures();
    video_state.drawing->end();
  }
  video_state.device_started = false;
}

}  // namespace luna_internal

namespace {

using luna_internal::layer_settings;
using luna_internal::video_state;

bool drawing_possible() {
  return video_state.device_started && !layer_settings.headless;
}

}  // namespace

// A headless run is seen by no one, so nothing is drawn or presented: the
// scene cannot begin, as on a lost device, and the game goes on.
void Luna3D::Refresh(HWND /*window*/) {
  if (!drawing_possible()) return;
  video_state.drawing->present();
  ++video_state.presents;
  if (video_state.notice_presents > 0) --video_state.notice_presents;
  video_state.draw_calls_this_frame = 0;
  luna_internal::forget_frame_drawing();
}

// The picture is always the 640x480 one; in a larger window the bars
// around it are the backend's to draw.
bool Luna3D::Clear(unsigned long flags, unsigned long color, float /*depth*/,
                   unsigned long /*stencil*/, tagRECT* rect) {
  if (!drawing_possible()) return false;
  // There is no depth or stencil buffer: only the colour target is cleared.
  if ((flags & CLEAR_TARGET) == 0) return true;
  luna_internal::keep_clear(flags, color, rect);
  const auto argb = static_cast<std::uint32_t>(color);
  if (rect == nullptr) return video_state.drawing->clear(nullptr, argb);
  const SDL_Rect area{static_cast<int>(rect->left), static_cast<int>(rect->top),
                      static_cast<int>(rect->right - rect->left),
                      static_cast<int>(rect->bottom - rect->top)};
  return video_state.drawing->clear(&area, argb);
}

bool Luna3D::BeginScene() {
  return drawing_possible();
}

void Luna3D::EndScene() {
  // Drawing goes straight to the backend; nothing to close but the layer's
  // own lines over the scene, which a held picture draws anew rather than
  // keeps.
  if (!drawing_possible()) return;
  luna_internal::FrameDrawing& frame = video_state.frame_drawing;
  const bool replaying = frame.replaying;
  frame.replaying = true;
  luna_internal::draw_layer_lines();
  frame.replaying = replaying;
}

void Luna3D::SetColorkeyEnable(bool enable) {
  video_state.render.alpha_test = enable;
  video_state.render.blending = enable || video_state.render.blend_type == BLEND_NORMAL;
}

void Luna3D::SetBlendingType(eBlendingType type) {
  video_state.render.blend_type = type;
  video_state.render.blending = video_state.render.alpha_test || type == BLEND_NORMAL;
}
