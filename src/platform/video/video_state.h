// The video service: the window, the drawing device on it (an SDL renderer
// or the layer's own compositor), sprite batches, textures, the held picture.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/video/canvas.h"
#include "platform/video/held_picture.h"
#include "platform/video/render_state.h"
#include "platform/video/sprite_store.h"
#include "platform/video/texture_store.h"

namespace luna_internal {

// How frames are drawn: by an SDL renderer (OpenGL where a GPU runs it), or
// by the layer's own compositor into the window surface, with no GL at all.
enum class DrawPath { GPU, CPU };

struct VideoState : NotCopyable {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // GPU path only
  Canvas canvas;                     // CPU path only
  // What was asked for: "" (the machine decides), "gpu", "cpu", or the
  // name of an SDL render driver (a test's, or SDL_RENDER_DRIVER's).
  std::string requested_renderer;
  DrawPath draw_path = DrawPath::GPU;  // chosen when the window is made
  // The SDL render driver the GPU path must use ("" = preference order).
  std::string gpu_render_driver;
  // The GPU path was chosen for a render node alone: the device checks
  // that a GPU, not a software rasteriser, runs its OpenGL.
  bool gpu_to_be_checked = false;
  // Why the path was chosen, for --verbose.
  std::string draw_path_reason;
  // Where a GPU's render node is looked for (a test points it elsewhere).
  std::string render_node_folder = "/dev/dri";
  // Luna::Start brought the video device up (either path).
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
};

extern VideoState video_state;

}  // namespace luna_internal
