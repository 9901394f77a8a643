// What the system's libraries say on stderr as the game starts: ALSA's
// lines on a machine without a sound card, libwayland's where no
// compositor can be reached, Mesa's where OpenGL cannot be loaded. The
// layer says what failed in one line of its own (no sound, no display, the
// CPU's drawing); with --verbose the libraries speak as they would.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Quietens the libraries unless --verbose was given; called after the
// options are read and before SDL starts (it changes the environment).
void library_messages_start();

}  // namespace luna_internal
