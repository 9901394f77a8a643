// Which way frames are drawn: what was asked for, else what the machine has.
#include <SDL.h>
#include <dirent.h>

#include <cstring>
#include <memory>

#include "platform/base/settings.h"
#include "platform/video/cpu_canvas.h"
#include "platform/video/gpu_renderer.h"
#include "platform/video/video.h"
#include "platform/video/video_state.h"

namespace {

using luna_internal::DrawingBackend;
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

void choose(std::unique_ptr<DrawingBackend> backend, const std::string& reason) {
  video_state.drawing = std::move(backend);
  video_state.draw_path_reason = reason;
}

std::unique_ptr<DrawingBackend> cpu_canvas() {
  return std::make_unique<luna_internal::CpuCanvas>();
}

std::unique_ptr<DrawingBackend> gpu_renderer(const std::string& render_driver, bool gpu_required) {
  return std::make_unique<luna_internal::GpuRenderer>(render_driver, gpu_required);
}

}  // namespace

namespace luna_internal {

void choose_draw_path() {
  VideoState& app = video_state;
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
    choose(cpu_canvas(), asker + " " + asked);
  } else if (asked == "gpu") {
    choose(gpu_renderer("", false), asker + " gpu");
  } else if (!asked.empty()) {
    choose(gpu_renderer(asked, false), asker + " " + asked);
  } else if (render_node_present()) {
    choose(gpu_renderer("", true), "a GPU render node is present");
    app.gpu_to_be_checked = true;
  } else {
    choose(cpu_canvas(), "no GPU: no render node in /dev/dri");
  }
}

bool start_chosen_drawing() {
  bool started = video_state.drawing->start();
  if (!started && video_state.gpu_to_be_checked) {
    // SDL's error says why the GPU renderer did not start.
    choose(cpu_canvas(), SDL_GetError());
    video_state.gpu_to_be_checked = false;
    started = window_remake_without_gl() && video_state.drawing->start();
  }
  if (started && layer_settings.verbose) {
    warn("%s (%s)", video_state.drawing->description().c_str(),
         video_state.draw_path_reason.c_str());
  }
  return started;
}

}  // namespace luna_internal
