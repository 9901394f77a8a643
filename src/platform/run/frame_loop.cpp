// The frame loop on the desktop: the frames pace themselves (SyncFrame), so
// the loop only runs them one after another.
#include "platform/luna.h"
#include "platform/run/fatal_end.h"

void Luna::RunFrames(bool (*frame)(void* context), void (*finish)(void* context), void* context) {
  {
    // A run that must end at once in the middle of a frame still ends
    // through `finish`.
    const luna_internal::FatalEndWhileFramesRun fatal_end(finish, context);
    while (frame(context)) {
    }
  }
  finish(context);
}
