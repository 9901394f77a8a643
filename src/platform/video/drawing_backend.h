// What draws the frames: the GPU renderer (an SDL renderer, OpenGL where a
// GPU runs it) or the CPU canvas (the layer's own compositor into the
// window surface). One is chosen when the window is made (draw_path.cpp);
// Luna3D, the sprite batches and the textures draw through it alone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"
#include "platform/data/png_decode.h"
#include "platform/video/texture_store.h"

namespace luna_internal {

class DrawingBackend : NotCopyable {
 public:
  DrawingBackend() = default;
  DrawingBackend(DrawingBackend&&) = delete;
  DrawingBackend& operator=(DrawingBackend&&) = delete;
  virtual ~DrawingBackend() = default;

  // "gpu" or "cpu", as --renderer names the two.
  virtual char const* name() const = 0;
  // What draws, for --verbose.
  virtual std::string description() const = 0;
  // True when the window must be made ready for OpenGL before start().
  virtual bool wants_opengl_window() const = 0;

  // Starts drawing into the window of video_state; false, with SDL's error
  // set, when it cannot. end() releases what start() made, started or not.
  virtual bool start() = 0;
  virtual void end() = 0;

  // Fills `area` of the 640x480 picture (null: all of it) with an ARGB
  // colour, whatever blending is set, as a clear does.
  virtual bool clear(const SDL_Rect* area, std::uint32_t argb) = 0;
  // One draw call: `count` vertices, six a quad as quad_vertices lays them
  // out, painted in order with the texture (an empty view: the vertex
  // colour alone), blended over the picture or stored.
  virtual void draw(const TextureView& texture, const SDL_Vertex* vertices, int count,
                    bool blending) = 0;
  // Shows the picture in the window.
  virtual bool present() = 0;

  // The longest side of a texture it takes.
  virtual long longest_texture_side() const = 0;
  // Makes a loaded picture a texture, its texels taken from `picture`;
  // false, with SDL's error set, when it cannot.
  virtual bool keep_texture(Picture& picture, TextureEntry& entry) = 0;
  virtual void release_texture(TextureEntry& entry) = 0;

  // The picture drawn since the last present (the test seams read it), as
  // ARGB words row by row.
  virtual bool read_picture(std::vector<unsigned long>& argb, int& width, int& height) = 0;
  // What the last present showed in the whole window, bars included, where
  // that can be read without disturbing the drawing (the CPU canvas's
  // window surface); false elsewhere.
  virtual bool read_window(std::vector<unsigned long>& argb, int& width, int& height) = 0;
};

}  // namespace luna_internal
