// The generator behind LunaMath::Rand and RandF, for the test seams.
#pragma once

#include <cstdint>

#include "platform/base/layer_only.h"

namespace luna_internal {

// A seed from the clock, so that every run of the program plays differently.
std::uint64_t clock_seed();

struct RandomState {
  // The seed of the running sequence, for LunaMath::GetSeed.
  std::uint64_t seed = clock_seed();
  std::uint64_t state = seed;
};

extern RandomState random_state;

// Restarts the random sequence from `seed`; the same seed gives the same
// sequence of Rand and RandF results.
void seed_random(std::uint64_t seed);

}  // namespace luna_internal
