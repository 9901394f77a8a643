// Start of a run, shared by the program and the tools that drive the game
// headless (the tests, the soak, the probes and the benchmarks): loads the
// assets and prepares the director, with the run's seed in force before the
// director draws its first number.
#pragma once

#include <cstdint>

#include "flow/play_rules.h"

class BasicSystem;
class GameDirector;
class PadSource;

// Loads every asset, wires the director to the service and starts it from
// `seed`, by `rules`. The service takes each frame's pad bits through
// `pads` (a replay session) or, with nullptr, from the devices alone.
void SetUpGame(BasicSystem& basic, GameDirector& director, uint64_t seed, PadSource* pads = nullptr,
               const PlayRules& rules = PlayRules{});
