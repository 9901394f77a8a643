/*
 * Sums up to four voices, each a read position in samples owned by the caller, into 16-bit output.
 * play() sets the current voice fading before it starts another, so at most one active voice is
 * not fading, and stop() and playing() look only at that one. fill() moves the active voices on
 * frame by frame until their samples or gain run out. The private helpers take no lock and rely on
 * their caller holding it.
 */
#include "platform/audio/music_feed.h"

#include <algorithm>
#include <cmath>

namespace luna_internal {

// The lower bounds keep the step finite: 0.01 seconds at 44100 gives 441 frames and a step of
// 1/441, and a zero fade lasts one frame.
MusicFeed::MusicFeed(int frequency, int channels, double fade_seconds)
    : channels_(static_cast<std::size_t>(std::clamp(channels, 1, kMaxChannels))),
      fade_frames_(static_cast<std::size_t>(
          std::max(1L, std::lround(fade_seconds * std::max(1, frequency))))),
      fade_step_(1.0 / static_cast<double>(fade_frames_)) {}

MusicFeed::Voice* MusicFeed::current() {
  for (Voice& voice : voices_)
    if (voice.active() && !voice.fading) return &voice;
  return nullptr;
}

const MusicFeed::Voice* MusicFeed::current() const {
  for (const Voice& voice : voices_)
    if (voice.active() && !voice.fading) return &voice;
  return nullptr;
}

MusicFeed::Voice& MusicFeed::free_voice() {
  auto quietest = voices_.begin();
  for (auto voice = voices_.begin(); voice != voices_.end(); ++voice) {
    if (!voice->active()) return *voice;
    if (voice->gain < quietest->gain) quietest = voice;
  }
  return *quietest;
}

void MusicFeed::play(const std::int16_t* samples, std::size_t count, double level) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (Voice* playing = current()) playing->fading = true;
  Voice& voice = free_voice();
  voice = Voice();
  voice.samples = samples;
  // Drops a trailing partial frame, 7 stereo samples counting as 6, so mix_frame() never reads
  // past the end.
  voice.count = count - count % channels_;
  voice.level = level;
}

void MusicFeed::stop(const std::int16_t* samples) {
  const std::lock_guard<std::mutex> hold(lock_);
  Voice* playing = current();
  if (playing != nullptr && playing->samples == samples) playing->fading = true;
}

void MusicFeed::forget(const std::int16_t* samples) {
  const std::lock_guard<std::mutex> hold(lock_);
  // Fading voices still read their samples, so they are cleared too.
  for (Voice& voice : voices_)
    if (voice.samples == samples) voice = Voice();
}

bool MusicFeed::playing(const std::int16_t* samples) const {
  const std::lock_guard<std::mutex> hold(lock_);
  const Voice* playing = current();
  return playing != nullptr && playing->samples == samples;
}

bool MusicFeed::sounding() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active(); });
}

void MusicFeed::mix_frame(Voice& voice, double* frame) {
  if (voice.fading) voice.gain = std::max(0.0, voice.gain - fade_step_);
  const double gain = voice.level * voice.gain * volume_;
  for (std::size_t c = 0; c < channels_; ++c) frame[c] += voice.samples[voice.at + c] * gain;
  voice.at += channels_;
}

void MusicFeed::set_volume(double volume) {
  const std::lock_guard<std::mutex> hold(lock_);
  volume_ = volume;
}

void MusicFeed::fill(std::int16_t* out, std::size_t count) {
  const std::lock_guard<std::mutex> hold(lock_);
  // Summed in double and clamped once per sample: 30000 and 10000 together give 32767 instead of
  // wrapping.
  std::array<double, kMaxChannels> frame{};
  std::size_t at = 0;
  for (; at + channels_ <= count; at += channels_) {
    frame.fill(0.0);
    for (Voice& voice : voices_)
      if (voice.active()) mix_frame(voice, frame.data());
    // Towards zero, as the mixer scales an effect's samples.
    for (std::size_t c = 0; c < channels_; ++c)
      out[at + c] = static_cast<std::int16_t>(std::clamp(frame[c], -32768.0, 32767.0));
  }
  // Samples left over after the last whole frame become silence.
  std::fill(out + at, out + count, std::int16_t{0});
}

}  // namespace luna_internal
