// A page cannot close itself: the player closes the tab. The game's way out
// (Escape) only leaves full screen, where the browser has not already done
// so, and the game goes on.
#include "platform/luna.h"
#include "platform/video/video_state.h"

void Luna::Exit() {
  if (luna_internal::video_state.full_screen) Luna::ChangeScreenMode();
}
