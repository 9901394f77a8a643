// Base of the layer's state that holds SDL objects or handles to them.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// Such state may be replaced by a fresh one (moved into), never copied: two
// copies would both release the same SDL objects.
struct NotCopyable {
  NotCopyable() = default;
  NotCopyable(const NotCopyable&) = delete;
  NotCopyable& operator=(const NotCopyable&) = delete;
  NotCopyable(NotCopyable&&) = default;
  NotCopyable& operator=(NotCopyable&&) = default;
  ~NotCopyable() = default;
};

}  // namespace luna_internal
