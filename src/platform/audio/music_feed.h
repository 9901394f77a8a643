// The streamed music as the layer plays it into the mix, sample by sample:
// a music plays once from its beginning to its end, and a stopped one fades
// out over a short ramp whose gain falls a little every frame, so that no
// stop breaks the wave off mid-swing. Starting the music again while it
// still fades lets the old one finish its fade beside the new one.
//
// The game's thread starts, stops and forgets musics; the mixer's thread
// fills its buffers. A mutex held for a few assignments on one side and for
// one buffer's mixing on the other keeps them apart: once forget() returns,
// the mixer never reads those samples again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/base/layer_only.h"

namespace luna_internal {

class MusicFeed {
 public:
  // The most channels a mixer plays.
  static constexpr int kMaxChannels = 8;

  // Interleaved frames of `channels` samples at `frequency`; a stopped
  // music falls from its level to silence over `fade_seconds`.
  MusicFeed(int frequency, int channels, double fade_seconds);

  // Plays `count` samples (whole frames, in the mixer's own format, kept
  // alive by the caller until forgotten) at `level` of their own loudness,
  // from the first. A music still playing starts to fade.
  void play(const std::int16_t* samples, std::size_t count, double level);
  // Fades out the music started last if it reads `samples` and still plays.
  void stop(const std::int16_t* samples);
  // Silences at once every voice reading `samples`.
  void forget(const std::int16_t* samples);
  // The player's music volume, 0 to 1, over every voice from now on.
  void set_volume(double volume);
  // True from play() until the music is stopped or reaches its end.
  bool playing(const std::int16_t* samples) const;
  // True while anything is heard, a fading music included.
  bool sounding() const;

  // The mixer's thread: the next `count` samples of the music, written
  // over `out`; silence where nothing plays.
  void fill(std::int16_t* out, std::size_t count);

  // Frames a fade lasts.
  std::size_t fade_frames() const { return fade_frames_; }

 private:
  struct Voice {
    const std::int16_t* samples = nullptr;
    std::size_t count = 0;
    std::size_t at = 0;
    double level = 0.0;
    double gain = 1.0;  // the fade's, 1 until stopped
    bool fading = false;
    bool active() const { return samples != nullptr && at < count && gain > 0.0; }
  };
  // The music started last and still playing, if any.
  Voice* current();
  const Voice* current() const;
  // A voice free for a new music: a silent one, else the quietest fade.
  Voice& free_voice();
  void mix_frame(Voice& voice, double* frame);

  std::size_t channels_;
  std::size_t fade_frames_;
  double fade_step_;
  mutable std::mutex lock_;
  // Enough for a restart every frame of a fade at the game's pace; beyond
  // that the quietest fade gives way.
  std::array<Voice, 4> voices_;
  double volume_ = 1.0;
};

}  // namespace luna_internal
