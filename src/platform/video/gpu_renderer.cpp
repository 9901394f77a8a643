#include "platform/video/gpu_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/base/settings.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::video_state;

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
  if (index < 0) {
    SDL_SetError("SDL has no renderer named '%s'", name);
    return nullptr;
  }
  const bool software = std::strcmp(name, "software") == 0;
  // A software renderer presents through the window surface; without this
  // SDL routes each present through a hidden GL texture (about 2 ms).
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // No vsync: the frame loop paces itself.
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  return SDL_CreateRenderer(video_state.window, index, flags);
}

SDL_Renderer* create_preferred_renderer(const std::string& forced) {
  if (!forced.empty()) return create_renderer(forced.c_str());
  for (char const* name : preferred_render_drivers) {
    if (SDL_Renderer* renderer = create_renderer(name)) return renderer;
  }
  return nullptr;
}

// True for the OpenGL renderer names of software rasterisers.
bool software_rasteriser(const std::string& gl_renderer) {
  std::string name = gl_renderer;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (char const* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

SDL_Color color_of(std::uint32_t argb) {
  return SDL_Color{static_cast<Uint8>((argb >> 16) & 0xFF), static_cast<Uint8>((argb >> 8) & 0xFF),
                   static_cast<Uint8>(argb & 0xFF), static_cast<Uint8>((argb >> 24) & 0xFF)};
}

// A picture's texels as an SDL surface, without copying them.
SDL_Surface* surface_over(luna_internal::Picture& picture) {
  return SDL_CreateRGBSurfaceWithFormatFrom(picture.argb.data(), picture.width, picture.height, 32,
                                            picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
}

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace

namespace luna_internal {

GpuRenderer::GpuRenderer(std::string render_driver, bool gpu_required)
    : render_driver_(std::move(render_driver)), gpu_required_(gpu_required) {}

GpuRenderer::~GpuRenderer() {
  end();
}

// The OpenGL renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)", a
// GPU's name), or "" when the renderer does not draw with OpenGL.
std::string GpuRenderer::gl_renderer_name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  if (std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return "";
  const unsigned char* name = get_string(GL_RENDERER_NAME);
  return name == nullptr ? "" : reinterpret_cast<char const*>(name);
}

std::string GpuRenderer::sdl_renderer_name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "?";
  return info.name;
}

std::string GpuRenderer::description() const {
  const std::string gl = gl_renderer_name();
  return "drawing with the GPU: SDL renderer " + sdl_renderer_name() +
         (gl.empty() ? "" : ", OpenGL renderer " + gl);
}

// A render node alone does not make a GPU: one whose OpenGL is a software
// rasteriser (a virtual machine's) draws far dearer than the CPU path.
// Empty when the renderer made is a GPU's; else why it is not.
std::string GpuRenderer::why_not_a_gpu() const {
  const std::string gl = gl_renderer_name();
  if (gl.empty()) {
    return sdl_renderer_name() == "software" ? "the only renderer is SDL's software one" : "";
  }
  if (!software_rasteriser(gl)) return "";
  return "the OpenGL renderer " + gl + " is a software rasteriser";
}

bool GpuRenderer::start() {
  renderer_ = create_preferred_renderer(render_driver_);
  if (renderer_ == nullptr) {
    if (gpu_required_) SDL_SetError("no GPU renderer could be made");
    return false;
  }
  // The picture is always 640x480; full screen scales it by a whole factor,
  // letterboxed, so every texel stays a square of equal pixels.
  SDL_RenderSetLogicalSize(renderer_, layer_settings.screen_width, layer_settings.screen_height);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  const std::string why = gpu_required_ ? why_not_a_gpu() : "";
  if (why.empty()) return true;
  end();
  SDL_SetError("%s", why.c_str());
  return false;
}

void GpuRenderer::end() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

// In full screen the 640x480 picture is letterboxed: the bars around it
// stay black and only the picture (the renderer's viewport) takes the
// colour.
bool GpuRenderer::clear_letterboxed(const SDL_Color& c) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  if (SDL_RenderClear(renderer_) != 0) return false;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  return SDL_RenderFillRect(renderer_, nullptr) == 0;
}

bool GpuRenderer::clear(const SDL_Rect* area, std::uint32_t argb) {
  const SDL_Color c = color_of(argb);
  if (area == nullptr && video_state.full_screen) return clear_letterboxed(c);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  if (area == nullptr) return SDL_RenderClear(renderer_) == 0;
  // A clear replaces the pixels, whatever blending is set.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  return SDL_RenderFillRect(renderer_, area) == 0;
}

void GpuRenderer::draw(const TextureView& texture, const SDL_Vertex* vertices, int count,
                       bool blending) {
  const SDL_BlendMode mode = blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  if (texture.texture != nullptr) {
    SDL_SetTextureBlendMode(texture.texture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  SDL_RenderGeometry(renderer_, texture.texture, vertices, count, nullptr, 0);
}

bool GpuRenderer::present() {
  SDL_RenderPresent(renderer_);
  return true;
}

// The longest side the layer takes on any renderer is LONGEST_TEXTURE_SIDE
// (what the OpenGL renderers allow here), lower where this renderer says so.
long GpuRenderer::longest_texture_side() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return 0;
  long limit = LONGEST_TEXTURE_SIDE;
  // A limit of 0 means the renderer did not say.
  if (info.max_texture_width > 0) limit = std::min<long>(limit, info.max_texture_width);
  if (info.max_texture_height > 0) limit = std::min<long>(limit, info.max_texture_height);
  return limit;
}

// The texels go to the renderer; the decoded picture is dropped once they
// are there.
bool GpuRenderer::keep_texture(Picture& picture, TextureEntry& entry) {
  SDL_Surface* surface = surface_over(picture);
  if (surface == nullptr) return false;
  entry.texture = upload(renderer_, surface);
  SDL_FreeSurface(surface);
  return entry.texture != nullptr;
}

void GpuRenderer::release_texture(TextureEntry& entry) {
  if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
}

// The size in pixels of what the renderer draws into: the letterboxed
// picture in full screen.
bool GpuRenderer::read_picture(std::vector<unsigned long>& argb, int& width, int& height) {
  SDL_Rect viewport;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
  width = static_cast<int>(std::lround(static_cast<float>(viewport.w) * scale_x));
  height = static_cast<int>(std::lround(static_cast<float>(viewport.h) * scale_y));
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           width * static_cast<int>(sizeof(Uint32))) != 0) {
    return false;
  }
  argb.assign(pixels.begin(), pixels.end());
  return true;
}

// A window's surface may not be used beside a renderer on it: the picture
// is read through the renderer alone.
bool GpuRenderer::read_window(std::vector<unsigned long>& /*argb*/, int& /*width*/,
                              int& /*height*/) {
  return false;
}

}  // namespace luna_internal
