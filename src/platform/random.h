// The generator behind LunaMath::Rand and RandF, for the test seams.
#pragma once

#include "platform/layer_only.h"

#include <cstdint>

namespace luna_internal {

// Restarts the random sequence from `seed`; the same seed gives the same
// sequence of Rand and RandF results.
void seed_random(std::uint64_t seed);

}  // namespace luna_internal
