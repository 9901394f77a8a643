#include "platform/video/cpu_canvas.h"

#include <SDL.h>

#include <cstddef>
#include <utility>

#include "platform/video/texel_opacity.h"
#include "platform/video/video_state.h"

namespace luna_internal {

std::string CpuCanvas::description() const {
  return "drawing on the CPU into the window surface";
}

bool CpuCanvas::start() {
  steps_.drop();
  return canvas_start(canvas_);
}

void CpuCanvas::end() {
  steps_.drop();
  canvas_ = Canvas{};
}

bool CpuCanvas::clear(const SDL_Rect* area, std::uint32_t argb) {
  const SDL_Rect all{0, 0, canvas_.width, canvas_.height};
  SDL_Rect clipped = all;
  if (area == nullptr || SDL_IntersectRect(area, &all, &clipped)) steps_.fill(clipped, argb);
  return true;
}

void CpuCanvas::draw(const TextureView& texture, const SDL_Vertex* vertices, int count,
                     bool blending) {
  steps_.draw(texture, vertices, static_cast<std::size_t>(count), blending, canvas_.width,
              canvas_.height);
}

void CpuCanvas::paint_steps() {
  if (!steps_.empty()) steps_.paint(canvas_target(canvas_));
}

RasterTarget CpuCanvas::frame_target() {
  paint_steps();
  return canvas_target(canvas_);
}

namespace {

double microseconds_between(Uint64 start, Uint64 end) {
  return static_cast<double>(end - start) * 1e6 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Timed, for the benchmarks: two clock reads a frame.
bool CpuCanvas::present() {
  const Uint64 start = SDL_GetPerformanceCounter();
  paint_steps();
  const Uint64 painted = SDL_GetPerformanceCounter();
  const bool shown = canvas_present(canvas_);
  const Uint64 end = SDL_GetPerformanceCounter();
  compositing_us_ = microseconds_between(start, painted);
  present_us_ = microseconds_between(painted, end);
  return shown;
}

// The compositor draws from the decoded texels and has no limit of its own.
long CpuCanvas::longest_texture_side() const {
  return LONGEST_TEXTURE_SIDE;
}

// The decoded texels themselves are the texture: moved, not copied, into
// the store, the only copy the layer keeps.
bool CpuCanvas::keep_texture(Picture& picture, TextureEntry& entry) {
  entry.texels = std::move(picture.argb);
  entry.opaque_bits = opaque_texel_bits(entry.texels, entry.width, entry.height);
  return true;
}

// A step kept for the frame may draw with this texture's texels: they are
// painted while the texels are still there.
void CpuCanvas::release_texture(TextureEntry& entry) {
  paint_steps();
  entry.texels = {};
  entry.opaque_bits = {};
}

bool CpuCanvas::read_picture(std::vector<unsigned long>& argb, int& width, int& height) {
  paint_steps();
  width = canvas_.width;
  height = canvas_.height;
  return canvas_read(canvas_, argb);
}

bool CpuCanvas::read_window(std::vector<unsigned long>& argb, int& width, int& height) {
  SDL_Surface* surface = SDL_GetWindowSurface(video_state.window);
  if (surface == nullptr) return false;
  width = surface->w;
  height = surface->h;
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
    return false;
  }
  argb.assign(pixels.begin(), pixels.end());
  return true;
}

}  // namespace luna_internal
