// The test program always runs headless, whoever starts it: SDL's offscreen
// video and silent audio drivers, unless the caller chose others. It draws
// on the CPU path unless the caller names another renderer
// (SDL_RENDER_DRIVER=opengl runs every drawing test on the GPU path).
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
  }
};

const HeadlessEnvironment headless_environment;

}  // namespace
