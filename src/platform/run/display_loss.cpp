// Xlib stays in this file, as its macros (None, Window, Status) clash with
// other headers.
#include "platform/run/display_loss.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/base/settings.h"
#include "platform/luna.h"
#include "platform/run/run_state.h"

namespace {

constexpr int EXIT_FAILED = 1;

// Xlib calls this with the connection already marked broken: every later
// Xlib call returns at once, so the game's end step may still release its
// textures and the window.
int on_display_lost(Display* /*display*/) {
  luna_internal::end_at_once("the display was lost");
}

}  // namespace

namespace luna_internal {

void display_loss_start() {
  char const* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(on_display_lost);
}

void end_at_once(char const* why) {
  if (run_state.ending_at_once) _exit(EXIT_FAILED);
  run_state.ending_at_once = true;
  warn("%s", why);
  if (run_state.finish != nullptr) run_state.finish(run_state.finish_context);
  // Before Luna::RunFrames, or a game whose end step left it running: the
  // sound thread must not outlive what it mixes from.
  Luna::End();
  std::fflush(nullptr);
  _exit(EXIT_FAILED);
}

}  // namespace luna_internal
