// The display lost in play (the X server gone, or the window killed as
// xkill does): the run ends at once, but as the game's own ending would.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Takes over what Xlib does when its connection breaks, once the window is
// open on an X display (other video drivers are left as they are). Xlib's
// own way out is exit(): the exit handlers would destroy the layer's state
// while SDL's audio thread still mixes from it, and the game's session
// would never be written. The run ends through end_at_once instead.
void display_loss_start();

}  // namespace luna_internal
