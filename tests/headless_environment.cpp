// The test program always runs headless, whoever starts it: SDL's offscreen
// video and silent audio drivers, unless the caller chose others.
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const HeadlessEnvironment headless_environment;

}  // namespace
