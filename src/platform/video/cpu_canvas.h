// The CPU path: the layer's own compositor (raster.h) paints the batches
// into the canvas's picture (canvas.h), shown through the window surface.
// The window has no OpenGL, so no GL library is ever loaded.
#pragma once

#include <string>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/video/canvas.h"
#include "platform/video/drawing_backend.h"
#include "platform/video/frame_steps.h"
#include "platform/video/raster.h"

namespace luna_internal {

class CpuCanvas final : public DrawingBackend {
 public:
  ~CpuCanvas() override;

  char const* name() const override { return "cpu"; }
  std::string description() const override;
  bool wants_opengl_window() const override { return false; }

  bool start() override;
  void end() override;

  bool clear(const SDL_Rect* area, std::uint32_t argb) override;
  void draw(const TextureView& texture, const SDL_Vertex* vertices, int count,
            bool blending) override;
  bool present() override;

  long longest_texture_side() const override;
  bool keep_texture(Picture& picture, TextureEntry& entry) override;
  void release_texture(TextureEntry& entry) override;

  bool read_picture(std::vector<unsigned long>& argb, int& width, int& height) override;
  bool read_window(std::vector<unsigned long>& argb, int& width, int& height) override;

  // Where the current frame is painted, with what was asked for so far
  // painted there, for a compositor of one's own (the test seams paint
  // with moved texel coordinates).
  RasterTarget frame_target();

  // What the last present took, in microseconds: compositing the steps
  // into the picture, and showing it.
  double compositing_us() const { return compositing_us_; }
  double present_us() const { return present_us_; }
  // What the last present sent to the window, in the window's pixels.
  const std::vector<SDL_Rect>& sent_areas() const { return canvas_.sent; }
  // While on, no part of a frame is left as the frame before painted it:
  // the picture as it would be without that (the test seams compare).
  void repaint_whole_frames(bool enabled) { repaint_whole_ = enabled; }

 private:
  // Paints the steps kept so far into the picture.
  void paint_steps();
  // What of the picture the present about to be made changed.
  void find_changed_areas();
  // Notes a window event after which the window shows nothing of the
  // picture, or not all of it: the next present sends the whole picture.
  static int SDLCALL note_window_event(void* canvas, SDL_Event* event);

  Canvas canvas_;
  FrameSteps steps_;
  bool painted_this_frame_ = false;
  // The picture holds just what the last paint painted there, the whole
  // of a frame: the next frame may leave what it paints the same.
  bool picture_is_last_paint_ = false;
  // This frame was painted in parts, or by someone else: what it changed
  // is not known.
  bool changed_unknown_ = false;
  bool window_exposed_ = false;
  bool repaint_whole_ = false;
  std::vector<SDL_Rect> changed_;
  double compositing_us_ = 0.0;
  double present_us_ = 0.0;
};

}  // namespace luna_internal
