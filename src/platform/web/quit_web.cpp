// A page cannot close itself: the player closes the tab. The game's way out
// (Escape) only leaves full screen, where the browser has not already done
// so, and the game goes on.
#include "platform/run/layer_state.h"
#include "platform/luna.h"

void Luna::Exit() {
  if (luna_internal::layer.app.full_screen) Luna::ChangeScreenMode();
}
