// The video device: a renderer on the window (the GPU path) or the layer's
// own compositor into the window surface (the CPU path), and Luna3D over
// either.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/settings.h"
#include "platform/luna.h"
#include "platform/video/canvas.h"
#include "platform/video/held_picture.h"
#include "platform/video/render_state.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace {

// Hardware-backed renderers first: rotated quads are far faster there and
// exact at quarter turns. The software renderer is the last resort.
char const* const preferred_render_drivers[] = {"opengl", "opengles2", "software"};

int render_driver_index(char const* name) {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

SDL_Renderer* create_renderer(char const* name) {
  const int index = render_driver_index(name);
  if (index < 0) return nullptr;
  const bool software = std::strcmp(name, "software") == 0;
  // A software renderer presents through the window surface; without this
  // SDL routes each present through a hidden GL texture (about 2 ms).
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // No vsync: the frame loop paces itself.
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  return SDL_CreateRenderer(luna_internal::video_state.window, index, flags);
}

SDL_Renderer* create_preferred_renderer() {
  const std::string& forced = luna_internal::video_state.gpu_render_driver;
  if (!forced.empty()) return create_renderer(forced.c_str());
  for (char const* name : preferred_render_drivers) {
    if (SDL_Renderer* renderer = create_renderer(name)) return renderer;
  }
  return nullptr;
}

SDL_Color color_of(unsigned long argb) {
  return SDL_Color{static_cast<Uint8>((argb >> 16) & 0xFF), static_cast<Uint8>((argb >> 8) & 0xFF),
                   static_cast<Uint8>(argb & 0xFF), static_cast<Uint8>((argb >> 24) & 0xFF)};
}

using luna_internal::layer_settings;
using luna_internal::video_state;

// The OpenGL renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)", a
// GPU's name), or "" when the renderer does not draw with OpenGL.
std::string gl_renderer_name() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(video_state.renderer, &info) != 0) return "";
  if (std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return "";
  const unsigned char* name = get_string(GL_RENDERER_NAME);
  return name == nullptr ? "" : reinterpret_cast<char const*>(name);
}

std::string sdl_renderer_name() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(video_state.renderer, &info) != 0) return "?";
  return info.name;
}

bool start_cpu() {
  return luna_internal::canvas_start();
}

bool start_gpu() {
  video_state.renderer = create_preferred_renderer();
  if (video_state.renderer == nullptr) return false;
  // The picture is always 640x480; full screen scales it by a whole factor,
  // letterboxed, so every texel stays a square of equal pixels.
  SDL_RenderSetLogicalSize(video_state.renderer, layer_settings.screen_width,
                           layer_settings.screen_height);
  SDL_RenderSetIntegerScale(video_state.renderer, SDL_TRUE);
  return true;
}

// A render node alone does not make a GPU: one whose OpenGL is a software
// rasteriser (a virtual machine's) draws far dearer than the CPU path.
// Empty when the renderer made is a GPU's; else why it is not.
std::string why_not_a_gpu() {
  if (video_state.renderer == nullptr) return "no GPU renderer could be made";
  const std::string gl = gl_renderer_name();
  if (gl.empty()) {
    const std::string sdl = sdl_renderer_name();
    return sdl == "software" ? "the only renderer is SDL's software one" : "";
  }
  if (!luna_internal::software_rasteriser(gl)) return "";
  return "the OpenGL renderer " + gl + " is a software rasteriser";
}

bool fall_back_to_cpu(const std::string& why) {
  if (video_state.renderer != nullptr) SDL_DestroyRenderer(video_state.renderer);
  video_state.renderer = nullptr;
  video_state.draw_path = luna_internal::DrawPath::CPU;
  video_state.draw_path_reason = why;
  return luna_internal::window_remake_without_gl() && start_cpu();
}

void say_draw_path() {
  if (video_state.draw_path == luna_internal::DrawPath::CPU) {
    luna_internal::warn("drawing on the CPU into the window surface (%s)",
                        video_state.draw_path_reason.c_str());
    return;
  }
  const std::string gl = gl_renderer_name();
  luna_internal::warn("drawing with the GPU: SDL renderer %s%s%s (%s)", sdl_renderer_name().c_str(),
                      gl.empty() ? "" : ", OpenGL renderer ", gl.c_str(),
                      video_state.draw_path_reason.c_str());
}

}  // namespace

