// Drawing states set through Luna3D and used by the sprite batches.
#pragma once

#include "platform/base/layer_only.h"
#include "platform/luna_types.h"

namespace luna_internal {

struct RenderState {
  // A pixel is drawn only if its alpha is above ALPHA_TEST_LIMIT.
  bool alpha_test = false;
  bool blending = false;
  int blend_type = 0;
};

constexpr unsigned ALPHA_TEST_LIMIT = 8;

}  // namespace luna_internal
