// The program's own way out on the desktop.
#include "platform/run/layer_state.h"
#include "platform/luna.h"

using luna_internal::layer;

void Luna::Exit() {
  // The quit is queued, so the message pump that is running (or the next
  // one) takes it and returns false before another frame runs.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (SDL_PushEvent(&quit) != 1) layer.app.quit_requested = true;
}
