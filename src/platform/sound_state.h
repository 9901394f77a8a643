// What the sound service shares with its test seams.
#pragma once

#include "platform/layer_only.h"

#include <vector>

#include "platform/luna_test.h"

namespace luna_internal {

// Plays and stops of loaded sounds, kept while recording is on.
struct SoundRecord {
  bool enabled = false;
  std::vector<LunaTest::SoundEvent> events;
};
SoundRecord& sound_record();

// Number of effect voices sounding right now (streamed music not counted);
// 0 while the sound service is not started.
int voices_playing();

}  // namespace luna_internal
