// The two recordings the replay writer loop writes in turn, which the test
// that kills it expects to find.
#pragma once

#include <cstddef>
#include <cstdint>

#include "flow/gamedirector.h"
#include "replay/replay.h"

constexpr uint64_t OLDER_RECORDING_SEED = 1;
constexpr uint64_t NEWER_RECORDING_SEED = 2;

// Frames of play from `seed`, every value moving as a real recording's
// bullet count does; the newer recording is the longer.
inline Replay LoopRecording(uint64_t seed) {
  const std::size_t frames = seed == NEWER_RECORDING_SEED ? 45000 : 20000;
  Replay replay;
  replay.seed = seed;
  for (std::size_t i = 0; i < frames; ++i) {
    ReplayFrame frame;
    frame.pad = i / 7 % 2 == 0 ? PAD_LEFT | PAD_A : PAD_RIGHT;
    frame.digest.field[DIGEST_SCENE] = SCENE_PLAY;
    frame.digest.field[DIGEST_SCORE] = static_cast<int32_t>(i * 100 + seed);
    frame.digest.field[DIGEST_BULLETS] = static_cast<int32_t>(i % 300);
    replay.frames.push_back(frame);
  }
  return replay;
}
