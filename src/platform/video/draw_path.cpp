// Which way frames are drawn: what was asked for, else what the machine has.
#include <SDL.h>
#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::DrawPath;
using luna_internal::video_state;

// A GPU that can draw shows itself as a DRM render node.
bool render_node_present() {
  DIR* folder = opendir(video_state.render_node_folder.c_str());
  if (folder == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(folder)) {
    if (std::strncmp(entry->d_name, "renderD", 7) == 0) found = true;
  }
  closedir(folder);
  return found;
}

void choose(DrawPath path, const std::string& reason) {
  video_state.draw_path = path;
  video_state.draw_path_reason = reason;
}

}  // namespace

namespace luna_internal {

void choose_draw_path() {
  VideoState& app = video_state;
  app.gpu_render_driver.clear();
  app.gpu_to_be_checked = false;
  std::string asked = app.requested_renderer;
  std::string asker = "asked for";
  if (asked.empty()) {
    char const* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (hint != nullptr && hint[0] != '\0') {
      asked = hint;
      asker = "SDL_RENDER_DRIVER";
    }
  }
  // SDL's own software renderer is never the better choice: the layer's
  // compositor is faster and draws what the GPU draws.
  if (asked == "cpu" || asked == "software") {
    choose(DrawPath::CPU, asker + " " + asked);
  } else if (asked == "gpu") {
    choose(DrawPath::GPU, asker + " gpu");
  } else if (!asked.empty()) {
    choose(DrawPath::GPU, asker + " " + asked);
    app.gpu_render_driver = asked;
  } else if (render_node_present()) {
    choose(DrawPath::GPU, "a GPU render node is present");
    app.gpu_to_be_checked = true;
  } else {
    choose(DrawPath::CPU, "no GPU: no render node in /dev/dri");
  }
}

bool software_rasteriser(const std::string& gl_renderer) {
  std::string name = gl_renderer;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (char const* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

}  // namespace luna_internal
