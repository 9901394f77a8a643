// Ends that cannot wait for the frame loop: the display lost, or a fault
// nothing caught. The run then ends at once, but as the game's own ending
// would.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Ends the process from wherever it is, on a fault it cannot go on from:
// one line on stderr, then the game's end step (the `finish` of
// Luna::RunFrames, where the game writes what it keeps and ends the
// library, the sound thread included), then exit status 1 without the
// exit handlers, which would destroy the layer's state under threads still
// using it. A second fault inside that end step ends at once.
[[noreturn]] void end_at_once(char const* why);

// While the frames run, an exception nothing catches on their thread ends
// the run through end_at_once (the line names it) instead of aborting with
// the session lost. Elsewhere the usual std::terminate stays.
void fatal_end_start();
void fatal_end_stop();

}  // namespace luna_internal
