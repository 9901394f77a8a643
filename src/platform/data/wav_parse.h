// The layer's own reading of a WAV file, every field of it checked, and
// its canonical form: a plain PCM WAV rebuilt with a format chunk and a
// data chunk and nothing else, the form the prefetch keeps. The samples
// reach the mixer only through wav_convert.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/layer_only.h"

namespace luna_internal {

struct WavFormat {
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t bits = 0;
};

struct WavSound {
  WavFormat format;
  const unsigned char* samples = nullptr;  // inside the bytes parsed
  std::size_t sample_bytes = 0;            // whole frames only
  // Set when a damaged chunk of another kind was found and left out (the
  // sound itself is sound): what was wrong with the first such chunk.
  const char* left_out = nullptr;
};

// True when `bytes` is a RIFF WAVE holding uncompressed PCM, 1 or 2
// channels of 8 or 16 bits at 4000 to 192000 frames a second, with a
// format chunk before a data chunk of at least one frame, every chunk
// inside the file. Otherwise `reason` says what is wrong.
bool parse_wav(const unsigned char* bytes, std::size_t size, WavSound& sound, const char*& reason);

// The format of a WAV file of `size` bytes from its first `held` bytes
// alone: true when parse_wav would take the whole file as far as its
// header goes (the same checks, and a data chunk of at least one frame
// inside the file) and the header up to the samples lies in what was read.
bool parse_wav_start(const unsigned char* bytes, std::size_t held, std::size_t size,
                     WavFormat& format, const char*& reason);

// Rewrites `bytes`, which `sound` was parsed from, as the canonical file
// in place (a 44-byte header and the samples, moved down to it), so that
// a sound is never held twice; `sound` then points into the new form.
void make_canonical_wav(std::vector<unsigned char>& bytes, WavSound& sound);

}  // namespace luna_internal
