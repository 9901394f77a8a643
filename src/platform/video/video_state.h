// The video service: the window, the backend that draws on it (the GPU
// renderer or the CPU canvas), sprite batches, textures, the held picture.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/video/drawing_backend.h"
#include "platform/video/held_picture.h"
#include "platform/video/render_state.h"
#include "platform/video/sprite_store.h"
#include "platform/video/texture_store.h"

namespace luna_internal {

struct VideoState : NotCopyable {
  SDL_Window* window = nullptr;
  // What draws the frames, chosen when the window is made (draw_path.cpp).
  std::unique_ptr<DrawingBackend> drawing;
  // What was asked for: "" (the machine decides), "gpu", "cpu", or the
  // name of an SDL render driver (a test's, or SDL_RENDER_DRIVER's).
  std::string requested_renderer;
  // The GPU renderer was chosen for a render node alone: where it finds no
  // GPU, only a software rasteriser, the CPU canvas draws instead.
  bool gpu_to_be_checked = false;
  // Why the backend was chosen, for --verbose.
  std::string draw_path_reason;
  // Where a GPU's render node is looked for (a test points it elsewhere).
  std::string render_node_folder = "/dev/dri";
  // Luna::Start brought the video device up.
  bool device_started = false;
  // The offscreen and dummy video drivers have no notion of focus.
  bool headless_video = false;
  bool full_screen = false;
  // The window's size in screen sizes: the asked scale once fitted to the
  // desktop.
  int window_scale = 1;
  long draw_calls_this_frame = 0;
  // Pictures shown by Luna3D::Refresh since the start.
  long presents = 0;
  RenderState render;
  SpriteStore sprites;
  TextureStore textures;
  FrameDrawing frame_drawing;
  // Lines the layer draws over every scene: one at the foot of the
  // picture while set, and a notice for as many more presents.
  std::string foot_line;
  std::string notice;
  long notice_presents = 0;
};

extern VideoState video_state;

}  // namespace luna_internal
