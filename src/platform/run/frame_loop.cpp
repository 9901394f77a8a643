// The frame loop on the desktop: the frames pace themselves (SyncFrame), so
// the loop only runs them one after another.
#include "platform/luna.h"
#include "platform/run/fatal_end.h"
#include "platform/run/run_state.h"

using luna_internal::run_state;

void Luna::RunFrames(bool (*frame)(void* context), void (*finish)(void* context), void* context) {
  // Kept for a run that must end at once in the middle of a frame.
  run_state.finish = finish;
  run_state.finish_context = context;
  luna_internal::fatal_end_start();
  while (frame(context)) {
  }
  luna_internal::fatal_end_stop();
  run_state.finish = nullptr;
  finish(context);
}
