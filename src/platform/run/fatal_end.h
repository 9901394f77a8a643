// Ends that cannot wait for the frame loop: the display lost, or a fault
// nothing caught. The run then ends at once, but as the game's own ending
// would.
#pragma once

#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"

namespace luna_internal {

// Ends the process from wherever it is, on a fault it cannot go on from:
// one line on stderr, then the game's end step (the `finish` of
// Luna::RunFrames, where the game writes what it keeps and ends the
// library, the sound thread included), then exit status 1 without the
// exit handlers, which would destroy the layer's state under threads still
// using it. A second fault inside that end step ends at once.
[[noreturn]] void end_at_once(char const* why);

// For the life of this guard, which Luna::RunFrames holds while the frames
// run, end_at_once runs the game's `finish`, and an exception nothing
// catches on the frames' thread ends the run through end_at_once (the line
// names it) instead of aborting with the session lost. Elsewhere, and on
// other threads, the usual std::terminate stays.
class FatalEndWhileFramesRun : NotCopyable {
 public:
  FatalEndWhileFramesRun(void (*finish)(void* context), void* context);
  ~FatalEndWhileFramesRun();
};

}  // namespace luna_internal
