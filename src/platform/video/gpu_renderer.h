// The GPU path: an SDL renderer (OpenGL first) on a window made for OpenGL.
// Textures are uploaded to it, and their decoded texels dropped.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/video/drawing_backend.h"

namespace luna_internal {

class GpuRenderer final : public DrawingBackend {
 public:
  // `render_driver`: the SDL render driver to use ("" = the preferred
  // order). `gpu_required`: chosen for a render node alone, it does not
  // start where no GPU, only a software rasteriser, would draw.
  GpuRenderer(std::string render_driver, bool gpu_required);
  ~GpuRenderer() override;

  char const* name() const override { return "gpu"; }
  std::string description() const override;
  bool wants_opengl_window() const override { return true; }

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

 private:
  std::string gl_renderer_name() const;
  std::string sdl_renderer_name() const;
  std::string why_not_a_gpu() const;
  bool clear_letterboxed(const SDL_Color& c);

  std::string render_driver_;
  bool gpu_required_;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace luna_internal
