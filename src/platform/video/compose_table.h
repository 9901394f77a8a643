// The X input method's table of compose sequences, which the game never
// uses, left unread while the video starts.
#pragma once

#include "platform/base/layer_only.h"

namespace luna_internal {

// While one lives, an X input method opened by this process reads an
// empty compose table instead of the locale's (some thousands of lines,
// over 10 ms to parse at every start). The game reads keys, never text, so
// no compose sequence can matter to it; and keys that would begin one
// (dead keys) reach it as plain key presses instead of being held back.
// A compose table the user chose (XCOMPOSEFILE) is left as it is.
class ComposeTableSkipped {
 public:
  ComposeTableSkipped();
  ~ComposeTableSkipped();
  ComposeTableSkipped(const ComposeTableSkipped&) = delete;
  ComposeTableSkipped& operator=(const ComposeTableSkipped&) = delete;

 private:
  bool set_ = false;
};

}  // namespace luna_internal
