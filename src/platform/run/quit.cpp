// The program's own way out on the desktop.
#include <SDL.h>

#include "platform/luna.h"
#include "platform/run/run_state.h"

using luna_internal::run_state;

void Luna::Exit() {
  // The quit is queued, so the message pump that is running (or the next
  // one) takes it and returns false before another frame runs.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (SDL_PushEvent(&quit) != 1) run_state.quit_requested = true;
}
