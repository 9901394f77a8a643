// The display lost in play (the X server gone, or the window killed as
// xkill does): the run ends at once, but as the game's own ending would.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Takes over what Xlib does when its connection breaks, once the window is
// open on an X display (other video drivers are left as they are). Xlib's
// own way out is exit(): the exit handlers would destroy the layer's state
// while SDL's audio thread still mixes from it, and the game's session
// would never be written.
void display_loss_start();

// Ends the process from wherever it is, on a fault it cannot go on from:
// one line on stderr, then the game's end step (the `finish` of
// Luna::RunFrames, where the game writes what it keeps and ends the
// library, the sound thread included), then exit status 1 without the
// exit handlers. A second fault inside that end step ends at once.
[[noreturn]] void end_at_once(char const* why);

}  // namespace luna_internal
