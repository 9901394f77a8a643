// The sound service's state, and what it shares with its test seams.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/music_feed.h"
#include "platform/audio/peak_limiter.h"
#include "platform/base/layer_only.h"
#include "platform/base/not_copyable.h"

namespace luna_internal {

// One handle: an effect or the streamed music, both whole in the mixer's
// format; null once released.
struct SoundSlot : NotCopyable {
  // The mixer's chunk plays `samples` in place: it holds no copy of them,
  // and is freed before them.
  Mix_Chunk* chunk = nullptr;
  std::vector<std::int16_t> samples;
  // Played by the music feed instead of a mixer channel.
  bool streamed = false;
  std::string file;
  // The loudest sample, as a fraction of full scale: its share of the
  // mix's headroom.
  double peak = 0.0;
};

// What the mixer's post-mix works with. The limiter raises the mix, played
// at a volume that leaves room for every peak at once, back to the files'
// level without letting it clip; once started only the mixer's thread
// touches it. The game's thread asks for a new make-up gain through
// `make_up`, which the post-mix reads at every buffer.
struct LimitedMix {
  PeakLimiter limiter;
  std::atomic<double> make_up{1.0};
};

struct SoundService : NotCopyable {
  bool open = false;
  // Indexed by handle. Handles are not reused while the service runs, so a
  // stale handle never reaches a newer sound.
  std::vector<SoundSlot> slots;
  // Null while no limiter runs on the mixed output.
  std::unique_ptr<LimitedMix> limited;
  // What plays the streamed music into the mix; null while the mixer does
  // not play signed 16-bit samples.
  std::unique_ptr<MusicFeed> music;
  // The player's volumes (shares of the files' level) and mute.
  double music_volume = 1.0;
  double effects_volume = 1.0;
  bool muted = false;
};

extern SoundService audio_state;

// Number of effect voices sounding right now (streamed music not counted);
// 0 while the sound service is not started.
int voices_playing();
// True from a streamed music's start until it is stopped or reaches its
// end; false while the service is not started.
bool music_playing();
// True while a streamed music is heard, a stopped one still fading out
// included.
bool music_sounding();
// The frames a second and channels of the mixer's signed 16-bit output;
// false while the service is not started.
bool mixer_format(int& frequency, int& channels);

}  // namespace luna_internal
