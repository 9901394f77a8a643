// The video device: a renderer on the window, and Luna3D over it.
#include <cstring>

#include "platform/layer_state.h"
#include "platform/luna.h"
#include "platform/pause_state.h"
#include "platform/render_state.h"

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
  return SDL_CreateRenderer(luna_internal::layer.app.window, index, flags);
}

SDL_Renderer* create_preferred_renderer() {
  const std::string& forced = luna_internal::layer.app.forced_render_driver;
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

}  // namespace

namespace luna_internal {

bool device_start() {
  if (layer.app.window == nullptr) {
    SDL_SetError("there is no window");
    return false;
  }
  layer.app.renderer = create_preferred_renderer();
  if (layer.app.renderer == nullptr) return false;
  // The picture is always 640x480; full screen scales it by a whole factor,
  // letterboxed, so every texel stays a square of equal pixels.
  SDL_RenderSetLogicalSize(layer.app.renderer, layer.app.settings.screen_width,
                           layer.app.settings.screen_height);
  SDL_RenderSetIntegerScale(layer.app.renderer, SDL_TRUE);
  layer.render = RenderState{};
  layer.app.draw_calls_this_frame = 0;
  return true;
}

void device_end() {
  release_all_sprites();
  release_all_textures();
  if (layer.app.renderer != nullptr) SDL_DestroyRenderer(layer.app.renderer);
  layer.app.renderer = nullptr;
}

}  // namespace luna_internal

using luna_internal::layer;

namespace {

// In full screen the 640x480 picture is letterboxed: the bars around it
// stay black and only the picture (the renderer's viewport) takes the
// colour.
bool clear_letterboxed(const SDL_Color& c) {
  SDL_SetRenderDrawColor(layer.app.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  if (SDL_RenderClear(layer.app.renderer) != 0) return false;
  SDL_SetRenderDrawColor(layer.app.renderer, c.r, c.g, c.b, c.a);
  SDL_SetRenderDrawBlendMode(layer.app.renderer, SDL_BLENDMODE_NONE);
  return SDL_RenderFillRect(layer.app.renderer, nullptr) == 0;
}

}  // namespace

// A headless run is seen by no one, so nothing is drawn or presented: the
// scene cannot begin, as on a lost device, and the game goes on.
void Luna3D::Refresh(HWND /*window*/) {
  if (layer.app.renderer == nullptr || layer.app.headless) return;
  SDL_RenderPresent(layer.app.renderer);
  ++layer.app.presents;
  layer.app.draw_calls_this_frame = 0;
  luna_internal::forget_frame_drawing();
}

bool Luna3D::Clear(unsigned long flags, unsigned long color, float /*depth*/,
                   unsigned long /*stencil*/, tagRECT* rect) {
  if (layer.app.renderer == nullptr || layer.app.headless) return false;
  // There is no depth or stencil buffer: only the colour target is cleared.
  if ((flags & CLEAR_TARGET) == 0) return true;
  luna_internal::keep_clear(flags, color, rect);
  const SDL_Color c = color_of(color);
  if (rect == nullptr && layer.app.full_screen) return clear_letterboxed(c);
  SDL_SetRenderDrawColor(layer.app.renderer, c.r, c.g, c.b, c.a);
  if (rect == nullptr) return SDL_RenderClear(layer.app.renderer) == 0;
  const SDL_Rect area{static_cast<int>(rect->left), static_cast<int>(rect->top),
                      static_cast<int>(rect->right - rect->left),
                      static_cast<int>(rect->bottom - rect->top)};
  // A clear replaces the pixels, whatever blending is set.
  SDL_SetRenderDrawBlendMode(layer.app.renderer, SDL_BLENDMODE_NONE);
  return SDL_RenderFillRect(layer.app.renderer, &area) == 0;
}

bool Luna3D::BeginScene() {
  return layer.app.renderer != nullptr && !layer.app.headless;
}

void Luna3D::EndScene() {
  // Drawing goes straight to the renderer's queue; nothing to close.
}

void Luna3D::SetColorkeyEnable(bool enable) {
  layer.render.alpha_test = enable;
  layer.render.blending = enable || layer.render.blend_type == BLEND_NORMAL;
}

void Luna3D::SetBlendingType(eBlendingType type) {
  layer.render.blend_type = type;
  layer.render.blending = layer.render.alpha_test || type == BLEND_NORMAL;
}
