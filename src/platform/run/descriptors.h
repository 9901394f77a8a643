// The program's file descriptors: the X connection, the lock, the sound
// device and the data files each take one. Too few free ones would fail
// the start in ways that hide the cause (a display that "cannot be
// opened", every texture missing), so the start is refused first, saying
// why.
#pragma once

#include <string>

#include "platform/base/layer_only.h"

namespace luna_internal {

// Descriptors the game needs free as it starts, with some room.
constexpr long NEEDED_DESCRIPTORS = 12;

// Empty when enough descriptors are free; else the one-line reason.
std::string too_few_descriptors();

}  // namespace luna_internal
