// The frame loop on the desktop: the frames pace themselves (SyncFrame), so
// the loop only runs them one after another.
#include "platform/luna.h"

void Luna::RunFrames(bool (*frame)(void* context), void (*finish)(void* context), void* context) {
  while (frame(context)) {
  }
  finish(context);
}
