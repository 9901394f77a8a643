// A browser page's frame loop (Luna::RunFrames in the web build): what it
// runs, its pacing and the frames it has run.
#pragma once

#include "platform/base/layer_only.h"
#include "platform/web/page_pacing.h"

namespace luna_internal {

struct PageLoop {
  bool (*frame)(void* context) = nullptr;
  void (*finish)(void* context) = nullptr;
  void* context = nullptr;
  PagePacing pacing;
  long frames = 0;
};

extern PageLoop page_loop;

}  // namespace luna_internal
