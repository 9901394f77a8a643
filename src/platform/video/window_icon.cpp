// The window's icon: a picture of the texture folder, read with the same
// checks as every texture.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/base/settings.h"
#include "platform/data/data_path.h"
#include "platform/data/png_decode.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace {

// Desktops show icons of up to 512 pixels; anything larger is not an icon.
constexpr std::uint32_t ICON_LARGEST_SIDE = 1024;

void no_icon(const std::string& name, const std::string& reason) {
  luna_internal::warn("window icon %s cannot be used: %s", name.c_str(), reason.c_str());
}

}  // namespace

namespace luna_internal {

void apply_window_icon() {
  const std::string& name = layer_settings.icon_file;
  if (name.empty() || video_state.window == nullptr) return;
  const std::string path = data_path(PATH_TEXTURE, name.c_str());
  if (path.empty()) return no_icon(name, "the name is outside the texture folder");
  PngLimits limits;
  limits.side = ICON_LARGEST_SIDE;
  Picture picture;
  std::string reason;
  if (!load_png_file(path, limits, picture, reason)) return no_icon(name, reason);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(picture.argb.data(), picture.width, picture.height, 32,
                                         picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return no_icon(name, SDL_GetError());
  // SDL copies the pixels into the window's icon property.
  SDL_SetWindowIcon(video_state.window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace luna_internal
