// Xlib stays in this file, as its macros (None, Window, Status) clash with
// other headers.
#include "platform/run/display_loss.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/run/fatal_end.h"

namespace {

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

}  // namespace luna_internal
