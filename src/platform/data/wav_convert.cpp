#include "platform/data/wav_convert.h"

namespace {

// Sample `channel` of frame `frame` as a signed 16-bit value.
std::int32_t sample_at(const luna_internal::WavSound& sound, std::uint64_t frame, int channel) {
  const std::uint64_t index = frame * sound.format.channels + static_cast<std::uint64_t>(channel);
  if (sound.format.bits == 8) return (static_cast<std::int32_t>(sound.samples[index]) - 128) * 256;
  const unsigned char* at = sound.samples + index * 2;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | at[1] << 8));
}

// Channel `channel` of the target's frame from the sound's frame: a mono
// sound on every side, a stereo one as it is or folded to its mean.
std::int32_t mapped_sample(const luna_internal::WavSound& sound, std::uint64_t frame, int channel,
                           int channels) {
  if (sound.format.channels == 1) return sample_at(sound, frame, 0);
  if (channels == 1) return (sample_at(sound, frame, 0) + sample_at(sound, frame, 1)) / 2;
  return sample_at(sound, frame, channel);
}

std::uint64_t frames_of(const luna_internal::WavFormat& format, std::size_t sample_bytes) {
  return sample_bytes / (format.channels * (format.bits / 8u));
}

// Frames at `to` Hz covering `frames` frames at `from` Hz.
std::uint64_t frames_at_rate(std::uint64_t frames, std::uint32_t from, std::uint32_t to) {
  return (frames * to + from - 1) / from;
}

}  // namespace

namespace luna_internal {

std::uint64_t converted_bytes(const WavFormat& format, std::size_t sample_bytes,
                              const MixTarget& target) {
  const std::uint64_t frames =
      frames_at_rate(frames_of(format, sample_bytes), format.rate, target.rate);
  return frames * static_cast<std::uint64_t>(target.channels) * sizeof(std::int16_t);
}

bool convert_for_mix(const WavSound& sound, const MixTarget& target, std::size_t budget,
                     std::vector<std::int16_t>& samples, const char*& reason) {
  samples.clear();
  if (target.channels != 1 && target.channels != 2) {
    reason = "the mixer plays neither 1 nor 2 channels";
    return false;
  }
  if (target.rate == 0) {
    reason = "the mixer has no rate";
    return false;
  }
  if (converted_bytes(sound.format, sound.sample_bytes, target) > budget) {
    reason = "it would be too large once converted to the mixer's format";
    return false;
  }
  const std::uint64_t in_frames = frames_of(sound.format, sound.sample_bytes);
  const std::uint64_t out_frames = frames_at_rate(in_frames, sound.format.rate, target.rate);
  samples.resize(static_cast<std::size_t>(out_frames) * static_cast<std::size_t>(target.channels));
  std::int16_t* out = samples.data();
  if (sound.format.rate == target.rate) {
    // The usual case, the mixer at the sounds' own rate: frame for frame.
    for (std::uint64_t frame = 0; frame < out_frames; ++frame) {
      for (int channel = 0; channel < target.channels; ++channel)
        *out++ = static_cast<std::int16_t>(mapped_sample(sound, frame, channel, target.channels));
    }
    return true;
  }
  for (std::uint64_t frame = 0; frame < out_frames; ++frame) {
    // Where this frame falls in the sound: a whole frame and a fraction of
    // the next, in units of 1/target.rate.
    const std::uint64_t position = frame * sound.format.rate;
    const std::uint64_t before = position / target.rate;
    const auto fraction = static_cast<std::int64_t>(position % target.rate);
    const std::uint64_t after = before + 1 < in_frames ? before + 1 : before;
    for (int channel = 0; channel < target.channels; ++channel) {
      const std::int64_t a = mapped_sample(sound, before, channel, target.channels);
      const std::int64_t b = mapped_sample(sound, after, channel, target.channels);
      *out++ = static_cast<std::int16_t>(a + (b - a) * fraction / target.rate);
    }
  }
  return true;
}

}  // namespace luna_internal
