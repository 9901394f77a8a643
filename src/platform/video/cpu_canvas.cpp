#include "platform/video/cpu_canvas.h"

#include <SDL.h>

#include <cstddef>
#include <utility>

#include "platform/video/changed_area.h"
#include "platform/video/texel_opacity.h"
#include "platform/video/video_state.h"

namespace luna_internal {

std::string CpuCanvas::description() const {
  return "drawing on the CPU into the window surface";
}

CpuCanvas::~CpuCanvas() {
  SDL_DelEventWatch(note_window_event, this);
}

bool CpuCanvas::start() {
  steps_.drop();
  painted_this_frame_ = false;
  picture_is_last_paint_ = false;
  changed_unknown_ = false;
  window_exposed_ = false;
  SDL_DelEventWatch(note_window_event, this);
  SDL_AddEventWatch(note_window_event, this);
  return canvas_start(canvas_);
}

void CpuCanvas::end() {
  SDL_DelEventWatch(note_window_event, this);
  steps_.drop();
  canvas_ = Canvas{};
}

int SDLCALL CpuCanvas::note_window_event(void* canvas, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 0;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      static_cast<CpuCanvas*>(canvas)->window_exposed_ = true;
      break;
    default:
      break;
  }
  return 0;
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
  if (steps_.empty()) return;
  const RasterTarget target = canvas_target(canvas_);
  const bool first = !painted_this_frame_;
  steps_.paint(target,
               first && picture_is_last_paint_ && canvas_.holds_last_frame && !repaint_whole_);
  picture_is_last_paint_ = first && !repaint_whole_;
  if (!first || repaint_whole_) changed_unknown_ = true;
  painted_this_frame_ = true;
}

RasterTarget CpuCanvas::frame_target() {
  paint_steps();
  // Painted on by others from here on: nothing painted later in the frame
  // is the whole of it.
  painted_this_frame_ = true;
  picture_is_last_paint_ = false;
  changed_unknown_ = true;
  return canvas_target(canvas_);
}

void CpuCanvas::find_changed_areas() {
  if (window_exposed_ || changed_unknown_) {
    changed_.assign(1, SDL_Rect{0, 0, canvas_.width, canvas_.height});
  } else if (painted_this_frame_) {
    changed_areas(canvas_.width, canvas_.height, steps_.kept(), changed_);
  } else {
    changed_.clear();
  }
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
  find_changed_areas();
  const bool frame_painted = painted_this_frame_;
  painted_this_frame_ = false;
  changed_unknown_ = false;
  window_exposed_ = false;
  const bool shown = canvas_present(canvas_, changed_);
  // A picture first chosen by this present holds no frame painted before.
  if (!frame_painted && !canvas_.holds_last_frame) picture_is_last_paint_ = false;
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