namespace luna_internal {

bool device_start() {
  if (video_state.window == nullptr) {
    SDL_SetError("there is no window");
    return false;
  }
  bool started = false;
  if (video_state.draw_path == DrawPath::GPU) {
    started = start_gpu();
    const std::string why = video_state.gpu_to_be_checked ? why_not_a_gpu() : "";
    if (!why.empty()) started = fall_back_to_cpu(why);
  } else {
    started = start_cpu();
  }
  if (!started) return false;
  video_state.render = RenderState{};
  video_state.draw_calls_this_frame = 0;
  video_state.device_started = true;
  if (layer_settings.verbose) say_draw_path();
  return true;
}

void device_end() {
  release_all_sprites();
  release_all_textures();
  if (video_state.renderer != nullptr) SDL_DestroyRenderer(video_state.renderer);
  video_state.renderer = nullptr;
  canvas_end();
  video_state.device_started = false;
}

}  // namespace luna_internal

namespace {

using luna_internal::layer_settings;
using luna_internal::video_state;

// In full screen the 640x480 picture is letterboxed: the bars around it
// stay black and only the picture (the renderer's viewport) takes the
// colour.
bool clear_letterboxed(const SDL_Color& c) {
  SDL_SetRenderDrawColor(video_state.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  if (SDL_RenderClear(video_state.renderer) != 0) return false;
  SDL_SetRenderDrawColor(video_state.renderer, c.r, c.g, c.b, c.a);
  SDL_SetRenderDrawBlendMode(video_state.renderer, SDL_BLENDMODE_NONE);
  return SDL_RenderFillRect(video_state.renderer, nullptr) == 0;
}

bool cpu_path() {
  return video_state.draw_path == luna_internal::DrawPath::CPU;
}

bool clear_gpu(const SDL_Color& c, tagRECT* rect) {
  if (rect == nullptr && video_state.full_screen) return clear_letterboxed(c);
  SDL_SetRenderDrawColor(video_state.renderer, c.r, c.g, c.b, c.a);
  if (rect == nullptr) return SDL_RenderClear(video_state.renderer) == 0;
  const SDL_Rect area{static_cast<int>(rect->left), static_cast<int>(rect->top),
                      static_cast<int>(rect->right - rect->left),
                      static_cast<int>(rect->bottom - rect->top)};
  // A clear replaces the pixels, whatever blending is set.
  SDL_SetRenderDrawBlendMode(video_state.renderer, SDL_BLENDMODE_NONE);
  return SDL_RenderFillRect(video_state.renderer, &area) == 0;
}

// The CPU path's picture is always the 640x480 one; the bars around it in
// a larger window are drawn when it is shown.
bool clear_cpu(unsigned long color, tagRECT* rect) {
  const auto argb = static_cast<std::uint32_t>(color);
  if (rect == nullptr) {
    luna_internal::canvas_fill(nullptr, argb);
    return true;
  }
  const SDL_Rect area{static_cast<int>(rect->left), static_cast<int>(rect->top),
                      static_cast<int>(rect->right - rect->left),
                      static_cast<int>(rect->bottom - rect->top)};
  luna_internal::canvas_fill(&area, argb);
  return true;
}

bool drawing_possible() {
  return video_state.device_started && !layer_settings.headless;
}

}  // namespace

// A headless run is seen by no one, so nothing is drawn or presented: the
// scene cannot begin, as on a lost device, and the game goes on.
void Luna3D::Refresh(HWND /*window*/) {
  if (!drawing_possible()) return;
  if (cpu_path()) {
    luna_internal::canvas_present();
  } else {
    SDL_RenderPresent(video_state.renderer);
  }
  ++video_state.presents;
  video_state.draw_calls_this_frame = 0;
  luna_internal::forget_frame_drawing();
}

bool Luna3D::Clear(unsigned long flags, unsigned long color, float /*depth*/,
                   unsigned long /*stencil*/, tagRECT* rect) {
  if (!drawing_possible()) return false;
  // There is no depth or stencil buffer: only the colour target is cleared.
  if ((flags & CLEAR_TARGET) == 0) return true;
  luna_internal::keep_clear(flags, color, rect);
  if (cpu_path()) return clear_cpu(color, rect);
  return clear_gpu(color_of(color), rect);
}

bool Luna3D::BeginScene() {
  return drawing_possible();
}

void Luna3D::EndScene() {
  // Drawing goes straight to the renderer's queue or the picture; nothing
  // to close.
}

void Luna3D::SetColorkeyEnable(bool enable) {
  video_state.render.alpha_test = enable;
  video_state.render.blending = enable || video_state.render.blend_type == BLEND_NORMAL;
}

void Luna3D::SetBlendingType(eBlendingType type) {
  video_state.render.blend_type = type;
  video_state.render.blending = video_state.render.alpha_test || type == BLEND_NORMAL;
}
